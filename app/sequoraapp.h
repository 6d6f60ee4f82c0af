#pragma once

#include "recentfilelist.h"

#include "render/displaysettings.h"

#include <QObject>
#include <memory>

class AppPrinter;
class CDocManager;
class CMainFrame;
class CSequoraDoc;
class EditorController;
struct CommandLine;

// The program with a window: reads the settings, makes the template, the main window and the
// document layer, follows the command line and shows the window maximised; at the end writes
// the settings back. Needs a QApplication named "Corvane" / "Sequora Pro".
class CSequoraApp : public QObject
{
    Q_OBJECT
public:
    CSequoraApp();
    ~CSequoraApp() override;

    // Shows the window with a new template; a file named on the command line opens once the
    // window has been painted, so that a message about it stands over the program, which stays
    // open when the file cannot be read. False when the program should end at once.
    bool InitInstance(const CommandLine &cmd);
    void ExitInstance();

    CSequoraDoc *document() const { return m_pDoc.get(); }
    EditorController *editor() const { return m_editor.get(); }
    CMainFrame *mainFrame() const { return m_pFrame.get(); }
    CDocManager *docManager() const { return m_pDocManager; }
    const QString &moduleDir() const { return m_strModuleDir; }

public slots:
    void OnHelpTopics();
    void OnAppAbout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openStartFile();

    QString m_strModuleDir;
    QString m_strStartFile; // until it is opened
    RecentFileList m_recent;
    DisplaySettings m_display; // outlives the window, which follows it
    std::unique_ptr<AppPrinter> m_pPrinter;
    std::unique_ptr<EditorController> m_editor;
    std::unique_ptr<CSequoraDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pFrame;
    CDocManager *m_pDocManager = nullptr;
};
