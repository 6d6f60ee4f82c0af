#pragma once

#include "model/sheetselection.h"
#include "model/template.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CLeftDialogBar;
class CSequoraView;
class DataSource;
class DisplaySettings;
struct JobOutcome;
class EditorController;
class QComboBox;
class QDockWidget;
class QLabel;
class QPrinter;
class QToolBar;

// Where the file choosers start: the template's folder, else the documents folder (the home
// folder where there is none).
QString StartFolder(const QString &templatePath);

// The main window: menu, toolbar with the zoom and units boxes, status bar with the page size
// and orientation, the settings panel docked at the left and the editor view in the middle.
// Every command is one QAction (menu, toolbar, shortcut), found with action(id); the commands of
// the document and application layer are connected by it, the editing ones here, to the editor
// controller (owned by the caller, outliving the window), which the view and the panel (through
// its own controller) show. The display settings (likewise the caller's) are changed by the units
// box and the View commands, and the window follows them: panes, the panel shown or hidden.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    CMainFrame(EditorController *editor, DisplaySettings &display, QWidget *parent = nullptr);
    ~CMainFrame() override;

    EditorController *editor() const { return m_editor; }
    // The application's printer, which the print commands use.
    void setPrinter(QPrinter *printer) { m_printer = printer; }
    QPrinter *printer() const { return m_printer; }

    CSequoraView *GetEditorView() const { return m_pView; }
    CLeftDialogBar *settingsPanel() const { return m_pPanel; }
    QAction *action(int id) const;
    QComboBox *zoomCombo() const { return m_cboZoom; }
    QComboBox *unitsCombo() const { return m_cboUnits; }
    void setRecentFiles(const QStringList &files);
    // Asked before the window closes (the save prompt); closing goes on when it returns true.
    void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }
    // Where the window asks for the file the template was opened from or saved to (the
    // document holds it), which names the print job and its history entry.
    void setTemplatePathSource(std::function<QString()> path) { m_templatePath = std::move(path); }
    // Empty for a template never saved.
    QString templatePath() const { return m_templatePath ? m_templatePath() : QString(); }

    // The print dialog and the job, its numbers reserved in the number register first (a question
    // where they meet an earlier job's). `sheets` are proposed in the dialog in place of the whole
    // job; `reprint`: numbers issued before are meant, recorded as a reprint of their job (the
    // register's Reprint).
    // `renumbered`: the template as a reprint of a continued job prints it.
    void printJob(std::optional<SheetSelection> sheets = {}, bool reprint = false,
                  const std::optional<Template> &renumbered = {});

    QString paneSizeText() const;
    static QString sizeText(const QString &width, const QString &height);
    QString paneOrientationText() const;

public slots:
    // Refreshes the status panes and every command's enabled and checked state.
    void UpdateCommandUI();
    void OnViewSettings();
    void OnViewHeadCaptions();
    void OnViewFieldHelp();
    void OnEditCopy();
    void OnEditArrangeTickets();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFileExportPdf();
    void OnEditFindNumber();
    void OnFilePrintHistory();
    void OnFileDataFile();
    void OnSwitchPane();

signals:
    void recentFileChosen(const QString &path);
    void filesDropped(const QStringList &paths);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The preview of the job as it goes to paper, at `sheet`.
    void showPreview(qint64 sheet);
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createSettingsPanel();
    // Says why, when the job has no sheets.
    bool jobHasSheets();
    // A job that prints a number on two sheet sets goes on only when the user says so (or had the
    // tickets renumbered); goOnText names the button that goes on.
    bool duplicatesAccepted(const QString &goOnText);
    // What became of a job, in the status bar; a file before the register takes the series the
    // job found it by.
    void reportJob(const JobOutcome &outcome, bool toFile);
    // The template's data file open for the editor (row 1 in the heads, the preview, Find Number):
    // opened again when the template names another file, let go without one.
    void followDataFile();
    void followUnits();
    void followViewFlags(std::uint32_t changed);
    QAction *addCommand(int id, const QString &text, const QString &prompt,
                        const QString &tip = QString(), const QList<QKeySequence> &keys = {},
                        const QString &icon = QString());

    EditorController *m_editor;
    DisplaySettings &m_display;
    QPrinter *m_printer = nullptr;
    CSequoraView *m_pView;
    QMap<int, QAction *> m_actions;
    QHash<QAction *, QString> m_iconFiles; // the picture of each command that has one
    QList<QAction *> m_recentActions;
    QAction *m_recentSeparator = nullptr;
    QToolBar *m_wndToolBar = nullptr;
    QComboBox *m_cboZoom = nullptr;
    QComboBox *m_cboUnits = nullptr;
    QLabel *m_paneSize = nullptr;
    QLabel *m_paneOrientation = nullptr;
    QLabel *m_paneNumbersOnly = nullptr; // shown while the background is not printed
    std::function<QString()> m_templatePath;
    QDockWidget *m_pDock = nullptr;
    CLeftDialogBar *m_pPanel = nullptr;
    std::function<bool()> m_closeGuard;
    // The data file open for the editor, and the file and sheet it was opened for (also when it
    // could not be read, so that it is not tried at every change).
    std::shared_ptr<const DataSource> m_rows;
    QString m_rowsPath;
    QString m_rowsSheet;
    // The file Export PDF was last asked for, and the template's file it was for.
    QString m_exportFile;
    QString m_exportTemplate;
};
