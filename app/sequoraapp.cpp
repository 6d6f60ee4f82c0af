/*
 * Builds the program's main objects, connects the window's commands to them, and loads and stores
 * the settings. File commands go to CDocManager, which works on the document; help and about are
 * answered here. A file from the command line is opened late: InitInstance keeps its path,
 * eventFilter waits for a paint, and openStartFile takes the path once. InitInstance must run
 * first, as it creates the objects the other steps use and reads the settings that ExitInstance
 * writes back.
 */
#include "sequoraapp.h"

#include "aboutdlg.h"
#include "appsettings.h"
#include "commandline.h"
#include "dialogfocus.h"
#include "docmanager.h"
#include "helpviewer.h"

#include "sequoradoc.h"

#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "frame/commandids.h"
#include "frame/mainframe.h"
#include "print/printersetup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <utility>

CSequoraApp::CSequoraApp() = default;

CSequoraApp::~CSequoraApp()
{
    // The window goes before the template it shows.
    m_pFrame.reset();
}

bool CSequoraApp::InitInstance(const CommandLine &cmd)
{
    {
        // QSettings finds its storage by the organization and application names, so main sets
        // those before calling this.
        QSettings settings;
        AppSettings::read(settings, m_display);
        m_recent.read(settings);
    }
    m_strModuleDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');

    // Built in order of need: the document and the window take the editor, and the document
    // manager takes both.
    m_pPrinter = std::make_unique<AppPrinter>();
    m_editor = std::make_unique<EditorController>();
    m_pDoc = std::make_unique<CSequoraDoc>(m_editor.get());
    m_pFrame = std::make_unique<CMainFrame>(m_editor.get(), m_display);
    m_pFrame->setPrinter(&m_pPrinter->printer());
    m_pDocManager = new CDocManager(m_pDoc.get(), m_pFrame.get(), m_display, &m_recent, this);
    new DialogFocusKeeper(m_pFrame.get(), this);

    CMainFrame *f = m_pFrame.get();
    connect(f->action(ID_FILE_NEW), &QAction::triggered, m_pDocManager, &CDocManager::OnFileNew);
    connect(f->action(ID_FILE_IMPORT_PDF), &QAction::triggered, m_pDocManager,
            &CDocManager::OnImportPdf);
    connect(f->action(ID_FILE_OPEN), &QAction::triggered, m_pDocManager, &CDocManager::OnFileOpen);
    connect(f->action(ID_FILE_SAVE), &QAction::triggered, m_pDocManager, &CDocManager::OnFileSave);
    connect(f->action(ID_FILE_SAVE_AS), &QAction::triggered, m_pDocManager,
            &CDocManager::OnFileSaveAs);
    connect(f->action(ID_HELP_TOPICS), &QAction::triggered, this, &CSequoraApp::OnHelpTopics);
    connect(f->action(ID_APP_ABOUT), &QAction::triggered, this, &CSequoraApp::OnAppAbout);
    connect(f, &CMainFrame::recentFileChosen, m_pDocManager, &CDocManager::OpenDocumentFile);
    // Of several dropped files only the first is opened; the list must not be empty, as first()
    // requires.
    connect(f, &CMainFrame::filesDropped, m_pDocManager,
            [this](const QStringList &files) { m_pDocManager->OpenDocumentFile(files.first()); });
    f->setCloseGuard([this] { return m_pDocManager->SaveModified(); });

    m_pDocManager->NewDocument(); // what shows should the file not open
    if (cmd.mode == CommandLine::Open) {
        m_strStartFile = cmd.file;
        // Installed before the window is shown, so that the first paint is not missed.
        f->GetEditorView()->viewport()->installEventFilter(this);
        // Should the page never be painted (an unmapped window), the file opens all the same.
        QTimer::singleShot(2000, this, &CSequoraApp::openStartFile);
    }
    // Without a window manager a maximised request does nothing: fill the screen anyway.
    if (QScreen *screen = f->screen())
        f->setGeometry(screen->availableGeometry());
    f->showMaximized();
    return true;
}

bool CSequoraApp::eventFilter(QObject *watched, QEvent *event)
{
    // After the first paint has reached the screen.
    if (event->type() == QEvent::Paint && m_pFrame &&
        watched == m_pFrame->GetEditorView()->viewport())
        QTimer::singleShot(0, this, &CSequoraApp::openStartFile);
    return QObject::eventFilter(watched, event);
}

void CSequoraApp::openStartFile()
{
    // Several paints and the 2-second timer can each lead here; the first call takes the path and
    // later ones find it empty.
    if (m_strStartFile.isEmpty())
        return;
    m_pFrame->GetEditorView()->viewport()->removeEventFilter(this);
    // Emptied before the file is opened: a message box in OpenDocumentFile runs its own event
    // loop, in which the timer may call this again and would open the file a second time.
    const QString file = std::exchange(m_strStartFile, QString());
    m_pDocManager->OpenDocumentFile(file);
}

void CSequoraApp::ExitInstance()
{
    QSettings settings;
    AppSettings::write(settings, m_display);
    m_recent.write(settings);
}

void CSequoraApp::OnHelpTopics()
{
    ShowHelpTopics(m_strModuleDir, m_pFrame.get());
}

void CSequoraApp::OnAppAbout()
{
    CAboutDlg(m_pFrame.get()).exec();
}
