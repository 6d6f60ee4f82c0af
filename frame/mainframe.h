#pragma once

#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>

class CLeftDialogBar;
class CSequoraDoc;
class CSequoraView;
class DisplaySettings;
class QComboBox;
class QDockWidget;
class QLabel;
class QToolBar;

// The main window: menu, toolbar with the zoom and units boxes, status bar with the page size
// and orientation, the settings panel docked at the left and the editor view in the middle.
// Every command is one QAction (menu, toolbar, shortcut), found with action(id); the commands of
// the document and application layer are connected by it, the view's and the frame's here. The
// display settings (owned by the caller, outliving the window) are changed by the units box and
// the View commands, and the window follows them: panes, position fields, panel, field help.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    CMainFrame(CSequoraDoc *doc, DisplaySettings &display, QWidget *parent = nullptr);
    ~CMainFrame() override;

    CSequoraView *GetEditorView() const { return m_pView; }
    CLeftDialogBar *settingsPanel() const { return m_pPanel; }
    QAction *action(int id) const;
    QComboBox *zoomCombo() const { return m_cboZoom; }
    QComboBox *unitsCombo() const { return m_cboUnits; }
    void setRecentFiles(const QStringList &files);
    // Asked before the window closes (the save prompt); closing goes on when it returns true.
    void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }

    QString paneSizeText() const;
    QString paneOrientationText() const;

    // The panel (numberingfields.cpp, headfields.cpp): the frame writes its fields from the
    // template and the selection, and writes what the user types into them back.
    void RefreshNumberingFields();
    void RefreshHeadFields();
    void ClearHeadFields();
    void RebuildHeadList();
    int AddHeadListItem(int nIndex);
    void DeselectHeadList();
    void ShowValueField(int id, int value, bool enable);

public slots:
    // Refreshes the status panes and every command's enabled and checked state.
    void UpdateCommandUI();
    void OnViewSettings();
    void OnViewHeadCaptions();
    void OnViewFieldHelp();
    void OnEditCopy();
    void OnEditAdd();
    void OnEditDelete();
    void OnEditArrangeTickets();
    void OnRenumberTickets();
    // Shows, updates or hides the offer to renumber cut-and-stack piles for Total Pages and Step.
    void UpdateTicketOffer();
    void OnSwitchPane();
    // The view's two posted messages.
    void OnRefreshPositionFields();
    void OnSelectionChanged();

signals:
    void recentFileChosen(const QString &path);
    void filesDropped(const QStringList &paths);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createSettingsPanel();
    void connectPanel();
    void connectHeadFields();
    void OnNumberChanged(int id);
    void OnOrderClicked();
    void OnSeedChanged();
    void OnPositionChanged(int id);
    void OnRotationTyped();
    void OnRotationChosen(int index);
    void OnPrefaceChanged(const QString &text);
    void OnSuffixChanged();
    void OnCheckClicked(int id);
    void OnDigitsChosen(int index);
    void OnDigitsDropDown();
    void OnDigitsCloseUp();
    void OnFont();
    void OnHeadListChanged();
    void showCheckState(int id, int state, bool enable);
    void followUnits();
    void followViewFlags(std::uint32_t changed);
    QAction *addCommand(int id, const QString &text, const QString &prompt, const QString &tip = QString(),
                        const QList<QKeySequence> &keys = {}, const QString &icon = QString());

    CSequoraDoc *m_pDoc;
    DisplaySettings &m_display;
    CSequoraView *m_pView;
    QMap<int, QAction *> m_actions;
    QList<QAction *> m_recentActions;
    QAction *m_recentSeparator = nullptr;
    QToolBar *m_wndToolBar = nullptr;
    QComboBox *m_cboZoom = nullptr;
    QComboBox *m_cboUnits = nullptr;
    QLabel *m_paneSize = nullptr;
    QLabel *m_paneOrientation = nullptr;
    QDockWidget *m_pDock = nullptr;
    CLeftDialogBar *m_pPanel = nullptr;
    std::function<bool()> m_closeGuard;
    // True while the frame itself writes into the panel: the field handlers then do nothing.
    bool m_bUpdating = true;
    bool m_bFontEnabled = false;
    bool m_bDeleteEnabled = false;
};
