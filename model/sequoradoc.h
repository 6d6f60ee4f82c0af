#pragma once

#include "heading.h"

#include "pdf/pdfcontent.h"

#include <QString>
#include <memory>
#include <vector>

class Archive;
class TextMeasurer;

// The template: page setup, numbering settings, the ordered heads (index 0 is the master head)
// and the optional PDF page under them. Sizes in twips; strings Windows-1252 bytes. Undo copies
// are made with the snapshot constructor and CopyValues and share the PDF content.
class CSequoraDoc
{
public:
    struct SnapshotTag
    {
    };
    // The real document: default page setup on the default printer, no heads yet.
    CSequoraDoc();
    // An undo copy: defaults only, filled by CopyValues.
    explicit CSequoraDoc(SnapshotTag);
    ~CSequoraDoc();
    CSequoraDoc(const CSequoraDoc &) = delete;
    CSequoraDoc &operator=(const CSequoraDoc &) = delete;

    // Head list; a list position is the head's index.
    int AddHead(const TextMeasurer *dc = nullptr);
    int AddHeadCopy(const HEADING &head);
    void DeleteHead(int index);
    void DeleteAllHeads();
    int GetHeadCount() const { return int(m_heads.size()); }
    const HEADING *GetHeadAt(int index) const;
    HEADING *GetHeadAt(int index);
    // Throws std::invalid_argument on a template without heads.

    // Numbering (64-bit: the bounds of the settings admit runs beyond 32 bits).
    qint64 GetHeadValue(qint64 index, const HEADING &head) const;
    qint64 GetSheetCount() const;
    // Why the job has no sheets, for the user; empty when it has some.
    QString EmptyJobReason() const;
    // The sheet rule for sheet n (1-based): -1 for a blank sheet, else its sequence index.
    qint64 SheetIndex(qint64 sheet) const;
    TwipSize GetPaperSize() const { return {m_nPaperWidth, m_nPaperHeight}; }
    // The page as drawn: portrait size, or turned for landscape.
    TwipSize GetPageExtent() const;
    PdfPage GetPdfPage() const { return m_pdfPage; }

    void ResetNumbering(bool clearPdf);
    void ClearPdf();
    void ClearPdfPage() { m_pdfPage = PdfPage(); }
    // Takes over an imported PDF file and shows its page (throws PdfError for a page it lacks).
    void SetPdf(std::shared_ptr<const PdfContent> content, const QByteArray &path, int page);
    void CopyValues(const CSequoraDoc &src);
    bool IsEqual(const CSequoraDoc &other) const;
    // The same, for everything but the heads (the undo history keeps heads apart).
    void CopySettings(const CSequoraDoc &src);
    bool SettingsEqual(const CSequoraDoc &other) const;
    void ApplyPageToPrinter();

    // The document life cycle.
    void DeleteContents();
    bool OnNewDocument();
    // Reads the file into a fresh document and takes it over only when the whole file was read,
    // so a damaged file leaves this template as it was. On failure *error holds the message for
    // the user; *warning is set when the template opened but lost something on the way (its PDF
    // background could not be shown). Input that reads as empty opens as an empty template, or
    // fails unless `acceptEmpty` (the command line, which must not print a default job).
    bool OnOpenDocument(const QString &path, QString *error, QString *warning = nullptr,
                        bool acceptEmpty = true);
    // Writes beside the target and replaces it only once everything is written.
    bool OnSaveDocument(const QString &path, QString *error);
    void Serialize(Archive &ar);

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    const QString &GetPathName() const { return m_strPathName; }
    void SetPathName(const QString &path) { m_strPathName = path; }

    std::uint8_t m_bSnapshot = 0;
    std::int32_t m_nPaperWidth = 12240;
    std::int32_t m_nPaperHeight = 15840;
    std::int32_t m_nStartNumber = 1;
    std::int32_t m_nCopies = 1;
    std::int32_t m_nSkip = 0;
    std::int32_t m_nTotalPages = 10;
    std::int32_t m_nStep = 1;
    std::uint16_t m_wPaperCode = 1;
    std::uint16_t m_wOrientation = 1;
    std::uint8_t m_bAscending = 1;
    std::uint8_t m_bPdfAvailable = 0;
    QByteArray m_strPrinterName;
    QByteArray m_strPdfFile;
    std::int32_t m_nPdfPage = 1;
    std::uint32_t m_nPdfLength = 0;
    // The imported file's bytes and the document over them (m_pPdfDoc and m_pPdfData as one).
    std::shared_ptr<const PdfContent> m_pPdfDoc;
    PdfPage m_pdfPage;
    std::uint8_t m_bNewFromPdf = 0;

    // The most a template file can hold: the PDF's 32-bit length and room for the rest. Bounds
    // what is read from input that cannot say its size.
    static constexpr qint64 MAX_TEMPLATE_BYTES = 0xFFFFFFFFLL + (64LL << 20);

    // New heads step 1/8 inch right and 1/4 inch down from the one before.
    static constexpr std::int32_t NEW_HEAD_STEP_X = 180;
    static constexpr std::int32_t NEW_HEAD_STEP_Y = -360;

private:
    // Reached through GetHeadAt(): a const template hands out only const heads.
    std::vector<std::unique_ptr<HEADING>> m_heads;
    // The message for a PDF that was stored but cannot be shown; empty when all is well.
    QString m_strPdfWarning;
    bool m_bModified = false;
    QString m_strPathName;
};
