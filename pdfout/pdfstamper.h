#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <string_view>

// A PDF file whose pages are carried over whole by qpdf (content, annotations, links, form
// fields, bookmarks, metadata) with a stamp added to each: a form XObject of the page's own
// content built by pdfout, its fonts shared by every page of the file. What a stamp adds is
// marked: its streams carry /SequoraStamp in their dictionaries and its drawing stands in
// marked content of that tag, so stamping the file again takes the earlier stamp out first.
// In this order: open(), geometry() of each page, setFonts(), stamp() each page, write().
class PdfStamper
{
public:
    // Why a file was refused.
    enum class Refusal
    {
        None,
        Unreadable, // not a PDF, or damaged past what qpdf repairs
        Encrypted,
        Signed,     // a stamp would break its signature
        TooManyOpen // the system's limit of open files reached
    };
    // The page as shown: its crop box (within the media box, in user space), the turn a viewer
    // gives it (0, 90, 180 or 270 degrees clockwise) and the size of its user space's unit.
    struct Geometry
    {
        QRectF crop;
        int rotation = 0;
        double userUnit = 1; // points in a unit of the page's user space (/UserUnit)
    };

    PdfStamper();
    ~PdfStamper();
    PdfStamper(const PdfStamper &) = delete;
    PdfStamper &operator=(const PdfStamper &) = delete;

    // Opens the file; false, with the reason and its kind, when it cannot be stamped. A signed
    // file is taken when `allowSigned` is set.
    bool open(const QString &path, bool allowSigned, QString *why, Refusal *refusal = nullptr);
    int pageCount() const;
    // Page `page`, 0-based.
    Geometry geometry(int page) const;

    // The stamp's fonts: the first page's /Font resources of `pdf`, a file of PdfDocumentWriter
    // whose content named them. Copied into this file once, shared by every page's stamp.
    bool setFonts(const QByteArray &pdf, QString *why);
    // The stamp of page `page`: content in the page's user space, drawn over the page's own
    // content or under it. An earlier stamp of the page is taken out. False, with the reason,
    // when the page's objects are past what qpdf repairs.
    bool stamp(int page, std::string_view content, bool under, QString *why);
    // The pages of `other`, stamped, after this file's (a combined output); `other` must stay
    // open until write().
    bool append(PdfStamper &other, QString *why);
    // Writes the file to `path`; false, with the reason, when qpdf could not write it whole.
    // `progress`, when set, hears the percent written and stops the write by returning false
    // (*cancelled is then set; what was written of the file is left for the caller to remove).
    bool write(const QString &path, QString *why,
               const std::function<bool(int percent)> &progress = {}, bool *cancelled = nullptr);
    // Whether qpdf repaired the file as it read it.
    bool repaired() const;

private:
    void addStamp(int page, std::string_view content, bool under);

    struct Private;
    std::unique_ptr<Private> d;
};
