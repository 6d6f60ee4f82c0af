#include "mainframe.h"

#include "commandids.h"
#include "leftdialogbar.h"

#include "data/datasource.h"
#include "dialogs/dlgdatafile.h"
#include "dialogs/dlgexportpdf.h"
#include "dialogs/dlgfindnumber.h"
#include "dialogs/dlgnumberpdf.h"
#include "dialogs/dlgregister.h"
#include "dialogs/dlgregisterlocation.h"
#include "dialogs/dlgtickets.h"
#include "dialogs/palettecolors.h"
#include "dialogs/printcommands.h"
#include "dialogs/printpreview.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "editor/zoomlevels.h"
#include "model/bounds.h"
#include "model/ticketlayout.h"
#include "print/jobdata.h"
#include "print/preflight.h"
#include "print/printersetup.h"
#include "print/printjob.h"
#include "render/displaysettings.h"
#include "render/symbol.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

namespace {

// Ctrl with a key of the numeric keypad. The keypad modifier makes this a different sequence from
// Ctrl with the same character on the main keys, which is why the zoom commands list both.
QKeySequence keypad(Qt::Key key)
{
    return QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key));
}

// An empty spacer of fixed width for the toolbar, which lays out widgets one after another. The
// parent owns it.
QWidget *gap(int width, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setFixedWidth(width);
    return w;
}

} // namespace

CMainFrame::CMainFrame(EditorController *editor, DisplaySettings &display, QWidget *parent)
    : QMainWindow(parent), m_editor(editor), m_display(display)
{
    setObjectName(QStringLiteral("CMainFrame"));
    setAcceptDrops(true);
    // Low enough for a 1024 x 600 screen with its title bar and panel: the settings scroll.
    setMinimumSize(500, 480);

    m_pView = new CSequoraView(editor, display, this);
    setCentralWidget(m_pView);
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    createSettingsPanel();
    m_pView->setZoomControls(m_cboZoom);
    // The window's jobs, printed to a file as PDF/X too, take the profile the user chose; one
    // that cannot be used is said where it is chosen, in Export PDF.
    CDlgExportPdf::applyStoredProfile();

    connect(editor, &EditorController::modifiedChanged, this, &QWidget::setWindowModified);
    connect(editor, &EditorController::templateReset, this, [this] {
        setWindowModified(m_editor->isModified());
        UpdateCommandUI();
    });
    for (auto changed : {&EditorController::templateChanged, &EditorController::numberingChanged,
                         &EditorController::selectionChanged, &EditorController::clipboardChanged})
        connect(editor, changed, this, &CMainFrame::UpdateCommandUI);
    connect(editor, &EditorController::headsChanged, this, &CMainFrame::UpdateCommandUI);
    for (auto changed : {&EditorController::templateReset, &EditorController::templateChanged,
                         &EditorController::numberingChanged})
        connect(editor, changed, this, &CMainFrame::followDataFile);
    QUndoStack *undo = editor->undoStack();
    connect(undo, &QUndoStack::canUndoChanged, this, &CMainFrame::UpdateCommandUI);
    connect(undo, &QUndoStack::canRedoChanged, this, &CMainFrame::UpdateCommandUI);
    // Posted, as a choice in the units box always was: the fields follow once its handler is done.
    connect(&m_display, &DisplaySettings::unitsChanged, this, &CMainFrame::followUnits,
            Qt::QueuedConnection);
    connect(&m_display, &DisplaySettings::viewFlagsChanged, this, &CMainFrame::followViewFlags);

    m_cboZoom->setCurrentIndex(3); // 100%
    UpdateCommandUI();
    followDataFile();
}

CMainFrame::~CMainFrame()
{
    // QMainWindow's destructor closes a shown window, and its children signal as they hide (the
    // focus leaves a field, the view's scroll bars move); by then this object is a QMainWindow
    // only, and no handler of the frame's may run. The panel (ending its controller first) goes
    // while the frame is whole, and nothing else reaches the frame from here on.
    delete m_pDock;
    m_pDock = nullptr;
    m_pPanel = nullptr;
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
    for (QObject *sender :
         std::initializer_list<QObject *>{m_editor, m_editor->undoStack(), &m_display})
        QObject::disconnect(sender, nullptr, this, nullptr);
}

// An id that was never given to addCommand yields null. Callers here use the result unchecked, so
// a new command must be registered in createActions before a menu, the toolbar or UpdateCommandUI
// asks for it.
QAction *CMainFrame::action(int id) const
{
    return m_actions.value(id);
}

// Makes a command, files it under its id and gives it to the frame, which owns it. Without a tip,
// the tooltip is the menu text less its ampersand and dots: "Save &As..." becomes "Save As". A
// text with a tab in it needs a tip of its own, as the tab and what follows would stay.
QAction *CMainFrame::addCommand(int id, const QString &text, const QString &prompt,
                                const QString &tip, const QList<QKeySequence> &keys,
                                const QString &icon)
{
    auto *a = new QAction(text, this);
    a->setObjectName(QStringLiteral("command%1").arg(id));
    a->setData(id);
    a->setStatusTip(prompt);
    a->setToolTip(
        tip.isEmpty() ? QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("...")) : tip);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    if (!icon.isEmpty()) {
        // The file is remembered beside the action because the icon is a recoloured picture:
        // changeEvent needs the source to draw it again for another palette.
        m_iconFiles.insert(a, QStringLiteral(":/icons/%1.png").arg(icon));
        a->setIcon(PaletteIcon(m_iconFiles.value(a), palette()));
    }
    addAction(a); // shortcuts work with the menu bar hidden too
    m_actions.insert(id, a);
    return a;
}

void CMainFrame::createActions()
{
    addCommand(ID_FILE_NEW, tr("&New..."), tr("Create a new template"), tr("New"),
               {QKeySequence(Qt::CTRL | Qt::Key_N)}, "new");
    addCommand(ID_FILE_OPEN, tr("&Open..."), tr("Open an existing template"), tr("Open"),
               {QKeySequence(Qt::CTRL | Qt::Key_O)}, "open");
    addCommand(ID_FILE_SAVE, tr("&Save"), tr("Save the template"), tr("Save"),
               {QKeySequence(Qt::CTRL | Qt::Key_S)}, "save");
    addCommand(ID_FILE_SAVE_AS, tr("Save &As..."), tr("Save the template under a new name"), {},
               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    addCommand(ID_FILE_IMPORT_PDF, tr("&Import PDF..."), tr("Prompt to embed a PDF file"),
               tr("Import PDF"));
    addCommand(ID_FILE_DATA_FILE, tr("&Data File..."),
               tr("Choose the spreadsheet or CSV file whose rows go beside the numbers"),
               tr("Data File"));
    addCommand(ID_FILE_PRINT, tr("&Print..."), tr("Print the numbered job"), tr("Print"),
               {QKeySequence(Qt::CTRL | Qt::Key_P)}, "print");
    addCommand(ID_FILE_EXPORT_PDF, tr("&Export PDF..."),
               tr("Write the numbered job as a PDF file for a print shop"), tr("Export PDF"),
               {QKeySequence(Qt::CTRL | Qt::Key_E)});
    addCommand(ID_FILE_PRINT_PREVIEW, tr("Print Pre&view"), tr("Show the job sheet by sheet"));
    addCommand(ID_FILE_PRINT_HISTORY, tr("Print &History..."),
               tr("The register of the template's numbers: its jobs, reprints, voids and gaps"));
    addCommand(ID_FILE_NUMBER_PDF, tr("&Number PDF Files..."),
               tr("Number every page of existing PDF files with the template's heads"));
    addCommand(ID_APP_EXIT, tr("E&xit"), tr("Quit the program; prompts to save the template"), {},
               {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    addCommand(ID_EDIT_UNDO, tr("&Undo"), tr("Undo the last action"), tr("Undo"),
               {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)},
               "undo");
    addCommand(ID_EDIT_REDO, tr("&Redo"), tr("Redo the last action undone"), tr("Redo"),
               {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
               "redo");
    addCommand(ID_EDIT_ADD, tr("&Add"), tr("Add a numbering head"), tr("Add"),
               {QKeySequence(Qt::CTRL | Qt::Key_D)});
    addCommand(ID_EDIT_COPY, tr("&Copy"), tr("Copy the selection and put it on the Clipboard"),
               tr("Copy"),
               {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    addCommand(ID_EDIT_PASTE, tr("&Paste"), tr("Insert Clipboard contents"), tr("Paste"),
               {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    addCommand(ID_EDIT_DELETE, tr("&Delete"), tr("Delete the selected heads"), tr("Delete"),
               {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
    addCommand(ID_EDIT_ARRANGE_TICKETS, tr("Arrange &Tickets..."),
               tr("Lay out numbered tickets on each sheet"), tr("Arrange Tickets"));
    addCommand(ID_EDIT_FIND_NUMBER, tr("&Find Number..."),
               tr("Find the sheets that print a number, and show them in the preview"),
               tr("Find Number"), {QKeySequence(Qt::CTRL | Qt::Key_F)});
    addCommand(ID_EDIT_CLEAR_PDF, tr("C&lear PDF"), tr("Removes the PDF graphic from the template"),
               tr("Clear PDF"));
    addCommand(ID_EDIT_SELECT_ALL, tr("&Select All"), tr("Select the entire document"),
               tr("Select All"), {QKeySequence(Qt::CTRL | Qt::Key_A)});
    addCommand(ID_VIEW_TOOLBAR, tr("&Toolbar"), tr("Show or hide the toolbar"))->setCheckable(true);
    addCommand(ID_VIEW_STATUS_BAR, tr("&Status Bar"), tr("Show or hide the status bar"))
        ->setCheckable(true);
    addCommand(ID_VIEW_SETTINGS, tr("Settin&gs"), tr("Show Settings"), tr("Settings"), {},
               "settings")
        ->setCheckable(true);
    addCommand(ID_VIEW_HEAD_CAPTIONS, tr("Show &Header Captions"), tr("Show Header Captions"),
               tr("Show Header Captions"), {}, "captions")
        ->setCheckable(true);
    addCommand(ID_VIEW_FIELD_HELP, tr("Show &Field Help"),
               tr("Describe the field that has the focus"))
        ->setCheckable(true);
    addCommand(ID_VIEW_SET_ZOOM, tr("Set Zoom &Level"), tr("Enter a zoom level"), tr("Set Zoom"),
               {QKeySequence(Qt::CTRL | Qt::Key_L)});
    // The keypad's keys, and those of a keyboard without one (Ctrl+= is Ctrl++ unshifted); the
    // text after the tab is what the menu shows.
    addCommand(ID_VIEW_ZOOM_IN, tr("Zoom &In\tCtrl++"), tr("Zoom In"), tr("Zoom In"),
               {keypad(Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                QKeySequence(Qt::CTRL | Qt::Key_Equal)},
               "zoomin");
    addCommand(ID_VIEW_ZOOM_OUT, tr("Zoom &Out\tCtrl+-"), tr("Zoom Out"), tr("Zoom Out"),
               {keypad(Qt::Key_Minus), QKeySequence(Qt::CTRL | Qt::Key_Minus)}, "zoomout");
    addCommand(ID_NEXT_PANE, tr("Next Pane"), QString(), QString(), {QKeySequence(Qt::Key_F6)});
    addCommand(ID_PREV_PANE, tr("Previous Pane"), QString(), QString(),
               {QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    addCommand(ID_HELP_TOPICS, tr("&Help Topics"), tr("Open the user guide"), tr("Help Topics"),
               {QKeySequence(Qt::Key_F1)}, "help");
    addCommand(ID_APP_ABOUT, tr("&About Sequora Pro..."),
               tr("Show the program's version and maker"));
    for (int i = 0; i < 4; ++i) {
        QAction *a = addCommand(ID_FILE_MRU_FILE1 + i, QString(), tr("Open this template"));
        a->setVisible(false);
        connect(a, &QAction::triggered, this,
                [this, a] { emit recentFileChosen(a->data().toString()); });
        m_recentActions << a;
    }

    connect(action(ID_APP_EXIT), &QAction::triggered, this, &QWidget::close);
    connect(action(ID_VIEW_SETTINGS), &QAction::triggered, this, &CMainFrame::OnViewSettings);
    connect(action(ID_VIEW_FIELD_HELP), &QAction::triggered, this, &CMainFrame::OnViewFieldHelp);
    connect(action(ID_VIEW_HEAD_CAPTIONS), &QAction::triggered, this,
            &CMainFrame::OnViewHeadCaptions);
    EditorController *e = m_editor;
    connect(action(ID_EDIT_UNDO), &QAction::triggered, e, &EditorController::undo);
    connect(action(ID_EDIT_REDO), &QAction::triggered, e, &EditorController::redo);
    connect(action(ID_EDIT_COPY), &QAction::triggered, this, &CMainFrame::OnEditCopy);
    connect(action(ID_EDIT_ADD), &QAction::triggered, e, &EditorController::addHead);
    connect(action(ID_EDIT_DELETE), &QAction::triggered, e, &EditorController::deleteSelection);
    connect(action(ID_EDIT_ARRANGE_TICKETS), &QAction::triggered, this,
            &CMainFrame::OnEditArrangeTickets);
    connect(action(ID_EDIT_PASTE), &QAction::triggered, e, &EditorController::paste);
    connect(action(ID_EDIT_FIND_NUMBER), &QAction::triggered, this, &CMainFrame::OnEditFindNumber);
    connect(action(ID_EDIT_SELECT_ALL), &QAction::triggered, e, &EditorController::selectAll);
    connect(action(ID_EDIT_CLEAR_PDF), &QAction::triggered, e, &EditorController::clearPdf);
    connect(action(ID_NEXT_PANE), &QAction::triggered, this, &CMainFrame::OnSwitchPane);
    connect(action(ID_PREV_PANE), &QAction::triggered, this, &CMainFrame::OnSwitchPane);
    connect(action(ID_VIEW_ZOOM_IN), &QAction::triggered, m_pView, &CSequoraView::OnZoomIn);
    connect(action(ID_VIEW_ZOOM_OUT), &QAction::triggered, m_pView, &CSequoraView::OnZoomOut);
    connect(action(ID_VIEW_SET_ZOOM), &QAction::triggered, m_pView, &CSequoraView::OnSetZoomLevel);
    connect(action(ID_FILE_PRINT), &QAction::triggered, this, &CMainFrame::OnFilePrint);
    connect(action(ID_FILE_PRINT_HISTORY), &QAction::triggered, this,
            &CMainFrame::OnFilePrintHistory);
    connect(action(ID_FILE_PRINT_PREVIEW), &QAction::triggered, this,
            &CMainFrame::OnFilePrintPreview);
    connect(action(ID_FILE_EXPORT_PDF), &QAction::triggered, this, &CMainFrame::OnFileExportPdf);
    connect(action(ID_FILE_NUMBER_PDF), &QAction::triggered, this, [this] {
        CDlgNumberPdf dialog(m_editor->tmpl(), templatePath(), this);
        dialog.exec();
    });
    connect(action(ID_FILE_DATA_FILE), &QAction::triggered, this, &CMainFrame::OnFileDataFile);
}

void CMainFrame::createMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    file->addActions(
        {action(ID_FILE_NEW), action(ID_FILE_OPEN), action(ID_FILE_SAVE), action(ID_FILE_SAVE_AS)});
    file->addSeparator();
    file->addActions({action(ID_FILE_IMPORT_PDF), action(ID_FILE_DATA_FILE)});
    file->addSeparator();
    file->addActions({action(ID_FILE_PRINT), action(ID_FILE_EXPORT_PDF),
                      action(ID_FILE_PRINT_PREVIEW), action(ID_FILE_PRINT_HISTORY)});
    file->addAction(action(ID_FILE_NUMBER_PDF));
    file->addSeparator();
    file->addActions(m_recentActions);
    m_recentSeparator = file->addSeparator();
    m_recentSeparator->setVisible(false);
    file->addAction(action(ID_APP_EXIT));

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    edit->addActions({action(ID_EDIT_UNDO), action(ID_EDIT_REDO)});
    edit->addSeparator();
    edit->addActions({action(ID_EDIT_ADD), action(ID_EDIT_COPY), action(ID_EDIT_PASTE),
                      action(ID_EDIT_DELETE), action(ID_EDIT_ARRANGE_TICKETS)});
    edit->addSeparator();
    edit->addAction(action(ID_EDIT_FIND_NUMBER));
    edit->addSeparator();
    edit->addAction(action(ID_EDIT_CLEAR_PDF));
    edit->addSeparator();
    edit->addAction(action(ID_EDIT_SELECT_ALL));
    m_pView->setContextMenu(edit);

    QMenu *view = menuBar()->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("menuView"));
    view->addActions({action(ID_VIEW_TOOLBAR), action(ID_VIEW_STATUS_BAR)});
    view->addSeparator();
    view->addActions(
        {action(ID_VIEW_SETTINGS), action(ID_VIEW_HEAD_CAPTIONS), action(ID_VIEW_FIELD_HELP)});
    view->addSeparator();
    view->addActions({action(ID_VIEW_SET_ZOOM), action(ID_VIEW_ZOOM_IN), action(ID_VIEW_ZOOM_OUT)});

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    help->addAction(action(ID_HELP_TOPICS));
    help->addSeparator();
    help->addAction(action(ID_APP_ABOUT));
}

void CMainFrame::createToolBar()
{
    m_wndToolBar = addToolBar(tr("Toolbar"));
    m_wndToolBar->setObjectName(QStringLiteral("toolBar"));
    m_wndToolBar->setMovable(false);
    m_wndToolBar->setIconSize(QSize(16, 16));
    m_wndToolBar->addActions({action(ID_FILE_NEW), action(ID_FILE_OPEN), action(ID_FILE_SAVE)});
    m_wndToolBar->addSeparator();
    m_wndToolBar->addAction(action(ID_FILE_PRINT));
    m_wndToolBar->addSeparator();
    m_wndToolBar->addActions({action(ID_EDIT_UNDO), action(ID_EDIT_REDO)});
    m_wndToolBar->addSeparator();
    m_wndToolBar->addActions({action(ID_VIEW_SETTINGS), action(ID_VIEW_HEAD_CAPTIONS)});
    m_wndToolBar->addSeparator();
    m_wndToolBar->addActions({action(ID_VIEW_ZOOM_IN), action(ID_VIEW_ZOOM_OUT)});

    m_cboZoom = new QComboBox(m_wndToolBar);
    m_cboZoom->setObjectName(QStringLiteral("zoomCombo"));
    m_cboZoom->setEditable(true);
    // As wide as its longest level, and no narrower than it always was.
    m_cboZoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cboZoom->setMinimumWidth(65);
    m_cboZoom->setToolTip(tr("Set Zoom"));
    m_cboZoom->setStatusTip(tr("Enter a zoom level"));
    for (const ZoomLevel &z : g_zoomLevels)
        m_cboZoom->addItem(QString::fromLatin1(z.label), z.level);
    m_wndToolBar->addWidget(m_cboZoom);
    m_cboZoom->installEventFilter(this);
    m_wndToolBar->addWidget(gap(5, m_wndToolBar));

    m_cboUnits = new QComboBox(m_wndToolBar);
    m_cboUnits->setObjectName(QStringLiteral("unitsCombo"));
    // Its whole text, in whatever language: the box is sized from its items.
    m_cboUnits->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cboUnits->setToolTip(tr("Display Units"));
    m_cboUnits->setStatusTip(tr("Choose units to display paper size and offset position"));
    m_cboUnits->addItem(tr("English - inches"), std::uint32_t(DisplayUnits::Inches));
    m_cboUnits->addItem(tr("Metric - millimeters"), std::uint32_t(DisplayUnits::Millimeters));
    m_cboUnits->setCurrentIndex(m_cboUnits->findData(std::uint32_t(m_display.units())));
    connect(m_cboUnits, &QComboBox::activated, this, [this](int i) {
        if (const auto units = DisplayUnitsFromValue(m_cboUnits->itemData(i).toUInt()))
            m_display.setUnits(*units);
    });
    m_wndToolBar->addWidget(m_cboUnits);
    m_wndToolBar->addWidget(gap(7, m_wndToolBar));
    m_wndToolBar->addAction(action(ID_HELP_TOPICS));

    QAction *toggle = action(ID_VIEW_TOOLBAR);
    toggle->setChecked(true);
    connect(toggle, &QAction::toggled, m_wndToolBar, &QToolBar::setVisible);
}

void CMainFrame::createStatusBar()
{
    // Fixed widths, so that the panes stand still as the page changes, wide enough for the
    // longest text they show (in any language).
    const QFontMetrics metrics(statusBar()->font());
    const int margin = metrics.horizontalAdvance(QLatin1Char('M'));
    m_paneSize = new QLabel(tr("Page Size"), this);
    m_paneSize->setObjectName(QStringLiteral("paneSize"));
    // Measured with sizeText itself, so the translated pattern is counted too: the pane fits "W
    // 9999.99 x H 9999.99" and one M to spare, and is never narrower than 125 pixels.
    m_paneSize->setFixedWidth(std::max(
        125,
        metrics.horizontalAdvance(sizeText(QStringLiteral("9999.99"), QStringLiteral("9999.99"))) +
            margin));
    m_paneOrientation = new QLabel(tr("Portrait"), this);
    m_paneOrientation->setObjectName(QStringLiteral("paneOrientation"));
    m_paneOrientation->setFixedWidth(
        std::max({65, metrics.horizontalAdvance(tr("Portrait")) + margin,
                  metrics.horizontalAdvance(tr("Landscape")) + margin}));
    // The one pane that comes and goes, so it has no fixed width. UpdateCommandUI shows it while
    // the template has a PDF that is not to be printed.
    m_paneNumbersOnly = new QLabel(tr("Background not printed"), this);
    m_paneNumbersOnly->setObjectName(QStringLiteral("paneNumbersOnly"));
    m_paneNumbersOnly->setVisible(false);
    statusBar()->addPermanentWidget(m_paneNumbersOnly);
    statusBar()->addPermanentWidget(m_paneSize);
    statusBar()->addPermanentWidget(m_paneOrientation);
    // The message pane says "Ready" whenever no prompt is shown.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString &message) {
        if (message.isEmpty())
            statusBar()->showMessage(tr("Ready"));
    });
    statusBar()->showMessage(tr("Ready"));
    QAction *toggle = action(ID_VIEW_STATUS_BAR);
    toggle->setChecked(true);
    connect(toggle, &QAction::toggled, statusBar(), &QStatusBar::setVisible);
}

void CMainFrame::createSettingsPanel()
{
    m_pDock = new QDockWidget(tr("Settings"), this);
    m_pDock->setObjectName(QStringLiteral("settingsDock"));
    m_pDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_pDock->setAllowedAreas(Qt::LeftDockWidgetArea);
    m_pDock->setTitleBarWidget(new QWidget(m_pDock));
    // The panel scrolls in a window lower than itself, and brings the field with the focus into
    // view (a mnemonic may reach one below the fold).
    auto *scroll = new QScrollArea(m_pDock);
    scroll->setObjectName(QStringLiteral("settingsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click on its scroll bar leaves the focus in the field it was in (and the panel's
    // Alt+letters working).
    scroll->setFocusPolicy(Qt::NoFocus);
    m_pPanel = new CLeftDialogBar(scroll);
    scroll->setWidget(m_pPanel);
    scroll->setMinimumWidth(m_pPanel->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
    connect(qApp, &QApplication::focusChanged, scroll, [this, scroll](QWidget *, QWidget *now) {
        if (now && m_pPanel->isAncestorOf(now))
            scroll->ensureWidgetVisible(now, 0, 8);
    });
    m_pDock->setWidget(scroll);
    addDockWidget(Qt::LeftDockWidgetArea, m_pDock);
    m_pPanel->InitFields();
    m_pPanel->setEditor(m_editor, m_display);
    m_pDock->setVisible(m_display.shows(VIEW_SETTINGS_PANEL));
}

// The paper size in the display units, with two decimals for inches and one for millimeters. At
// 1440 twips to the inch, 12240 by 15840 twips reads "W 8.50 x H 11.00" in inches and "W 215.9 x H
// 279.4" in millimeters.
QString CMainFrame::paneSizeText() const
{
    const DisplayUnits units = m_display.units();
    const float w = TwipsToUnits(units, m_editor->tmpl().paper.cx);
    const float h = TwipsToUnits(units, m_editor->tmpl().paper.cy);
    const int decimals = units == DisplayUnits::Inches ? 2 : 1;
    return sizeText(QString::number(w, 'f', decimals), QString::number(h, 'f', decimals));
}

// Used for the real size and for measuring the pane in createStatusBar, so a change of wording
// changes both. The two values are filled in together, so neither can be taken for a placeholder
// of the other.
QString CMainFrame::sizeText(const QString &width, const QString &height)
{
    return tr("W %1 x H %2").arg(width, height);
}

QString CMainFrame::paneOrientationText() const
{
    return m_editor->tmpl().orientation == Orientation::Portrait ? tr("Portrait") : tr("Landscape");
}

void CMainFrame::UpdateCommandUI()
{
    m_paneSize->setText(paneSizeText());
    m_paneOrientation->setText(paneOrientationText());
    m_paneNumbersOnly->setVisible(m_editor->tmpl().hasPdf() && !m_editor->tmpl().printBackground);
    action(ID_VIEW_SETTINGS)->setChecked(m_display.shows(VIEW_SETTINGS_PANEL));
    action(ID_VIEW_HEAD_CAPTIONS)->setChecked(m_display.shows(VIEW_HEAD_CAPTIONS));
    action(ID_VIEW_FIELD_HELP)->setChecked(m_display.shows(VIEW_FIELD_HELP));
    action(ID_EDIT_UNDO)->setEnabled(m_editor->undoStack()->canUndo());
    action(ID_EDIT_REDO)->setEnabled(m_editor->undoStack()->canRedo());
    action(ID_EDIT_COPY)->setEnabled(!m_editor->selection().isEmpty());
    action(ID_EDIT_PASTE)->setEnabled(!m_editor->clipboardEmpty());
    // Also for a stored PDF that cannot be shown: this is how it leaves the template.
    action(ID_EDIT_CLEAR_PDF)->setEnabled(m_editor->tmpl().hasPdf());
    action(ID_EDIT_DELETE)->setEnabled(m_editor->canDeleteSelection());
}

// Spreads the list over the four places: later files are left out, and places without a file are
// hidden. The first file gets the text "&1 " and its bare name, which makes 1 its mnemonic, while
// the data and the status tip hold the whole path.
void CMainFrame::setRecentFiles(const QStringList &files)
{
    for (int i = 0; i < m_recentActions.size(); ++i) {
        QAction *a = m_recentActions[i];
        a->setVisible(i < files.size());
        if (i < files.size()) {
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
            a->setData(files[i]);
            a->setStatusTip(files[i]);
        }
    }
    if (m_recentSeparator)
        m_recentSeparator->setVisible(!files.isEmpty());
}

// Only the flag is changed. The display settings answer with viewFlagsChanged, and followViewFlags
// then shows or hides the dock, so a change made elsewhere takes the same path.
void CMainFrame::OnViewSettings()
{
    m_display.toggleView(VIEW_SETTINGS_PANEL);
}

void CMainFrame::OnViewHeadCaptions()
{
    m_display.toggleView(VIEW_HEAD_CAPTIONS);
}

void CMainFrame::OnViewFieldHelp()
{
    m_display.toggleView(VIEW_FIELD_HELP);
}

void CMainFrame::followUnits()
{
    m_cboUnits->setCurrentIndex(m_cboUnits->findData(std::uint32_t(m_display.units())));
    UpdateCommandUI();
}

void CMainFrame::followViewFlags(std::uint32_t changed)
{
    if (changed & VIEW_SETTINGS_PANEL)
        m_pDock->setVisible(m_display.shows(VIEW_SETTINGS_PANEL));
    UpdateCommandUI();
}

void CMainFrame::OnEditCopy()
{
    // Heads are copied only from where they are chosen; in a text field Ctrl+C is the field's.
    QWidget *focus = QApplication::focusWidget();
    if (focus == m_pView || focus == m_pPanel->headList())
        m_editor->copySelection();
}

// Goes to the panel only from the view, or a widget inside it, and only while the dock is visible.
// From anywhere else, such as the zoom box or the panel itself, or with the panel hidden, the
// focus goes to the view.
void CMainFrame::OnSwitchPane()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == m_pView || m_pView->isAncestorOf(focus)) && m_pDock->isVisible())
        m_pPanel->FocusLastField();
    else
        m_pView->setFocus(Qt::OtherFocusReason);
}

bool CMainFrame::jobHasSheets()
{
    QString problem;
    // Rows the window could not open: the job says why, as it would when it ran.
    if (m_editor->tmpl().data && !m_editor->tmpl().rows.source) {
        JobRequest job;
        job.doc = m_editor->tmpl();
        job.templatePath = templatePath();
        problem = PrepareJobData(job);
        // Readable by now: the editor takes its rows again.
        if (problem.isEmpty()) {
            m_rowsPath.clear();
            followDataFile();
        }
    }
    if (problem.isEmpty())
        problem = Preflight(m_editor->tmpl()).blocking();
    if (problem.isEmpty())
        return true;
    QMessageBox::information(this, QApplication::applicationName(), problem, QMessageBox::Ok);
    return false;
}

// Asks about numbers that would print twice until there are none, or the user goes on or cancels.
// The text passed in names the way on, which differs for printing and the preview.
bool CMainFrame::duplicatesAccepted(const QString &goOnText)
{
    for (;;) {
        switch (AskAboutDuplicates(this, m_editor->tmpl(), goOnText)) {
        case DuplicateAnswer::NoDuplicates:
        case DuplicateAnswer::GoOn:
            return true;
        case DuplicateAnswer::Cancel:
            return false;
        case DuplicateAnswer::Renumber:
            // One undo step; then the check once more, as other heads may still meet.
            if (!m_editor->renumberTickets())
                return false;
            // Leaves the switch, not the loop: the template is read again and the question is put
            // afresh if duplicates remain.
            break;
        }
    }
}

// The order spares needless questions: an empty job is explained first, a missing printer ends it
// silently, and duplicates are asked about only when the job could go ahead.
void CMainFrame::OnFilePrint()
{
    if (jobHasSheets() && m_printer && duplicatesAccepted(tr("&Print Anyway")))
        printJob();
}

void CMainFrame::printJob(std::optional<SheetSelection> sheets, bool reprint,
                          const std::optional<Template> &renumbered)
{
    // The job's title on the printer's queue and in a PDF, and the name Qt's dialog proposes for
    // printing to a file.
    m_printer->setDocName(templatePath().isEmpty() ? tr("Untitled")
                                                   : QFileInfo(templatePath()).completeBaseName());
    // A file printed to before, for another template: this template's name in its place.
    if (const QFileInfo before(m_printer->outputFileName());
        !before.fileName().isEmpty() && before.completeBaseName() != m_printer->docName())
        m_printer->setOutputFileName(QDir(StartFolder(templatePath()))
                                         .filePath(m_printer->docName() + QStringLiteral(".pdf")));
    JobOutcome outcome;
    PrintTemplate(
        this, renumbered ? *renumbered : m_editor->tmpl(), *m_printer, true, BackgroundAsInPdf,
        [this](bool print) { m_editor->setPrintBackground(print); }, &outcome,
        StartFolder(templatePath()), templatePath(), CDlgRegisterLocation::currentLocation(),
        sheets, reprint);
    reportJob(outcome, !m_printer->outputFileName().isEmpty());
}

void CMainFrame::OnFileExportPdf()
{
    if (!jobHasSheets() || !duplicatesAccepted(tr("&Export Anyway")))
        return;
    const QString name =
        templatePath().isEmpty() ? tr("Untitled") : QFileInfo(templatePath()).completeBaseName();
    // The file exported to before from this template, else one named for it beside it.
    if (m_exportFile.isEmpty() || m_exportTemplate != templatePath())
        m_exportFile = QDir(StartFolder(templatePath())).filePath(name + QStringLiteral(".pdf"));
    JobRequest request;
    request.doc = m_editor->tmpl();
    request.templatePath = templatePath();
    request.title = name;
    request.registerAt = CDlgRegisterLocation::currentLocation();
    // The data file read as the job reads it, before anything is asked.
    if (const QString problem = PrepareJobData(request); !problem.isEmpty()) {
        QMessageBox::warning(this, QApplication::applicationName(), problem, QMessageBox::Ok);
        return;
    }
    CDlgExportPdf dialog(request.doc, m_display.units(), m_exportFile, this);
    const int answer = dialog.exec();
    // An output profile chosen there holds also when the export is cancelled: the inks' look on
    // the page follows it now, not at the next edit.
    m_pView->viewport()->update();
    if (answer != QDialog::Accepted)
        return;
    // The template keeps how its PDF goes to a press, for the next export and the command line.
    m_editor->endRun();
    m_editor->setExportSettings(dialog.output(), dialog.printBackground());
    m_editor->endRun();
    dialog.applyTo(request);
    m_exportFile = request.file;
    m_exportTemplate = templatePath();
    reportJob(RunJob(this, std::move(request)), true);
}

void CMainFrame::reportJob(const JobOutcome &outcome, bool toFile)
{
    // A file from before the register takes the series the register found it by, and is
    // modified: saved, it keeps the id, so that moved or renamed it still goes on with its
    // numbers rather than start them again.
    if (m_editor->tmpl().seriesId.isEmpty() && !outcome.series.id.isEmpty())
        m_editor->setSeries(outcome.series.id, outcome.series.name, true);
    // The job stands; its record waits in the journal and is written once the register is back.
    if (!outcome.registerError.isEmpty()) {
        statusBar()->showMessage(
            tr("The number register could not be written: %1").arg(outcome.registerError));
        return;
    }
    if (outcome.delivered.isEmpty())
        return;
    // What went where, once the progress box is gone.
    const qint64 count = outcome.sheets().count();
    const QString sheetsText =
        count == 1 ? tr("1 sheet") : tr("%1 sheets").arg(QLocale().toString(count));
    const QString destination = outcome.delivered.first().destination;
    QString said = toFile
                       ? tr("%1 written to %2").arg(sheetsText, QFileInfo(destination).fileName())
                       : tr("%1 sent to %2").arg(sheetsText, destination);
    // Numbers the template does not show: what the register made of the job is said.
    if (outcome.reprint)
        said = tr("%1: a reprint of numbers %2").arg(said, NumberRunsText(outcome.numbers, 8));
    else if (outcome.renumbered)
        said = tr("%1: numbers %2").arg(said, NumberRunsText(outcome.numbers, 8));
    statusBar()->showMessage(said);
}

void CMainFrame::OnFilePrintHistory()
{
    CDlgRegister dialog(m_editor->tmpl(), templatePath(), this);
    dialog.exec();
    // Picked or renamed: the file keeps its series, so the template is modified.
    if (const std::optional<SeriesInfo> &series = dialog.series())
        m_editor->setSeries(series->id, series->name, true);
    if (dialog.outcome() == CDlgRegister::Outcome::Reprint) {
        if (m_printer && duplicatesAccepted(tr("&Print Anyway")))
            printJob(dialog.reprintSheets(), true, dialog.reprintTemplate());
        return;
    }
    if (dialog.outcome() != CDlgRegister::Outcome::ContinueNumbering)
        return;
    if (!Bounds::startNumber.holds(dialog.nextNumber())) {
        QMessageBox::information(this, QApplication::applicationName(),
                                 tr("The next number, %1, is past what Start Number can hold (%2).")
                                     .arg(dialog.nextNumber())
                                     .arg(Bounds::startNumber.highest),
                                 QMessageBox::Ok);
        return;
    }
    // A step of its own, which the panel shows as it shows an undo.
    m_editor->endRun();
    m_editor->setNumber(EditorController::Run::StartNumber, std::int32_t(dialog.nextNumber()));
    m_editor->endRun();
}

// The folder file dialogs and printed files start from: the template's own, else Documents, else
// the home folder. Only the template's folder has to exist, not its file, so a template on a drive
// since removed falls back to Documents.
QString StartFolder(const QString &templatePath)
{
    if (!templatePath.isEmpty()) {
        const QFileInfo saved(templatePath);
        if (saved.dir().exists())
            return saved.absolutePath();
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform may name a Documents folder that does not exist, hence the test for a
    // directory.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void CMainFrame::OnEditArrangeTickets()
{
    // Arranged before, the layout is shown as kept and made anew from its first ticket.
    const Template first = FirstTicket(m_editor->tmpl());
    CDlgArrangeTickets dialog(first, m_display.units(), StoredTickets(m_editor->tmpl()), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_editor->applyTickets(dialog.ticketLayout(), dialog.plan());
}

void CMainFrame::OnFileDataFile()
{
    const Template &doc = m_editor->tmpl();
    CDlgDataFile dialog(doc.data ? DataFilePath(doc, templatePath()) : QString(),
                        doc.data ? doc.data->sheet : QString(), StartFolder(templatePath()), this);
    const int result = dialog.exec();
    QString problem;
    m_editor->endRun();
    if (result == CDlgDataFile::Removed) {
        problem = m_editor->setDataFile(std::nullopt, 0);
    } else if (result == QDialog::Accepted) {
        const DataFile data{dialog.path(), dialog.sheet(), dialog.columns()};
        const qint64 rows = dialog.rowCount();
        // The file as the dialog read it: the editor shows it without reading it again.
        m_rows = dialog.takeSource();
        m_rowsPath = data.file;
        m_rowsSheet = data.sheet;
        problem = m_editor->setDataFile(data, rows);
    } else {
        return;
    }
    m_editor->endRun();
    if (!problem.isEmpty())
        QMessageBox::information(this, QApplication::applicationName(), problem, QMessageBox::Ok);
    followDataFile();
}

void CMainFrame::followDataFile()
{
    const Template &doc = m_editor->tmpl();
    if (!doc.data) {
        m_rows.reset();
        m_rowsPath.clear();
        m_rowsSheet.clear();
        if (doc.rows.source)
            m_editor->setRows({});
        return;
    }
    const QString path = DataFilePath(doc, templatePath());
    if (path != m_rowsPath || doc.data->sheet != m_rowsSheet) {
        m_rowsPath = path;
        m_rowsSheet = doc.data->sheet;
        QString error;
        m_rows = DataSource::open(path, doc.data->sheet, &error);
        // Said where it does not stop the work at hand; a job from it says it again, and stops.
        if (!m_rows)
            statusBar()->showMessage(tr("The data file %1 cannot be read: %2")
                                         .arg(QDir::toNativeSeparators(path), error));
    }
    const JobRows rows{m_rows, 0, m_rows ? m_rows->rowCount() : 0};
    if (!(doc.rows == rows))
        m_editor->setRows(rows);
}

void CMainFrame::OnFilePrintPreview()
{
    showPreview(1);
}

// Sheets count from 1; a result of zero or less opens no preview.
void CMainFrame::OnEditFindNumber()
{
    CDlgFindNumber dialog(m_editor->tmpl(), this);
    if (dialog.exec() == QDialog::Accepted && dialog.sheet() > 0)
        showPreview(dialog.sheet());
}

void CMainFrame::showPreview(qint64 sheet)
{
    if (!jobHasSheets() || !m_printer || !duplicatesAccepted(tr("&Preview Anyway")))
        return;
    // The job as it will print: its data file read as the job reads it.
    JobRequest job;
    job.doc = m_editor->tmpl().forPrinting();
    job.templatePath = templatePath();
    if (const QString problem = PrepareJobData(job); !problem.isEmpty()) {
        QMessageBox::information(this, QApplication::applicationName(), problem, QMessageBox::Ok);
        return;
    }
    // The sheets as they will print: on the template's paper, as the print dialog proposes.
    ApplyPaperToPrinter(job.doc, *m_printer);
    CPrintPreview preview(job.doc, GeometryOf(m_printer->pageLayout(), m_printer->resolution()),
                          this);
    preview.setCurrentSheet(sheet);
    preview.setWindowState(Qt::WindowMaximized);
    // The duplicates were accepted for this job already: printing from the preview asks no more.
    if (preview.exec() == CPrintPreview::PrintRequested)
        printJob();
}

void CMainFrame::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The pictures' dark ink would vanish on a dark theme: they are drawn again in its colours.
    if (event->type() == QEvent::PaletteChange)
        for (auto it = m_iconFiles.cbegin(); it != m_iconFiles.cend(); ++it)
            it.key()->setIcon(PaletteIcon(it.value(), palette()));
}

bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    // On X11 the zoom's edit box takes Ctrl+E as End (End itself still is); here it is Export
    // PDF, as in the panel's fields. Left unaccepted, the window's command takes the key.
    if (watched == m_cboZoom && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->keyCombination() ==
            QKeyCombination(Qt::ControlModifier, Qt::Key_E))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// The guard, if one is set, can refuse and keep the window open. The Exit command calls close and
// so comes through here too.
void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (m_closeGuard && !m_closeGuard()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Takes anything that carries URLs; which of them are files is sorted out in dropEvent.
void CMainFrame::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent *event)
{
    QStringList files;
    // Links that are not local files are passed over, so dropping only a web address does nothing.
    // The rest are sent in one signal, in the order they were dropped.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    if (!files.isEmpty()) {
        event->acceptProposedAction();
        emit filesDropped(files);
    }
}
