#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <atomic>
#include <memory>
#include <stdexcept>

// Any failure of the PDF library, with a message for the user.
class PdfError : public std::runtime_error
{
public:
    explicit PdfError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// An imported PDF file: its bytes, kept for saving, and the document opened over them. It never
// changes once made and is shared by the template and its undo copies (hold it through
// std::shared_ptr<const PdfContent>); the last holder frees it. Only this unit sees Poppler.
class PdfContent
{
public:
    // Throws PdfError when the bytes are not a PDF file that can be opened.
    static std::shared_ptr<const PdfContent> open(const QByteArray &bytes);
    // Bytes kept only to be saved again, for a stored file that cannot be opened: no pages.
    static std::shared_ptr<const PdfContent> unreadable(const QByteArray &bytes);
    ~PdfContent();

    const QByteArray &data() const { return m_data; }
    int pageCount() const;

private:
    friend class PdfPage;
    struct Document;
    PdfContent(const QByteArray &bytes, std::unique_ptr<Document> document);

    QByteArray m_data;
    std::unique_ptr<Document> m_document;
};

// One page of a PdfContent, or no page at all (invalid). A small value: copies share the content.
class PdfPage
{
public:
    PdfPage() = default;
    // Page numbers are 1-based; throws PdfError when the document has no such page.
    PdfPage(std::shared_ptr<const PdfContent> content, int number);

    bool IsValid() const { return m_content != nullptr; }
    const std::shared_ptr<const PdfContent> &content() const { return m_content; }
    int number() const { return m_number; }

    // The media box in inches, as stored, before the page's own rotation is applied.
    QSizeF sizeInches() const;
    // The page as a viewer shows it, turned by its rotation, in inches.
    QSizeF displaySizeInches() const;
    // The page's rotation, clockwise in degrees: 0, 90, 180 or 270.
    int rotation() const;

    // The page as displayed, stretched to exactly this size (the aspect is not kept).
    QImage render(const QSize &pixels) const;
    // A part of the page as displayed at dpiX × dpiY; band is in pixels of that whole rendering.
    // Poppler gives up, between the page's operators, once *stop is set (when it is given).
    QImage renderBand(double dpiX, double dpiY, const QRect &band,
                      const std::atomic<bool> *stop = nullptr) const;
    // The size in pixels of the whole page as displayed at dpiX × dpiY.
    QSize pixelSize(double dpiX, double dpiY) const;

private:
    std::shared_ptr<const PdfContent> m_content;
    int m_number = 0;
};

// The page of a template's PDF bytes, opened afresh (drawing keeps its documents in a
// PdfDocumentCache). Invalid when there are no bytes, or they cannot be opened or lack the page;
// *error then says why (empty for no bytes).
PdfPage PdfPageOf(const QByteArray &bytes, int number, QString *error = nullptr);

// The version of the Poppler library that reads the backgrounds (for --version).
QString PopplerVersion();
