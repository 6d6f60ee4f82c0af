#include "docmanager.h"

#include "pdfimport.h"
#include "recentfilelist.h"

#include "sequoradoc.h"

#include "dialogs/dlgnewtemplate.h"
#include "dialogs/dlgregisterlocation.h"
#include "editor/editorcontroller.h"
#include "frame/mainframe.h"
#include "print/printersetup.h"
#include "register/numberregister.h"
#include "render/displaysettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <new>

namespace {

const char *const kFilter =
    QT_TRANSLATE_NOOP("CDocManager", "Sequora Templates (*.sqt);;All Files (*)");

// Only a header at the very start: a template stores its PDF whole after a few hundred bytes of
// settings and heads, so "%PDF-" anywhere near the start says nothing.
bool looksLikePdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return false;
    return file.read(5) == "%PDF-";
}

// The first page of a PDF file into the import's template; a file too large for the memory left
// is said and changes nothing.
bool loadPdf(CPdfImport &import, const QString &path, bool clearOnFailure, QWidget *parent)
{
    try {
        return import.LoadPdf(path, 1, clearOnFailure);
    } catch (const std::bad_alloc &) {
        QMessageBox::warning(
            parent, QApplication::applicationName(),
            QCoreApplication::translate("CDocManager", "Not enough memory to open %1.")
                .arg(QDir::toNativeSeparators(path)),
            QMessageBox::Ok);
        return false;
    }
}

} // namespace

CDocManager::CDocManager(CSequoraDoc *doc, CMainFrame *frame, const DisplaySettings &display,
                         RecentFileList *recent, QObject *parent)
    : QObject(parent), m_pDoc(doc), m_pFrame(frame), m_display(display), m_pRecent(recent)
{
    m_pFrame->setRecentFiles(m_pRecent->files());
    m_pFrame->setTemplatePathSource([doc] { return doc->GetPathName(); });
    m_chooseFile = [this](QWidget *parent, const QString &title, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, title, startFolder(), filter);
    };
}

QString CDocManager::startFolder() const
{
    return StartFolder(m_pDoc->GetPathName());
}

QString CDocManager::title() const
{
    const QString name = m_pDoc->GetPathName().isEmpty()
                             ? tr("Untitled")
                             : QFileInfo(m_pDoc->GetPathName()).fileName();
    // [*]: the mark of unsaved changes, shown while the window is modified.
    return tr("%1[*] - %2").arg(name, QApplication::applicationName());
}

void CDocManager::documentReplaced()
{
    m_pFrame->setWindowTitle(title());
}

void CDocManager::addRecent(const QString &path)
{
    m_pRecent->add(path);
    m_pFrame->setRecentFiles(m_pRecent->files());
}

void CDocManager::NewDocument()
{
    Template page;
    if (PrinterEnvironment *env = PrinterEnvironment::instance())
        page.printerName = env->defaultPrinterName();
    m_pDoc->OnNewDocument(page);
    documentReplaced();
}

bool CDocManager::OnFileNew()
{
    if (!SaveModified())
        return false;
    // The dialog's sizes are in these units; they cannot change while it is open.
    const DisplayUnits units = m_display.units();
    CDlgNewTemplate dialog(m_pDoc->tmpl().printerName, units, m_pFrame);
    dialog.setStartFolder(startFolder());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A New that is cancelled keeps the template, and with it the question on closing: the
    // changes the user declined to save are still only on screen.
    if (dialog.sizeChoice() == CDlgNewTemplate::FromPdf)
        return newFromPdf(dialog.pdfPath(), dialog.GetPrinterName());
    int code = 0;
    float width = 0, height = 0;
    dialog.GetPageSettings(&code, &width, &height);
    Template page;
    page.setPageSetup(
        {dialog.GetPrinterName(),
         {UnitsToTwips(units, width), UnitsToTwips(units, height)},
         std::uint16_t(code),
         dialog.GetOrientation() == 1 ? Orientation::Portrait : Orientation::Landscape});
    m_pDoc->OnNewDocument(page);
    documentReplaced();
    return true;
}

bool CDocManager::OnImportPdf()
{
    if (m_pDoc->IsModified()) {
        switch (QMessageBox::question(
            m_pFrame, QApplication::applicationName(),
            tr("Importing a PDF might reset the project settings. Do you want to save the "
               "current project?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            // Saved first; the user imports again afterwards.
            QMetaObject::invokeMethod(this, &CDocManager::OnFileSave, Qt::QueuedConnection);
            return false;
        case QMessageBox::No:
            break;
        default:
            return false;
        }
    }
    const QString path = m_chooseFile(m_pFrame, tr("Import PDF"), tr("PDF Files (*.pdf)"));
    if (path.isEmpty())
        return false;
    EditorController *editor = m_pDoc->editor();
    const Template &was = editor->tmpl();
    Template t = was;
    CPdfImport import(&t, false, m_display.units(), m_pFrame);
    if (!loadPdf(import, path, true, m_pFrame)) {
        // A Cancel or a page that cannot be had cleared the background, as a step Undo takes back.
        if (t.pdf.isEmpty() && was.hasPdf())
            editor->replaceTemplate(t, tr("Import PDF"));
        return false;
    }
    // A new page size starts the heads anew.
    if (!(t.paper == was.paper) || t.orientation != was.orientation)
        t.heads.clear();
    import.SelectPaperForPage();
    // The printer follows the new page setup (and an Undo of it) by the document.
    editor->replaceTemplate(t, tr("Import PDF"));
    return true;
}

bool CDocManager::OnFileOpen()
{
    const QString path =
        QFileDialog::getOpenFileName(m_pFrame, tr("Open"), startFolder(), tr(kFilter));
    return !path.isEmpty() && OpenDocumentFile(path);
}

bool CDocManager::OpenDocumentFile(const QString &path)
{
    if (looksLikePdf(path))
        return offerNewFromPdf(path);
    if (!SaveModified())
        return false;
    QString error, warning;
    bool opened = false;
    try {
        opened = m_pDoc->OnOpenDocument(path, &error, &warning);
    } catch (const std::bad_alloc &) {
        // The template is replaced only once the file is read whole: it stays as it was.
        error = tr("Not enough memory to open %1.").arg(QDir::toNativeSeparators(path));
    }
    if (!opened) {
        QMessageBox::warning(m_pFrame, QApplication::applicationName(), error, QMessageBox::Ok);
        if (!QFileInfo::exists(path)) {
            m_pRecent->remove(path);
            m_pFrame->setRecentFiles(m_pRecent->files());
        }
        return false;
    }
    addRecent(path);
    documentReplaced();
    if (!warning.isEmpty())
        QMessageBox::warning(m_pFrame, QApplication::applicationName(), warning, QMessageBox::Ok);
    return true;
}

bool CDocManager::offerNewFromPdf(const QString &path)
{
    const QString question =
        tr("%1 is a PDF file, not a template.\n\nMake a new template with this PDF as its "
           "background?")
            .arg(QDir::toNativeSeparators(path));
    if (QMessageBox::question(m_pFrame, QApplication::applicationName(), question,
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes ||
        !SaveModified())
        return false;
    // As New Template's From PDF, on the template's printer.
    return newFromPdf(path);
}

bool CDocManager::newFromPdf(const QString &path, const std::optional<QString> &printer)
{
    // The page gives the paper; LoadPdf changes nothing when it fails, so the current template
    // stays as it was.
    Template page = m_pDoc->tmpl();
    CPdfImport import(&page, true, m_display.units(), m_pFrame);
    if (!loadPdf(import, path, false, m_pFrame))
        return false;
    if (printer)
        page.printerName = *printer;
    import.SelectPaperForPage();
    m_pDoc->OnNewDocument(page);
    documentReplaced();
    return true;
}

bool CDocManager::saveTo(const QString &path, bool newSeries)
{
    QString error;
    if (!m_pDoc->OnSaveDocument(path, &error, newSeries)) {
        QMessageBox::warning(m_pFrame, QApplication::applicationName(),
                             tr("The template could not be saved as %1.\n%2")
                                 .arg(QDir::toNativeSeparators(path), error),
                             QMessageBox::Ok);
        return false;
    }
    addRecent(path);
    m_pFrame->setWindowTitle(title());
    return true;
}

bool CDocManager::OnFileSave()
{
    if (m_pDoc->GetPathName().isEmpty())
        return OnFileSaveAs();
    return saveTo(m_pDoc->GetPathName());
}

bool CDocManager::OnFileSaveAs()
{
    const QString suggested = m_pDoc->GetPathName().isEmpty()
                                  ? QDir(startFolder()).filePath(QStringLiteral("SQTemplate.sqt"))
                                  : m_pDoc->GetPathName();
    QString path = QFileDialog::getSaveFileName(m_pFrame, tr("Save As"), suggested, tr(kFilter));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".sqt");
    bool newSeries = false;
    if (!copyStartsSeries(path, &newSeries))
        return false;
    return saveTo(path, newSeries);
}

bool CDocManager::copyStartsSeries(const QString &path, bool *newSeries)
{
    *newSeries = false;
    const QString current = m_pDoc->GetPathName();
    if (current.isEmpty() ||
        QFileInfo(current).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return true;
    QString seriesName = m_pDoc->tmpl().seriesName;
    std::optional<SeriesInfo> printed;
    if (m_pDoc->tmpl().seriesId.isEmpty()) {
        // A file from before the register shares a series only when the register holds the one
        // it printed as: the copy then takes that series' id.
        printed = seriesOfFile(current);
        if (!printed)
            return true;
        seriesName = printed->name;
    }
    const QString original = QFileInfo(current).fileName();
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(),
                    tr("Does the copy start a series of numbers of its own?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_pFrame);
    box.setInformativeText(
        tr("Yes: the copy numbers on its own; the register keeps its jobs apart from those of "
           "%1.\nNo: the copy goes on with the series \"%2\" of %1; no number either of them "
           "printed is printed again.")
            .arg(original,
                 seriesName.isEmpty() ? QFileInfo(current).completeBaseName() : seriesName));
    // Keeping the series is the answer that never prints a number twice.
    box.setDefaultButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        *newSeries = true;
        return true;
    case QMessageBox::No:
        if (printed)
            m_pDoc->editor()->setSeries(printed->id, printed->name, false);
        return true;
    default:
        return false;
    }
}

std::optional<SeriesInfo> CDocManager::seriesOfFile(const QString &path) const
{
    return CSequoraDoc::SeriesOfFile(path);
}

bool CDocManager::SaveModified()
{
    if (!m_pDoc->IsModified())
        return true;
    const QString name = m_pDoc->GetPathName().isEmpty()
                             ? tr("Untitled")
                             : QFileInfo(m_pDoc->GetPathName()).fileName();
    switch (QMessageBox::question(m_pFrame, QApplication::applicationName(),
                                  tr("Save changes to %1?").arg(name),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return OnFileSave();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}
