/*
 * Holds the template's settings, heads and PDF background, and takes them through new, open, save
 * and undo copies. Serialize defines the file's layout in both directions. Opening reads into a
 * separate snapshot document and moves the result over with CopyValues only after reading
 * succeeded. Heads are copied one by one, while the PDF content is shared between copies. The
 * printer is reached only through the installed PrinterEnvironment, and its absence is a normal
 * case.
 */
#include "sequoradoc.h"

#include "archive.h"
#include "printerenvironment.h"
#include "savefile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace {

PrinterEnvironment *g_printerEnvironment = nullptr;

// The smallest head record: 136 bytes of fixed fields and two empty strings.
constexpr qint64 kMinHeadRecord = 138;

QString tr(const char *text)
{
    return QCoreApplication::translate("CSequoraDoc", text);
}

} // namespace

PrinterEnvironment *PrinterEnvironment::instance()
{
    return g_printerEnvironment;
}

void PrinterEnvironment::setInstance(PrinterEnvironment *environment)
{
    g_printerEnvironment = environment;
}

CSequoraDoc::CSequoraDoc()
{
    ResetNumbering(true);
    // Poppler is linked in, so PDF import is always usable.
    m_bPdfAvailable = 1;
    if (PrinterEnvironment *env = PrinterEnvironment::instance())
        m_strPrinterName = env->defaultPrinterName();
}

// Asks no printer environment, so the printer name stays empty until CopySettings fills it.
CSequoraDoc::CSequoraDoc(SnapshotTag) : m_bSnapshot(1)
{
    ResetNumbering(true);
}

CSequoraDoc::~CSequoraDoc() = default;

// The place follows from the number of heads: the first stands at (180, -360), the second at (360,
// -720). Without a measuring surface the head's box stays unset until CalcExtent is called.
int CSequoraDoc::AddHead(const TextMeasurer *dc)
{
    auto head = std::make_unique<HEADING>();
    const std::int32_t n = std::int32_t(m_heads.size() + 1);
    head->m_ptPos = {n * NEW_HEAD_STEP_X, n * NEW_HEAD_STEP_Y};
    if (dc)
        head->CalcExtent(*dc, GetHeadValue(0, *head));
    m_heads.push_back(std::move(head));
    return int(m_heads.size()) - 1;
}

int CSequoraDoc::AddHeadCopy(const HEADING &source)
{
    auto head = std::make_unique<HEADING>();
    head->CopyFrom(source);
    m_heads.push_back(std::move(head));
    return int(m_heads.size()) - 1;
}

void CSequoraDoc::DeleteHead(int index)
{
    // The index is checked in debug builds only. Later heads move down by one index, but pointers
    // to them stay valid; pointers to the deleted head do not.
    Q_ASSERT(index >= 0 && index < GetHeadCount());
    m_heads.erase(m_heads.begin() + index);
}

void CSequoraDoc::DeleteAllHeads()
{
    m_heads.clear();
}

const HEADING *CSequoraDoc::GetHeadAt(int index) const
{
    Q_ASSERT(index >= 0 && index < GetHeadCount());
    return m_heads[size_t(index)].get();
}

HEADING *CSequoraDoc::GetHeadAt(int index)
{
    Q_ASSERT(index >= 0 && index < GetHeadCount());
    return m_heads[size_t(index)].get();
}

// Orientation 1 is portrait; any other value swaps the sides, so 12240 by 15840 becomes 15840 by
// 12240.
TwipSize CSequoraDoc::GetPageExtent() const
{
    if (m_wOrientation == 1)
        return {m_nPaperWidth, m_nPaperHeight};
    return {m_nPaperHeight, m_nPaperWidth};
}

// Leaves page setup, printer and heads alone. It also clears m_bNewFromPdf, so that flag protects
// an imported PDF from one reset only.
void CSequoraDoc::ResetNumbering(bool clearPdf)
{
    m_nStartNumber = 1;
    m_nStep = 1;
    m_nCopies = 1;
    m_nSkip = 0;
    m_bAscending = 1;
    m_nTotalPages = 10;
    m_bNewFromPdf = 0;
    if (clearPdf)
        ClearPdf();
}

void CSequoraDoc::ClearPdf()
{
    m_strPdfFile.clear();
    m_nPdfPage = 1;
    m_nPdfLength = 0;
    m_pPdfDoc.reset();
    m_pdfPage = PdfPage();
}

void CSequoraDoc::SetPdf(std::shared_ptr<const PdfContent> content, const QByteArray &path, int page)
{
    // Built before any member changes: when the page does not exist the exception leaves the old
    // PDF in place.
    PdfPage pdfPage(content, page);
    m_pPdfDoc = std::move(content);
    m_pdfPage = pdfPage;
    m_strPdfFile = path;
    m_nPdfPage = page;
    m_nPdfLength = m_pPdfDoc ? std::uint32_t(m_pPdfDoc->data().size()) : 0;
}

// src must be another document, because the heads here are deleted before src's are copied. Path,
// modified flag and PDF warning are not taken over.
void CSequoraDoc::CopyValues(const CSequoraDoc &src)
{
    CopySettings(src);
    DeleteAllHeads();
    for (const auto &head : src.m_heads)
        AddHeadCopy(*head);
}

void CSequoraDoc::CopySettings(const CSequoraDoc &src)
{
    m_nPaperWidth = src.m_nPaperWidth;
    m_nPaperHeight = src.m_nPaperHeight;
    m_wPaperCode = src.m_wPaperCode;
    m_nStartNumber = src.m_nStartNumber;
    m_nStep = src.m_nStep;
    m_nSkip = src.m_nSkip;
    m_nCopies = src.m_nCopies;
    m_nTotalPages = src.m_nTotalPages;
    m_bAscending = src.m_bAscending;
    m_wOrientation = src.m_wOrientation;
    m_strPrinterName = src.m_strPrinterName;
    m_bPdfAvailable = src.m_bPdfAvailable;
    m_strPdfFile = src.m_strPdfFile;
    m_nPdfPage = src.m_nPdfPage;
    m_nPdfLength = src.m_nPdfLength;
    m_pPdfDoc = src.m_pPdfDoc;
    m_pdfPage = src.m_pdfPage;
}

bool CSequoraDoc::IsEqual(const CSequoraDoc &o) const
{
    if (!SettingsEqual(o) || m_heads.size() != o.m_heads.size())
        return false;
    for (size_t i = 0; i < m_heads.size(); ++i)
        if (!m_heads[i]->IsEqual(*o.m_heads[i]))
            return false;
    return true;
}

// The PDF is compared by pointer, which is quick and holds for undo copies, since they share the
// content. The same file loaded twice counts as different.
bool CSequoraDoc::SettingsEqual(const CSequoraDoc &o) const
{
    return m_nPaperWidth == o.m_nPaperWidth && m_nPaperHeight == o.m_nPaperHeight &&
           m_wPaperCode == o.m_wPaperCode && m_nStartNumber == o.m_nStartNumber && m_nStep == o.m_nStep &&
           m_nTotalPages == o.m_nTotalPages && m_nSkip == o.m_nSkip && m_nCopies == o.m_nCopies &&
           m_bAscending == o.m_bAscending && m_wOrientation == o.m_wOrientation &&
           m_strPrinterName == o.m_strPrinterName && m_strPdfFile == o.m_strPdfFile &&
           m_nPdfPage == o.m_nPdfPage && m_nPdfLength == o.m_nPdfLength && m_pPdfDoc == o.m_pPdfDoc &&
           m_pdfPage.IsValid() == o.m_pdfPage.IsValid();
}

void CSequoraDoc::ApplyPageToPrinter()
{
    if (PrinterEnvironment *env = PrinterEnvironment::instance())
        env->applyPageSetup(*this);
}

void CSequoraDoc::DeleteContents()
{
    // With m_bNewFromPdf set, the PDF just imported survives the clearing. The argument is
    // evaluated before ResetNumbering clears the flag.
    ResetNumbering(!m_bNewFromPdf);
    DeleteAllHeads();
}

bool CSequoraDoc::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    m_bModified = false;
    ApplyPageToPrinter();
    AddHead();
    return true;
}

bool CSequoraDoc::OnOpenDocument(const QString &path, QString *error, QString *warning,
                                 bool acceptEmpty)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = tr("%1 cannot be opened: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // A pipe or a device has no size, and a file may say 0 while it holds bytes: read those whole
    // first. A regular file is read in place.
    QByteArray whole;
    QBuffer buffer(&whole);
    // Everything below reads through this pointer, whether from the file or from the bytes held in
    // memory.
    QIODevice *input = &file;
    if (file.isSequential() || file.size() == 0) {
        try {
            whole = ReadToEnd(&file, MAX_TEMPLATE_BYTES);
        } catch (const ArchiveError &e) {
            if (error)
                *error =
                    tr("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path), e.message());
            return false;
        }
        buffer.open(QIODevice::ReadOnly);
        input = &buffer;
    }
    if (input->size() == 0 && !acceptEmpty) {
        if (error)
            *error = tr("%1 is empty: it holds no template.").arg(QDir::toNativeSeparators(path));
        return false;
    }

    // An empty file reads as nothing at all: the page setup stays and the numbering is reset.
    CSequoraDoc read{SnapshotTag()};
    // A file with content overwrites the paper, orientation and printer values. m_bPdfAvailable is
    // not in the file, so without this copy CopyValues would bring back the snapshot's 0.
    read.m_nPaperWidth = m_nPaperWidth;
    read.m_nPaperHeight = m_nPaperHeight;
    read.m_wPaperCode = m_wPaperCode;
    read.m_wOrientation = m_wOrientation;
    read.m_strPrinterName = m_strPrinterName;
    read.m_bPdfAvailable = m_bPdfAvailable;
    if (input->size() > 0) {
        try {
            Archive ar(input, Archive::Loading);
            read.Serialize(ar);
        } catch (const ArchiveError &e) {
            if (error)
                *error = e.message();
            return false;
        }
    }
    // The editor and the printing code expect a master head.
    if (read.m_heads.empty())
        read.AddHead();

    // Reading has succeeded, and only now does this document change. Clearing the flag first makes
    // DeleteContents drop the old PDF too.
    m_bNewFromPdf = 0;
    DeleteContents();
    CopyValues(read);
    m_strPathName = path;
    m_bModified = false;
    // Taken from the snapshot, as CopyValues leaves the warning behind.
    if (warning)
        *warning = read.m_strPdfWarning;

    // Must follow the reset of m_bModified above, since a replaced printer marks the template as
    // changed.
    if (PrinterEnvironment *env = PrinterEnvironment::instance()) {
        if (!env->printerExists(m_strPrinterName)) {
            // Modified only by a real change: a template without printer stays unchanged on a
            // machine that has none either.
            const QByteArray replacement = env->defaultPrinterName();
            m_bModified = replacement != m_strPrinterName;
            m_strPrinterName = replacement;
        }
        if (!m_strPrinterName.isEmpty())
            ApplyPageToPrinter();
    }
    return true;
}

bool CSequoraDoc::OnSaveDocument(const QString &path, QString *error)
{
    QSaveFile file(path);
    try {
        if (!file.open(QIODevice::WriteOnly))
            throw ArchiveError(ArchiveError::Io, file.errorString());
        Archive ar(&file, Archive::Storing);
        Serialize(ar);
        QString cause;
        if (!CommitSaveFile(file, &cause))
            throw ArchiveError(ArchiveError::Io, cause);
    } catch (const ArchiveError &e) {
        // A failed open, write or commit ends here. The target keeps its old content, and path and
        // modified flag stay as they were.
        file.cancelWriting();
        if (error)
            *error = e.message();
        return false;
    }
    m_strPathName = path;
    m_bModified = false;
    return true;
}

// Loading appends to the head list and expects a document without heads or PDF, such as the
// snapshot in OnOpenDocument.
void CSequoraDoc::Serialize(Archive &ar)
{
    ar.string(m_strPrinterName);
    ar.i32(m_nPaperWidth).i32(m_nPaperHeight).u16(m_wOrientation).u16(m_wPaperCode);
    ar.i32(m_nStartNumber).i32(m_nCopies).i32(m_nSkip).i32(m_nStep).i32(m_nTotalPages);
    // The file keeps the direction as one byte, and any nonzero byte read counts as ascending.
    std::uint8_t ascending = m_bAscending ? 1 : 0;
    ar.byte(ascending);
    m_bAscending = ascending != 0;

    std::uint32_t count = std::uint32_t(m_heads.size());
    ar.u32(count);
    if (ar.IsStoring()) {
        for (const auto &head : m_heads)
            head->Serialize(ar);
    } else {
        // A count that the rest of the file cannot hold fails before anything is allocated.
        ar.require(qint64(count) * kMinHeadRecord);
        m_heads.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            // Added to the list only after it was read completely; an exception discards the
            // unfinished head.
            auto head = std::make_unique<HEADING>();
            head->Serialize(ar);
            m_heads.push_back(std::move(head));
        }
    }

    ar.string(m_strPdfFile);
    if (ar.IsStoring()) {
        // The stored length comes from the bytes themselves, not from m_nPdfLength, so length and
        // data agree. A PDF that cannot be shown is written back the same way.
        const QByteArray pdf = m_pPdfDoc ? m_pPdfDoc->data() : QByteArray();
        std::uint32_t length = std::uint32_t(pdf.size());
        ar.u32(length).i32(m_nPdfPage);
        ar.writeBytes(pdf);
        return;
    }

    ar.u32(m_nPdfLength).i32(m_nPdfPage);
    // The page number is in the file even without a PDF, so it has to be read before leaving.
    if (m_nPdfLength == 0)
        return;
    const QByteArray bytes = ar.readBytes(m_nPdfLength);
    try {
        // Two steps can fail. If open throws, m_pPdfDoc is still null and the raw bytes are
        // wrapped instead; if only the page is missing, the opened document is kept.
        m_pPdfDoc = PdfContent::open(bytes);
        m_pdfPage = PdfPage(m_pPdfDoc, m_nPdfPage);
    } catch (const PdfError &e) {
        // The template opens without its background but keeps the file, so saving it again
        // loses nothing: the same state as after Clear PDF.
        if (!m_pPdfDoc)
            m_pPdfDoc = PdfContent::unreadable(bytes);
        m_pdfPage = PdfPage();
        m_strPdfWarning = tr("The PDF background stored in this template cannot be shown. %1\n"
                             "The template opens without it; the PDF file stays in the template.")
                              .arg(e.message());
    }
}
