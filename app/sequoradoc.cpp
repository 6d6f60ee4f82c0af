#include "sequoradoc.h"

#include "dialogs/dlgregisterlocation.h"
#include "editor/editorcontroller.h"
#include "format/sqtcodec.h"
#include "pdf/pdfcontent.h"
#include "print/printersetup.h"
#include "print/printrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(CSequoraDoc)
};

} // namespace

CSequoraDoc::CSequoraDoc(EditorController *editor) : m_editor(editor)
{
    m_following = QObject::connect(editor, &EditorController::templateChanged, editor, [this] {
        if (m_applied != tmpl().pageSetup())
            ApplyPageToPrinter();
    });
}

CSequoraDoc::~CSequoraDoc()
{
    QObject::disconnect(m_following);
}

const Template &CSequoraDoc::tmpl() const
{
    return m_editor->tmpl();
}

bool CSequoraDoc::IsModified() const
{
    return m_editor->isModified();
}

void CSequoraDoc::ApplyPageToPrinter()
{
    m_applied = tmpl().pageSetup();
    if (PrinterEnvironment *env = PrinterEnvironment::instance())
        env->applyPageSetup(tmpl());
}

void CSequoraDoc::OnNewDocument(const Template &page)
{
    Template fresh;
    fresh.setPageSetup(page.pageSetup());
    fresh.pdfFileName = page.pdfFileName;
    fresh.pdf = page.pdf;
    fresh.pdfPage = page.pdfPage;
    fresh.backgroundAtOwnSize = page.backgroundAtOwnSize;
    fresh.heads.append(fresh.newHead());
    // A series of its own, named for its file when first saved.
    fresh.seriesId = NewSeriesId();
    m_pathName.clear();
    m_editor->reset(fresh);
    ApplyPageToPrinter();
}

bool CSequoraDoc::ReadTemplate(const QString &path, const Template &current, Template *tmpl,
                               QString *error, QString *warning, bool acceptEmpty,
                               bool *printerReplaced)
{
    Template read;
    bool empty = false;
    QString failure, leftOut;
    if (!SqtCodec::readFile(path, &read, &empty, &failure, &leftOut)) {
        if (error)
            *error = failure;
        return false;
    }
    if (empty) {
        if (!acceptEmpty) {
            if (error)
                *error = Tr::tr("%1 is empty: it holds no template.")
                             .arg(QDir::toNativeSeparators(path));
            return false;
        }
        // An empty file reads as nothing at all: the page setup stays and the numbering is reset.
        read = Template();
        read.setPageSetup(current.pageSetup());
    }
    // The editor and the printing code expect a master head.
    if (read.heads.isEmpty())
        read.heads.append(read.newHead());
    if (warning)
        *warning = leftOut;
    if (read.hasPdf() && warning) {
        QString cause;
        if (!PdfPageOf(read.pdf, read.pdfPage, &cause).IsValid()) {
            // The template opens without its background but keeps the file, so saving it again
            // loses nothing.
            const QString pdf =
                Tr::tr("The PDF background stored in this template cannot be shown. %1\n"
                       "The template opens without it; the PDF file stays in the template.")
                    .arg(cause);
            *warning = warning->isEmpty() ? pdf : *warning + QStringLiteral("\n\n") + pdf;
        }
    }
    if (printerReplaced)
        *printerReplaced = false;
    if (PrinterEnvironment *env = PrinterEnvironment::instance()) {
        if (!env->printerExists(read.printerName)) {
            // Changed only by a real change: a template without printer stays unchanged on a
            // machine that has none either.
            const QString replacement = env->defaultPrinterName();
            if (printerReplaced)
                *printerReplaced = replacement != read.printerName;
            read.printerName = replacement;
        }
    }
    *tmpl = std::move(read);
    return true;
}

bool CSequoraDoc::OnOpenDocument(const QString &path, QString *error, QString *warning)
{
    Template read;
    bool printerReplaced = false;
    if (!ReadTemplate(path, tmpl(), &read, error, warning, true, &printerReplaced))
        return false;
    m_pathName = path;
    m_editor->reset(read);
    // The template now names another printer than its file does, so it counts as modified.
    if (printerReplaced)
        m_editor->markModified();
    if (!tmpl().printerName.isEmpty())
        ApplyPageToPrinter();
    return true;
}

QString CSequoraDoc::NewSeriesId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::optional<SeriesInfo> CSequoraDoc::SeriesOfFile(const QString &path, bool *known)
{
    if (known)
        *known = false;
    const RegisterLocation location = CDlgRegisterLocation::currentLocation();
    if (location.kind == RegisterLocation::None || path.isEmpty())
        return std::nullopt;
    QString error;
    const std::unique_ptr<NumberRegister> reg = OpenRegister(location, &error);
    if (!reg)
        return std::nullopt;
    std::optional<SeriesInfo> found = SeriesOfPath(*reg, path, &error);
    if (known)
        *known = found || error.isEmpty();
    return found;
}

bool CSequoraDoc::OnSaveDocument(const QString &path, QString *error, bool newSeries)
{
    Template saved = tmpl();
    if (newSeries) {
        saved.seriesId = NewSeriesId();
        saved.seriesName.clear();
    } else if (saved.seriesId.isEmpty()) {
        // A file from before the register keeps the series its path found in the register, now
        // by id, so that moved or renamed it still goes on with its numbers; one the register
        // has not seen starts its own. Where the register cannot be asked, the file stays as it
        // was: its path still finds the series.
        bool known = false;
        if (const std::optional<SeriesInfo> series = SeriesOfFile(m_pathName, &known)) {
            saved.seriesId = series->id;
            saved.seriesName = series->name;
        } else if (known) {
            saved.seriesId = NewSeriesId();
        }
    }
    if (!saved.seriesId.isEmpty() && saved.seriesName.isEmpty())
        saved.seriesName = QFileInfo(path).completeBaseName();
    QString failure;
    if (!SqtCodec::writeFile(path, saved, &failure)) {
        if (error)
            *error = failure;
        return false;
    }
    // Taken only once the file holds it; not an edit, so the saved template is not modified.
    m_editor->setSeries(saved.seriesId, saved.seriesName, false);
    m_pathName = path;
    m_editor->setSaved();
    return true;
}
