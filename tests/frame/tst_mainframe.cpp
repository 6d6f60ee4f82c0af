/*
 * Drives the main window the way a user would: commands are triggered by id, or real key, mouse
 * and focus events are sent, and the resulting menus, panes, dialogs, PDF files and number
 * register entries are compared with what is expected. The editor and the display settings are
 * created before the frame that is given them both, so they outlive it. A command that opens a
 * modal dialog does not return until the dialog is gone, so its answer is armed beforehand, by a
 * timer or a ModalAnswers object. Rows from a _data function are read back by QFETCH under the
 * same column names, one run for each row.
 */
#include "color/colorprofiles.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "frame/commandids.h"
#include "frame/leftdialogbar.h"
#include "frame/mainframe.h"
#include "messagebox.h"
#include "register/numberregister.h"
#include "register/numberruns.h"
#include "render/displaysettings.h"
#include "testenv.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QWindow>
#include <memory>

namespace {

// Lists the menu from top to bottom with a separator as "-". Texts keep their "&" and any tab, and
// hidden actions are listed too, because QMenu::actions() does not filter them.
QStringList menuItems(QMenu *menu)
{
    QStringList items;
    for (QAction *a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return items;
}

// The style options Qt draws a menu item and a combo box from. Their initStyleOption is protected:
// reached through a pointer to the member, not by casting the widget to a class it is not.
struct MenuProbe : QMenu
{
    // The member is inherited, so the pointer has the type of a QMenu member and can be applied to
    // any QMenu. Naming it through MenuProbe is what satisfies the access check for a protected
    // function.
    static void optionOf(const QMenu *menu, QStyleOptionMenuItem *option, const QAction *action)
    {
        (menu->*&MenuProbe::initStyleOption)(option, action);
    }
};

struct ComboProbe : QComboBox
{
    static void optionOf(const QComboBox *box, QStyleOptionComboBox *option)
    {
        (box->*&ComboProbe::initStyleOption)(option);
    }
};

// Returns what is drawn in the shortcut column for the action: the part of the style option's text
// after the first tab. Qt appends the first shortcut there unless the action's own text already
// has a tab, as in "Zoom &In\tCtrl++". An action found in no menu gives an empty string.
QString shownShortcut(const CMainFrame &frame, QAction *action)
{
    for (QMenu *menu : frame.menuBar()->findChildren<QMenu *>()) {
        if (!menu->actions().contains(action))
            continue;
        QStyleOptionMenuItem option;
        MenuProbe::optionOf(menu, &option, action);
        // Section 1 runs from the first tab to the end of the text, so "Zoom &In\tCtrl++" gives
        // "Ctrl++", and a text without a tab gives an empty string.
        return option.text.section(QLatin1Char('\t'), 1);
    }
    return {};
}

} // namespace

// Qt Test runs the private slots in the order they are declared, in one process. QSettings and the
// output colour profile outlive a single test, so a test that changes either must put it back
// before it ends.
class TestMainFrame : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the other slots. A QSettings object built without arguments takes its place from
    // the application's names, so they have to be set before any test touches the settings.
    void initTestCase() { setTestApplicationNames(); }
    void menus();
    void accelerators_data();
    void accelerators();
    void toolbarOrder();
    void toolbarBoxesShowTheirWholeText_data();
    void toolbarBoxesShowTheirWholeText();
    void statusPanes_data();
    void statusPanes();
    void minimumSize();
    void panelFollowsTheViewFlags_data();
    void panelFollowsTheViewFlags();
    void windowsKeepTheirOwnSettings();
    void switchPane();
    void readyWithoutPrompt();
    void emptyJobSaysWhy_data();
    void emptyJobSaysWhy();
    void duplicatesWarnBeforePrinting_data();
    void duplicatesWarnBeforePrinting();
    void redoInTheContextMenu();
    void redoOnlyWithSomethingToRedo_data();
    void redoOnlyWithSomethingToRedo();
    void destroyedWhileShown_data();
    void destroyedWhileShown();
    void statusSaysWhatWentWhere();
    void overlapAsksWhatToDo_data();
    void overlapAsksWhatToDo();
    void unreachableRegisterIsSaid();
    void exportWritesAndRecords();
    void exportProfileShownOnThePage();
    void exportKeyFromAField_data();
    void exportKeyFromAField();
};

// Compares whole lists, so an item added, renamed or moved in a menu fails here until the list is
// changed with it.
void TestMainFrame::menus()
{
    EditorController editor;
    editor.reset(newTemplate());
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    const QList<QMenu *> menus =
        frame.menuBar()->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    QStringList titles;
    for (QAction *a : frame.menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Help"}));
    // Menus are looked up by object name, not by title, so a changed title shows up in the titles
    // comparison alone.
    auto menu = [&](const char *name) {
        return frame.menuBar()->findChild<QMenu *>(QLatin1String(name));
    };
    // The four empty texts near the end, at indexes 14 to 17, are the places for recent files.
    // They are in the menu from the start and have no text until a file is set.
    QCOMPARE(menuItems(menu("menuFile")), QStringList({"&New...",
                                                       "&Open...",
                                                       "&Save",
                                                       "Save &As...",
                                                       "-",
                                                       "&Import PDF...",
                                                       "&Data File...",
                                                       "-",
                                                       "&Print...",
                                                       "&Export PDF...",
                                                       "Print Pre&view",
                                                       "Print &History...",
                                                       "&Number PDF Files...",
                                                       "-",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "-",
                                                       "E&xit"}));
    QCOMPARE(menuItems(menu("menuEdit")),
             QStringList({"&Undo", "&Redo", "-", "&Add", "&Copy", "&Paste", "&Delete",
                          "Arrange &Tickets...", "-", "&Find Number...", "-", "C&lear PDF", "-",
                          "&Select All"}));
    QCOMPARE(menuItems(menu("menuView")),
             QStringList({"&Toolbar", "&Status Bar", "-", "Settin&gs", "Show &Header Captions",
                          "Show &Field Help", "-", "Set Zoom &Level", "Zoom &In\tCtrl++",
                          "Zoom &Out\tCtrl+-"}));
    QCOMPARE(menuItems(menu("menuHelp")),
             QStringList({"&Help Topics", "-", "&About Sequora Pro..."}));

    // Nothing selected yet: Delete is greyed; Import PDF is there with the PDF library.
    QVERIFY(!frame.action(ID_EDIT_DELETE)->isEnabled());
    QVERIFY(frame.action(ID_FILE_IMPORT_PDF)->isEnabled());
    QVERIFY(frame.action(ID_FILE_PRINT)->isEnabled());

    frame.setRecentFiles({"/t/a.sqt", "/t/b.sqt"});
    // Two files fill indexes 14 and 15. The text is a digit as the access key and the file name
    // without its folder: "/t/a.sqt" becomes "&1 a.sqt".
    QCOMPARE(menuItems(menu("menuFile")).mid(14, 2), QStringList({"&1 a.sqt", "&2 b.sqt"}));
    // Export's letter is its own in the File menu.
    QCOMPARE(menuItems(menu("menuFile")).filter(QRegularExpression("&[Ee]")),
             QStringList{"&Export PDF..."});
    QVERIFY(frame.action(ID_FILE_MRU_FILE1)->isVisible());
    // The ids of the recent files follow one another, so adding 2 gives the third place. With two
    // files set it has nothing to show and must be hidden, although it is still among the menu's
    // actions.
    QVERIFY(!frame.action(ID_FILE_MRU_FILE1 + 2)->isVisible());
}

// The order within "keys" counts: the first sequence is the action's main shortcut, which a menu
// shows unless the item's text brings its own.
void TestMainFrame::accelerators_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("keys");  // as Qt names them
    QTest::addColumn<QString>("shown"); // as the menu shows them
    QTest::newRow("New") << int(ID_FILE_NEW) << "Ctrl+N"
                         << "Ctrl+N";
    QTest::newRow("Open") << int(ID_FILE_OPEN) << "Ctrl+O"
                          << "Ctrl+O";
    QTest::newRow("Save") << int(ID_FILE_SAVE) << "Ctrl+S"
                          << "Ctrl+S";
    QTest::newRow("Print") << int(ID_FILE_PRINT) << "Ctrl+P"
                           << "Ctrl+P";
    QTest::newRow("Export PDF") << int(ID_FILE_EXPORT_PDF) << "Ctrl+E"
                                << "Ctrl+E";
    QTest::newRow("Undo") << int(ID_EDIT_UNDO) << "Ctrl+Z, Alt+Backspace"
                          << "Ctrl+Z";
    QTest::newRow("Redo") << int(ID_EDIT_REDO) << "Ctrl+Y, Ctrl+Shift+Z"
                          << "Ctrl+Y";
    QTest::newRow("Add") << int(ID_EDIT_ADD) << "Ctrl+D"
                         << "Ctrl+D";
    QTest::newRow("Copy") << int(ID_EDIT_COPY) << "Ctrl+C, Ctrl+Ins"
                          << "Ctrl+C";
    QTest::newRow("Paste") << int(ID_EDIT_PASTE) << "Ctrl+V, Shift+Ins"
                           << "Ctrl+V";
    QTest::newRow("Delete") << int(ID_EDIT_DELETE) << "Ctrl+Del"
                            << "Ctrl+Del";
    QTest::newRow("Select All") << int(ID_EDIT_SELECT_ALL) << "Ctrl+A"
                                << "Ctrl+A";
    QTest::newRow("Set Zoom") << int(ID_VIEW_SET_ZOOM) << "Ctrl+L"
                              << "Ctrl+L";
    // The keypad's plus comes first in the list, yet the menu has to show "Ctrl++". That works
    // because the item's text carries its own tab and shortcut, which Qt leaves alone.
    QTest::newRow("Zoom In") << int(ID_VIEW_ZOOM_IN) << "Ctrl+Num++, Ctrl++, Ctrl+="
                             << "Ctrl++";
    QTest::newRow("Zoom Out") << int(ID_VIEW_ZOOM_OUT) << "Ctrl+Num+-, Ctrl+-"
                              << "Ctrl+-";
    QTest::newRow("Save As") << int(ID_FILE_SAVE_AS) << "Ctrl+Shift+S"
                             << "Ctrl+Shift+S";
    QTest::newRow("Quit") << int(ID_APP_EXIT) << "Ctrl+Q"
                          << "Ctrl+Q";
    QTest::newRow("Help") << int(ID_HELP_TOPICS) << "F1"
                          << "F1";
    // The two pane commands are in none of the menus, so there is no shortcut text to find and
    // "shown" is empty.
    QTest::newRow("F6") << int(ID_NEXT_PANE) << "F6"
                        << "";
    QTest::newRow("Shift+F6") << int(ID_PREV_PANE) << "Shift+F6"
                              << "";
}

// Checks two separate things: the key sequences the action answers to, and the one text the menu
// draws for it. Undo, for example, answers to Ctrl+Z and Alt+Backspace, while the menu shows
// Ctrl+Z alone.
void TestMainFrame::accelerators()
{
    QFETCH(int, id);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    QStringList got;
    // Without an argument, toString() gives the portable form of the keys, so the expected texts
    // do not depend on the platform's own key names.
    for (const QKeySequence &k : frame.action(id)->shortcuts())
        got << k.toString();
    QCOMPARE(got.join(", "), keys);
    QCOMPARE(shownShortcut(frame, frame.action(id)), shown);
}

// Whenever no prompt is shown, the message pane says "Ready".
void TestMainFrame::readyWithoutPrompt()
{
    EditorController editor;
    editor.reset(newTemplate());
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    QCOMPARE(frame.statusBar()->currentMessage(), QStringLiteral("Ready"));
    // Qt sends this event when the pointer comes to rest on an action with a status tip. Sending
    // it directly needs no menu open and no mouse.
    QStatusTipEvent prompt(QStringLiteral("Open an existing template"));
    QApplication::sendEvent(&frame, &prompt);
    QCOMPARE(frame.statusBar()->currentMessage(), QStringLiteral("Open an existing template"));
    // An empty tip is how Qt says that the pointer has left the action. The frame must answer with
    // "Ready", not with a blank pane. The braces matter: with parentheses the line would declare a
    // function.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(&frame, &none);
    QCOMPARE(frame.statusBar()->currentMessage(), QStringLiteral("Ready"));
}

// A job of no sheets can still be asked for; the answer says why nothing prints.
void TestMainFrame::emptyJobSaysWhy_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("Print") << int(ID_FILE_PRINT);
    QTest::newRow("Print Preview") << int(ID_FILE_PRINT_PREVIEW);
}

// The command has to stay enabled for a job without sheets, since a greyed item could not explain
// itself. Triggering it must then bring up the message, with both counts named.
void TestMainFrame::emptyJobSaysWhy()
{
    QFETCH(int, id);
    Template t = newTemplate();
    // Both counts have to be 0 here, as the expected message gives the two together as the reason
    // for an empty job.
    t.copies = 0;
    t.skip = 0;
    EditorController editor;
    editor.reset(t);
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    // Brings the enabled state of the commands up to date at once, so the next check does not
    // depend on when the frame would do it by itself.
    frame.UpdateCommandUI();
    QVERIFY(frame.action(id)->isEnabled());
    QString text;
    // Armed before the trigger, because the message box holds up trigger() until it is answered.
    answerNextMessage(&text);
    frame.action(id)->trigger();
    QCOMPARE(text, QStringLiteral("The template's job has no sheets: Copies and Skip are both 0."));
}

// "answer" is the object name of a button in the warning, and "next" is the class name of the
// dialog that follows. "lastSeed" is the seed of the eighth head afterwards: 7 * 125 = 875 if the
// piles were left alone.
void TestMainFrame::duplicatesWarnBeforePrinting_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("answer"); // the warning's button; empty: no warning expected
    QTest::addColumn<QString>("next");   // the window that opens after it, or empty
    QTest::addColumn<int>("lastSeed");
    // With 125 pages the piles just meet: the first ends at 125 and the second begins at 126, so
    // no number comes out twice and no warning is due.
    QTest::newRow("Print, piles fit: no warning") << int(ID_FILE_PRINT) << 125 << ""
                                                  << "QPrintDialog" << 875;
    QTest::newRow("Print, cancelled") << int(ID_FILE_PRINT) << 200 << "cancel"
                                      << "" << 875;
    QTest::newRow("Print anyway") << int(ID_FILE_PRINT) << 200 << "goOn"
                                  << "QPrintDialog" << 875;
    // Renumbering spaces the piles for the real page count, so the eighth head starts at 7 * 200 =
    // 1400 instead of 875. The print dialog still follows.
    QTest::newRow("Print, renumbered") << int(ID_FILE_PRINT) << 200 << "renumber"
                                       << "QPrintDialog" << 1400;
    QTest::newRow("Preview, cancelled") << int(ID_FILE_PRINT_PREVIEW) << 200 << "cancel"
                                        << "" << 875;
    QTest::newRow("Preview anyway") << int(ID_FILE_PRINT_PREVIEW) << 200 << "goOn"
                                    << "CPrintPreview" << 875;
}

// Cut-and-stack piles laid out for 125 pages: with Total Pages 200, number 126 would come out on
// sheets 1 and 126. Before any dialog or paper, the warning says so; Cancel stops there.
void TestMainFrame::duplicatesWarnBeforePrinting()
{
    QFETCH(int, id);
    QFETCH(int, total);
    QFETCH(QString, answer);
    QFETCH(QString, next);
    QFETCH(int, lastSeed);
    Template t = newTemplate();
    // A new template already has one head. Seven more make eight piles with seeds 125, 250 and so
    // on up to 875, and the last of them is heads[7], which is checked at the end.
    for (int k = 1; k < 8; ++k) {
        t.heads.append(t.newHead());
        t.heads.last().seed = k * 125;
    }
    t.totalPages = total;
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    editor.reset(t);
    QPrinter printer;
    frame.setPrinter(&printer);

    QString warning, opened;
    // A repeating timer, because two modal windows can come one after the other: first the
    // warning, then the print dialog or the preview. It keeps firing inside the event loop that
    // each of them runs.
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The warning is known by its object name. Any other modal window counts as the one that
        // opened next; its class name is noted and it is turned down, so nothing is printed.
        if (modal->objectName() == QLatin1String("duplicateWarning")) {
            warning = static_cast<QMessageBox *>(modal)->text();
            // If no button is found under the wanted name, the warning is rejected instead.
            // Otherwise it would stay open and trigger() would not return.
            if (auto *b = modal->findChild<QPushButton *>(answer))
                b->click();
            else
                static_cast<QDialog *>(modal)->reject();
        } else {
            opened = QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog *>(modal)->reject();
        }
    });
    timer.start(20);
    // Returns once the last dialog has been closed by the timer, so "warning" and "opened" are
    // final from here on.
    frame.action(id)->trigger();
    timer.stop();
    if (answer.isEmpty()) {
        QVERIFY2(warning.isEmpty(), qPrintable(warning));
    } else {
        // The second head prints 126 on sheet 1 because of its seed of 125; the first head gets
        // there on sheet 126. The space in "sheet 1 " keeps "sheet 126" from passing for it.
        QVERIFY2(warning.contains("Number 126") && warning.contains("sheet 1 ") &&
                     warning.contains("sheet 126"),
                 qPrintable(warning));
    }
    QCOMPARE(opened, next);
    // Going on or cancelling must leave the template's seeds as they were; "renumber" is the one
    // answer that changes them.
    QCOMPARE(editor.tmpl().heads[7].seed, lastSeed);
}

// Turns the toolbar into a list of words: "-" for a separator, the tool tip for a button, the
// object name for an embedded box, and the width for an unnamed spacer.
void TestMainFrame::toolbarOrder()
{
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    auto *bar = frame.findChild<QToolBar *>("toolBar");
    QStringList items;
    // An ordinary action has a widget on the toolbar as well, its QToolButton. Boxes and spacers
    // are therefore recognised by having a widget that is not a tool button.
    for (QAction *a : bar->actions()) {
        if (a->isSeparator())
            items << "-";
        else if (QWidget *w = bar->widgetForAction(a); w && !qobject_cast<QToolButton *>(w))
            items << (w->objectName().isEmpty() ? QStringLiteral("gap %1").arg(w->width())
                                                : w->objectName());
        else
            items << a->toolTip();
    }
    QCOMPARE(items, QStringList({"New", "Open", "Save", "-", "Print", "-", "Undo", "Redo", "-",
                                 "Settings", "Show Header Captions", "-", "Zoom In", "Zoom Out",
                                 "zoomCombo", "gap 5", "unitsCombo", "gap 7", "Help Topics"}));
    QCOMPARE(frame.unitsCombo()->itemText(0), QStringLiteral("English - inches"));
    QCOMPARE(frame.unitsCombo()->itemData(1).toUInt(), 32810u);
    QVERIFY(!frame.action(ID_FILE_NEW)->icon().isNull());
}

// An empty list leaves the units box with its own texts. Otherwise entry i replaces the text of
// item i, so the list must not be longer than the box.
void TestMainFrame::toolbarBoxesShowTheirWholeText_data()
{
    QTest::addColumn<QStringList>("units");
    QTest::newRow("as built") << QStringList();
    QTest::newRow("longer translation")
        << QStringList({"Angloamerikanisch – Zoll", "Metrisch – Millimeter"});
}

// Each item of the zoom and units boxes fits the box's text field, in the program's own words
// and in a translation's longer ones; the zoom box is never narrower than it always was.
void TestMainFrame::toolbarBoxesShowTheirWholeText()
{
    QFETCH(QStringList, units);
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    // Wide enough to lay out the whole toolbar; in a narrow window Qt moves what does not fit into
    // an extension menu, and the boxes there would have no useful size.
    frame.resize(1200, 700);
    // The longer texts go in before the window is first shown, so what is measured is the size the
    // boxes get from them in the layout.
    for (int i = 0; i < units.size(); ++i)
        frame.unitsCombo()->setItemText(i, units[i]);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    for (QComboBox *box : {frame.zoomCombo(), frame.unitsCombo()}) {
        QStyleOptionComboBox option;
        ComboProbe::optionOf(box, &option);
        // Asks the style for the part of the box where text is drawn, without the frame and the
        // arrow. The width of the whole box would hide a text that is cut off.
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        for (int i = 0; i < box->count(); ++i) {
            const int needed = box->fontMetrics().horizontalAdvance(box->itemText(i));
            // Asks for 2 pixels more than the text's advance width: a text of 100 pixels needs a
            // field of at least 102.
            QVERIFY2(field.width() >= needed + 2,
                     qPrintable(QStringLiteral("%1: %2 px for %3 px of text")
                                    .arg(box->itemText(i))
                                    .arg(field.width())
                                    .arg(needed)));
        }
    }
    QVERIFY(frame.zoomCombo()->width() >= 65);
}

// The size pane gives the sheet's own width and height, so landscape does not swap them; the turn
// has a pane of its own. In millimetres, 8.5 * 25.4 = 215.9 and 11 * 25.4 = 279.4, with one
// decimal where inches have two.
void TestMainFrame::statusPanes_data()
{
    QTest::addColumn<DisplayUnits>("units");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("turn");
    QTest::newRow("inches, portrait") << DisplayUnits::Inches << 1 << "W 8.50 x H 11.00"
                                      << "Portrait";
    QTest::newRow("mm, portrait") << DisplayUnits::Millimeters << 1 << "W 215.9 x H 279.4"
                                  << "Portrait";
    QTest::newRow("inches, landscape") << DisplayUnits::Inches << 2 << "W 8.50 x H 11.00"
                                       << "Landscape";
    QTest::newRow("mm, landscape") << DisplayUnits::Millimeters << 2 << "W 215.9 x H 279.4"
                                   << "Landscape";
}

void TestMainFrame::statusPanes()
{
    QFETCH(DisplayUnits, units);
    QFETCH(int, orientation);
    QFETCH(QString, size);
    QFETCH(QString, turn);
    Template t = newTemplate();
    t.orientation = orientation == 1 ? Orientation::Portrait : Orientation::Landscape;
    EditorController editor;
    editor.reset(t);
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    // The units box sets the units; the panes follow.
    frame.unitsCombo()->setCurrentIndex(units == DisplayUnits::Inches ? 0 : 1);
    // QComboBox emits activated() when a user picks an item, not when setCurrentIndex() is called,
    // so the signal is sent by hand to stand for the pick.
    emit frame.unitsCombo()->activated(frame.unitsCombo()->currentIndex());
    QCOMPARE(display.units(), units);
    // The settings have changed by now, but the pane may follow a little later from the event
    // loop, so it is polled. Once it is right, the orientation pane can be compared directly.
    QTRY_COMPARE(frame.findChild<QLabel *>("paneSize")->text(), size);
    QCOMPARE(frame.findChild<QLabel *>("paneOrientation")->text(), turn);
}

// Asks for 300 x 300 and expects 500 x 480: a window made too small is held at its minimum in both
// directions.
void TestMainFrame::minimumSize()
{
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    frame.show();
    frame.resize(300, 300);
    QCOMPARE(frame.size(), QSize(500, 480));
}

// The values differ from the default by one bit each: 28 - 24 = 4 is the settings panel, and 28 -
// 12 = 16 is the field help. Each can be off while the other stays on.
void TestMainFrame::panelFollowsTheViewFlags_data()
{
    QTest::addColumn<uint>("flags");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<bool>("help");
    QTest::newRow("default 28") << 28u << true << true;
    QTest::newRow("panel off") << 24u << false << true;
    QTest::newRow("field help off") << 12u << true << false;
}

void TestMainFrame::panelFollowsTheViewFlags()
{
    QFETCH(uint, flags);
    QFETCH(bool, panel);
    QFETCH(bool, help);
    EditorController editor;
    DisplaySettings display;
    // Set before the frame is built, because the test is about the frame taking its first state
    // from the flags.
    display.setViewFlags(flags);
    CMainFrame frame(&editor, display);
    frame.show();
    auto *dock = frame.findChild<QDockWidget *>("settingsDock");
    QCOMPARE(dock->isVisible(), panel);
    QCOMPARE(frame.action(ID_VIEW_SETTINGS)->isChecked(), panel);
    // isVisibleTo() asks whether the help would be seen if the panel were. With flags 24 the panel
    // is hidden and isVisible() would be false, although the help itself is switched on.
    QCOMPARE(frame.findChild<QWidget *>("fieldHelp")->isVisibleTo(frame.settingsPanel()), help);
    QCOMPARE(frame.action(ID_VIEW_FIELD_HELP)->isChecked(), help);

    // One trigger has to turn three things together: the dock, the flag in the display settings
    // and the check mark. If one lagged behind, the next trigger would start from a wrong state.
    frame.action(ID_VIEW_SETTINGS)->trigger();
    QCOMPARE(dock->isVisible(), !panel);
    QCOMPARE(display.shows(VIEW_SETTINGS_PANEL), !panel);
    QCOMPARE(frame.action(ID_VIEW_SETTINGS)->isChecked(), !panel);
}

// Each window follows the settings it was given and no other: two windows side by side (as two
// programs would be) keep their own units and view options.
void TestMainFrame::windowsKeepTheirOwnSettings()
{
    EditorController editorA, editorB;
    editorA.reset(newTemplate());
    editorB.reset(newTemplate());
    DisplaySettings displayA, displayB;
    CMainFrame a(&editorA, displayA), b(&editorB, displayB);
    auto sizePane = [](const CMainFrame &f) { return f.findChild<QLabel *>("paneSize")->text(); };

    // From here on only window a is touched: its units go to millimetres and its head captions are
    // switched off.
    a.unitsCombo()->setCurrentIndex(1);
    emit a.unitsCombo()->activated(1);
    a.action(ID_VIEW_HEAD_CAPTIONS)->trigger();
    QTRY_COMPARE(sizePane(a), QStringLiteral("W 215.9 x H 279.4"));
    QVERIFY(!a.action(ID_VIEW_HEAD_CAPTIONS)->isChecked());

    QCOMPARE(displayB.units(), DisplayUnits::Inches);
    QCOMPARE(displayB.viewFlags(), VIEW_DEFAULT);
    // Makes b read its settings again. Without this, b could pass merely because its panes were
    // still showing old text while its settings had been changed through a.
    b.UpdateCommandUI();
    QCOMPARE(sizePane(b), QStringLiteral("W 8.50 x H 11.00"));
    QCOMPARE(b.unitsCombo()->currentIndex(), 0);
    QVERIFY(b.action(ID_VIEW_HEAD_CAPTIONS)->isChecked());
}

// Goes from the page to the panel with F6, back with Shift+F6, and then off the page again with
// another Shift+F6, which shows that the backward key also goes on from the first pane.
void TestMainFrame::switchPane()
{
    EditorController editor;
    editor.reset(newTemplate());
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    frame.show();
    // Focus and shortcuts work in the active window, so the keys would be lost if they were sent
    // any earlier.
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    frame.GetEditorView()->setFocus();
    QTRY_VERIFY(frame.GetEditorView()->hasFocus());
    QTest::keyClick(&frame, Qt::Key_F6);
    // Either the panel itself or a field inside it may take the focus; which one is left open.
    QTRY_VERIFY(frame.settingsPanel()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == frame.settingsPanel());
    QTest::keyClick(&frame, Qt::Key_F6, Qt::ShiftModifier);
    QTRY_VERIFY(frame.GetEditorView()->hasFocus());
    QTest::keyClick(&frame, Qt::Key_F6, Qt::ShiftModifier);
    QTRY_VERIFY(!frame.GetEditorView()->hasFocus());
}

// The Edit menu is the page's context menu: Redo is there too.
void TestMainFrame::redoInTheContextMenu()
{
    EditorController editor;
    editor.reset(newTemplate());
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QStringList shown;
    // Queued before the event is sent, because the menu runs its own event loop and sendEvent()
    // does not return until it closes. The timer fires in that loop, copies the items and closes
    // the menu. If no menu came up, "shown" stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            shown = menuItems(menu);
            menu->close();
        }
    });
    CSequoraView *view = frame.GetEditorView();
    // The event goes to the viewport, the widget that is under the mouse in a scrolling view. It
    // takes the same point twice, in the viewport's coordinates and in the screen's.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 40),
                            view->viewport()->mapToGlobal(QPoint(40, 40)));
    QApplication::sendEvent(view->viewport(), &event);
    QCOMPARE(shown.mid(0, 2), QStringList({"&Undo", "&Redo"}));
}

void TestMainFrame::redoOnlyWithSomethingToRedo_data()
{
    QTest::addColumn<QKeySequence>("keys"); // empty: the Edit menu's command
    QTest::newRow("Edit > Redo") << QKeySequence();
    QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
    QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

// Follows the number of heads through undo and redo: 1, two adds to 3, two undos to 1, two redos
// to 3, one undo to 2, a delete to 1. At each stop the commands must be enabled just when they
// have something to do.
void TestMainFrame::redoOnlyWithSomethingToRedo()
{
    QFETCH(QKeySequence, keys);
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    editor.reset(newTemplate());
    frame.show();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    frame.GetEditorView()->setFocus();
    QTRY_VERIFY(frame.GetEditorView()->hasFocus());
    QAction *undo = frame.action(ID_EDIT_UNDO), *redo = frame.action(ID_EDIT_REDO);
    const auto heads = [&editor] { return editor.tmpl().heads.size(); };
    // Takes the route the row names, the menu command or a key sequence, and then lets pending
    // events run so that the commands' enabled state is up to date for the checks that follow.
    const auto pressRedo = [&] {
        if (keys.isEmpty())
            redo->trigger();
        else
            QTest::keySequence(&frame, keys);
        QApplication::processEvents();
    };

    QVERIFY(!redo->isEnabled());
    pressRedo(); // nothing to redo: nothing happens
    QCOMPARE(heads(), 1);
    frame.action(ID_EDIT_ADD)->trigger();
    frame.action(ID_EDIT_ADD)->trigger();
    QVERIFY(!redo->isEnabled());
    undo->trigger();
    undo->trigger();
    QCOMPARE(heads(), 1);
    QVERIFY(redo->isEnabled());
    // Loading a template is not a step that can be undone, so with both adds undone there is
    // nothing left for Undo.
    QVERIFY(!undo->isEnabled());
    pressRedo();
    QCOMPARE(heads(), 2);
    QVERIFY(redo->isEnabled());
    QVERIFY(undo->isEnabled());
    pressRedo();
    QCOMPARE(heads(), 3);
    QVERIFY(!redo->isEnabled());
    // A new edit after an undo: what was undone can no longer come back.
    undo->trigger();
    QVERIFY(redo->isEnabled());
    // Deleting is a new step, and a QUndoStack drops the undone steps when a new one is pushed.
    // The add that was undone just before can therefore not return, and Redo must grey out.
    frame.action(ID_EDIT_DELETE)->trigger(); // the head the undo left selected
    QCOMPARE(heads(), 1);
    QVERIFY(!redo->isEnabled());
    pressRedo();
    QCOMPARE(heads(), 1);
}

// Destroying a shown window hides its fields, which signal as they go (the digits list says it
// closed up, the focus leaves a field being typed into): none of it may reach the frame, by then
// no longer one (a Debug build asserts, UndefinedBehaviorSanitizer reports it). What was typed
// stays typed.
void TestMainFrame::destroyedWhileShown_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("digits list open") << "digits";
    QTest::newRow("typing in a field") << "typing";
    QTest::newRow("focus on the page") << "page";
}

// Puts the window into one of three states, destroys it, and then looks at what the editor was
// left with: the start number and the count of undo steps.
void TestMainFrame::destroyedWhileShown()
{
    QFETCH(QString, state);
    EditorController editor;
    editor.reset(newTemplate());
    DisplaySettings display;
    // Held by a pointer so that the frame can be destroyed at a chosen moment while the editor
    // lives on to be examined.
    auto frame = std::make_unique<CMainFrame>(&editor, display);
    frame->show();
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    CLeftDialogBar *panel = frame->settingsPanel();
    const qint64 start = editor.tmpl().startNumber;
    if (state == u"digits") {
        editor.selectAll();
        panel->digits()->setFocus();
        panel->digits()->showPopup();
        // Makes sure the list really is open; with it closed, the row would no longer cover what
        // it is named for.
        QVERIFY(panel->digits()->view()->isVisible());
    } else if (state == u"typing") {
        panel->startNumber()->setFocus();
        QTRY_VERIFY(panel->startNumber()->hasFocus());
        // Moves the cursor behind the last digit, so that the 7 is appended: a start number of 1
        // becomes 17, which is the start * 10 + 7 expected below.
        QTest::keyClick(panel->startNumber(), Qt::Key_End);
        QTest::keyClicks(panel->startNumber(), "7");
    } else {
        frame->GetEditorView()->setFocus();
        QTRY_VERIFY(frame->GetEditorView()->hasFocus());
    }
    // The window goes while it is still visible and a field still has the focus or an open list.
    // There is no close() before it, as that would hide the fields while the frame is still whole.
    frame.reset();
    QCOMPARE(editor.tmpl().startNumber, state == u"typing" ? start * 10 + 7 : start);
    // What was typed counts as one step. The other two states must leave none, so a field that
    // loses the focus unchanged must not write its value back as an edit.
    QCOMPARE(editor.undoStack()->count(), state == u"typing" ? 1 : 0);
}

// After a job the status bar says how many sheets went where: here, into a file.
void TestMainFrame::statusSaysWhatWentWhere()
{
    Template t = newTemplate();
    t.totalPages = 4;
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    editor.reset(t);
    QPrinter printer;
    // Output into a PDF file needs no real printer, and the file name set here is the one the
    // status bar is expected to give.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::temp().filePath("Untitled.pdf"));
    frame.setPrinter(&printer);
    // Runs as soon as the print dialog's event loop starts, and accepts the dialog with the
    // settings the printer already has.
    QTimer::singleShot(0, &frame, [] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    frame.action(ID_FILE_PRINT)->trigger();
    // The message names the file without its folder, though the printer was given the whole path.
    QCOMPARE(frame.statusBar()->currentMessage(),
             QStringLiteral("4 sheets written to Untitled.pdf"));
    QVERIFY(QFile::exists(QDir::temp().filePath("Untitled.pdf")));
}

// "state" is that of the last job in the register. After a cancel that is still the first job, so
// Issued is expected there although the second one never ran.
void TestMainFrame::overlapAsksWhatToDo_data()
{
    QTest::addColumn<QString>("answer"); // the button's object name
    QTest::addColumn<QString>("issued"); // the second job's numbers; empty: no second job
    QTest::addColumn<int>("state");      // RegisterJobState
    QTest::newRow("reprint") << "printAsReprint"
                             << "1-4" << int(RegisterJobState::Reprint);
    QTest::newRow("start after them") << "startAfter"
                                      << "5-8" << int(RegisterJobState::Issued);
    QTest::newRow("cancel") << "cancel"
                            << "" << int(RegisterJobState::Issued);
}

// Printing the numbers of a job before again asks first, naming that job: printed again as a
// reprint of it, printed from the next free number, or not at all (nothing written).
void TestMainFrame::overlapAsksWhatToDo()
{
    QFETCH(QString, answer);
    QFETCH(QString, issued);
    QFETCH(int, state);
    QTemporaryDir dir;
    Template t = newTemplate();
    t.totalPages = 4;
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    editor.reset(t);
    const QString path = dir.filePath("book.sqt");
    // The register keeps its jobs by template path, and the same path is used further down to find
    // the series. The file itself is never created.
    frame.setTemplatePathSource([path] { return path; });
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath("book.pdf");
    printer.setOutputFileName(pdf);
    frame.setPrinter(&printer);
    const auto accept = [](QWidget *w) { qobject_cast<QDialog *>(w)->accept(); };
    {
        // The braces end the first set of answers before the second is set up, so that the two do
        // not both wait for the next dialog.
        ModalAnswers answers({accept});
        frame.action(ID_FILE_PRINT)->trigger();
        QCOMPARE(answers.seen, QStringList{"QPrintDialog"});
    }
    // Removes the first job's output. Whether the file exists afterwards then tells whether the
    // second job wrote anything.
    QVERIFY(QFile::remove(pdf));
    QString question;
    // The second job brings two windows: the print dialog, which is accepted, and then the
    // register's question, whose text is kept before the row's button is clicked.
    ModalAnswers answers({accept, [&](QWidget *w) {
                              auto *box = qobject_cast<QMessageBox *>(w);
                              question = box->text() + '\n' + box->informativeText();
                              box->findChild<QPushButton *>(answer)->click();
                          }});
    frame.action(ID_FILE_PRINT)->trigger();
    QCOMPARE(answers.seen.size(), 2);
    // The question has to name the numbers already used, the file they went to, and the next free
    // number: after 1-4 that is 5.
    QVERIFY2(question.contains("1-4") && question.contains(pdf) && question.contains("at 5"),
             qPrintable(question));
    QCOMPARE(QFile::exists(pdf), !issued.isEmpty());
    if (state == int(RegisterJobState::Reprint))
        QCOMPARE(frame.statusBar()->currentMessage(),
                 QStringLiteral("4 sheets written to book.pdf: a reprint of numbers 1-4"));
    else if (!issued.isEmpty())
        QCOMPARE(frame.statusBar()->currentMessage(),
                 QStringLiteral("4 sheets written to book.pdf: numbers 5-8"));

    QString error;
    // Looks into the register directly instead of relying on the status bar, so what was recorded
    // is checked on its own.
    const auto numbers = NumberRegister::open(RegisterLocation::defaultLocation(), &error);
    QVERIFY2(numbers, qPrintable(error));
    const std::optional<SeriesInfo> series = numbers->series({}, {}, path, &error);
    QVERIFY2(series, qPrintable(error));
    const QList<RegisterJob> jobs = numbers->jobs(series->id, &error);
    // A cancelled job must leave no record, not even an unfinished one: one job then, two
    // otherwise.
    QCOMPARE(jobs.size(), issued.isEmpty() ? 1 : 2);
    QCOMPARE(int(jobs.last().state), state);
    if (!issued.isEmpty())
        QCOMPARE(NumberRuns::encode(jobs.last().issued), issued);
    // A reprint issues the same numbers 1-4 again, so it is tied to the job it repeats by that
    // job's id.
    if (state == int(RegisterJobState::Reprint))
        QCOMPARE(jobs.last().reprintOf, jobs.first().id);
    // The template is as it was: only the job was numbered on.
    QCOMPARE(editor.tmpl().startNumber, t.startNumber);
}

// The register the window's setting names cannot be made: the job is refused before any output,
// with a message naming it.
void TestMainFrame::unreachableRegisterIsSaid()
{
    QTemporaryDir dir;
    // An ordinary file stands where the register's folder would have to be, so
    // "file/register.sqlite" cannot be created. Unlike a folder without write permission, this
    // also holds when the tests run as root.
    QFile notAFolder(dir.filePath("file"));
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    QSettings().setValue("register/location", dir.filePath("file/register.sqlite"));
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    editor.reset(newTemplate());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath("job.pdf");
    printer.setOutputFileName(pdf);
    frame.setPrinter(&printer);
    QString said;
    {
        // Two windows are expected: the print dialog, accepted, and then the message, whose text
        // goes into "said".
        ModalAnswers answers(
            {[](QWidget *w) { qobject_cast<QDialog *>(w)->accept(); }, answerMessage(&said)});
        frame.action(ID_FILE_PRINT)->trigger();
    }
    // Done before the checks, because a failing QVERIFY2 leaves the function at once and the later
    // tests would then inherit the bad location.
    QSettings().remove("register/location");
    QVERIFY2(said.contains(dir.filePath("file/register.sqlite")) &&
                 said.contains("Nothing was printed"),
             qPrintable(said));
    QVERIFY(!QFile::exists(pdf));
}

// Makes the application object and runs the slots of the class. The .moc file has to be included
// because a class with Q_OBJECT is declared in a .cpp file; the slots defined further down belong
// to the same class.
QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"

// Export PDF writes the job into the file chosen, without a printer, through the print run: the
// register records it, a second export of the same numbers asks as printing does, and the
// template keeps its PDF/X, bleed and marks as one step that undoes.
void TestMainFrame::exportWritesAndRecords()
{
    QTemporaryDir dir;
    Template t = newTemplate();
    t.totalPages = 4;
    EditorController editor;
    DisplaySettings display;
    // The bleed box works in the display's units, so the 5 entered below means 5 mm.
    display.setUnits(DisplayUnits::Millimeters);
    CMainFrame frame(&editor, display);
    editor.reset(t);
    // Marks the template as saved, so that isModified() further down can only come from the
    // settings the export stored.
    editor.setSaved();
    const QString path = dir.filePath("book.sqt");
    frame.setTemplatePathSource([path] { return path; });
    const QString pdf = dir.filePath("press.pdf");
    const int steps = editor.undoStack()->count();
    QString proposed;
    // Fills in the export dialog by object name. The file is entered as "press" without an ending,
    // and the job is expected in press.pdf. The proposed name is read first, before it is
    // overwritten.
    const auto exportAs = [&](QWidget *w) {
        proposed = w->findChild<QLineEdit *>("exportFile")->text();
        w->findChild<QLineEdit *>("exportFile")->setText(dir.filePath("press"));
        w->findChild<QCheckBox *>("pdfx")->setChecked(true);
        w->findChild<QCheckBox *>("bleedOn")->setChecked(true);
        w->findChild<QDoubleSpinBox *>("bleed")->setValue(5);
        w->findChild<QCheckBox *>("marks")->setChecked(true);
        w->findChild<QPushButton *>("export")->click();
    };
    {
        ModalAnswers answers({exportAs});
        frame.action(ID_FILE_EXPORT_PDF)->trigger();
        QCOMPARE(answers.seen, QStringList{"CDlgExportPdf"});
    }
    // The proposal is the template's path with the ending changed: book.sqt gives book.pdf.
    QCOMPARE(proposed, dir.filePath("book.pdf"));
    int exitCode = -1;
    // qpdf ends with a code other than 0 for warnings as well as for errors, so a file with mere
    // warnings fails too.
    const QByteArray check = toolOutput("qpdf", {"--check", pdf}, &exitCode);
    QVERIFY2(exitCode == 0, check.constData());
    QByteArray err;
    // Renders the pages at a low resolution, as only the messages matter here: anything on the
    // error output fails, even if the program ends normally.
    toolOutput("pdftoppm", {"-r", "20", "-png", pdf, dir.filePath("page")}, &exitCode, &err);
    QVERIFY2(exitCode == 0 && err.isEmpty(), err.constData());
    const QStringList fonts = QString::fromUtf8(toolOutput("pdffonts", {pdf})).split('\n');
    QVERIFY(fonts.size() > 3);
    const QRegularExpression embedded(R"(\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+$)");
    // pdffonts prints two heading lines, and the final line break leaves an empty entry when the
    // text is split. With three fonts there are 6 entries, and mid(2, 3) picks the fonts; a size
    // above 3 ensures there is at least one.
    for (const QString &line : fonts.mid(2, fonts.size() - 3)) {
        // Matches the end of the line, where three yes/no columns stand before the two numbers of
        // the object. The first of the three says whether the font is embedded.
        const QRegularExpressionMatch m = embedded.match(line);
        QVERIFY2(m.hasMatch() && m.captured(1) == "yes", qPrintable(line));
    }
    QCOMPARE(frame.statusBar()->currentMessage(), QStringLiteral("4 sheets written to press.pdf"));

    QString error;
    {
        const auto numbers = NumberRegister::open(RegisterLocation::defaultLocation(), &error);
        QVERIFY2(numbers, qPrintable(error));
        const std::optional<SeriesInfo> series = numbers->series({}, {}, path, &error);
        QVERIFY2(series, qPrintable(error));
        const QList<RegisterJob> jobs = numbers->jobs(series->id, &error);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(NumberRuns::encode(jobs.first().issued), QStringLiteral("1-4"));
        QCOMPARE(QFileInfo(jobs.first().destination).fileName(), QStringLiteral("press.pdf"));
    }

    // The bleed of 5 mm comes back as 283, which fits units of 1/1440 inch: 5 / 25.4 * 1440 =
    // 283.46, without the fraction.
    QCOMPARE(editor.tmpl().output, (OutputSettings{true, 283, true}));
    QVERIFY(editor.isModified());

    // The same numbers again: the register's question, here cancelled; the file stays.
    const QDateTime written = QFileInfo(pdf).lastModified();
    QString question;
    {
        // Three windows in a row: the export dialog, left as it is; the question about the
        // existing file, answered Yes; and the register's question, cancelled. Saying Yes to the
        // file does not settle the numbers.
        ModalAnswers answers({[&](QWidget *w) {
                                  proposed = w->findChild<QLineEdit *>("exportFile")->text();
                                  w->findChild<QPushButton *>("export")->click();
                              },
                              pressButton(QMessageBox::Yes),
                              [&](QWidget *w) {
                                  question = qobject_cast<QMessageBox *>(w)->text();
                                  w->findChild<QPushButton *>("cancel")->click();
                              }});
        frame.action(ID_FILE_EXPORT_PDF)->trigger();
        QCOMPARE(answers.seen.size(), 3);
        QVERIFY2(answers.seen[1].contains("already exists"), qPrintable(answers.seen[1]));
    }
    // The second time the dialog proposes the file last exported to, no longer the name made from
    // the template's.
    QCOMPARE(proposed, pdf);
    QVERIFY2(question.contains("1-4"), qPrintable(question));
    // The time of the last change is the same, so the existing file was not touched before the
    // register's question was answered.
    QCOMPARE(QFileInfo(pdf).lastModified(), written);

    // The export's settings were one step.
    QCOMPARE(editor.undoStack()->count(), steps + 1);
    editor.undo();
    QCOMPARE(editor.tmpl().output, OutputSettings{});
}

// How many of the window's pixels, as it shows them, are of the colour.
static int shownPixels(QWidget &window, QColor color)
{
    // Taken from the screen, not by rendering the widget: rendering would paint it afresh and hide
    // that a repaint was never asked for. The window must be on screen, as it has no window handle
    // to ask before that.
    const QImage shown = window.windowHandle()
                             ->screen()
                             ->grabWindow(window.winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            count += shown.pixel(x, y) == color.rgb();
    return count;
}

// An output profile chosen in the export dialog changes how a press ink looks: the page shows
// it once the dialog is gone, cancelled too, not only after the next edit.
void TestMainFrame::exportProfileShownOnThePage()
{
    const QString press = QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");
    if (!QFile::exists(press))
        QSKIP("Ghostscript's CMYK profile is missing");
    const std::array<double, 4> cyan{1, 0, 0, 0.2};
    // Works out the ink's screen colour without and with the press profile, then takes the profile
    // off again so that the window starts out with the first colour.
    const QColor before = ColorProfiles::cmykToScreen(cyan);
    QVERIFY(ColorProfiles::setOutputProfile(press, nullptr));
    const QColor after = ColorProfiles::cmykToScreen(cyan);
    ColorProfiles::setOutputProfile({}, nullptr);
    // If both profiles gave the same colour, the pixel counts below could not tell a repainted
    // page from an old one.
    QVERIFY(before != after);

    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    Template t = newTemplate();
    t.heads[0].ink = Ink{Ink::Kind::Process, cyan, {}, {}};
    t.heads[0].font.height = -72; // glyphs with solid insides
    editor.reset(t);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTRY_VERIFY(shownPixels(frame, before) > 0);
    {
        // The profile is changed while the dialog is open and the dialog is then cancelled. No
        // edit follows, so the new colour can reach the page only if the export command has it
        // painted again.
        ModalAnswers answers({[&](QWidget *w) {
            // As the dialog's Profile... button takes it.
            QVERIFY(ColorProfiles::setOutputProfile(press, nullptr));
            qobject_cast<QDialog *>(w)->reject();
        }});
        frame.action(ID_FILE_EXPORT_PDF)->trigger();
    }
    QTRY_VERIFY(shownPixels(frame, after) > 0);
    // None of the old colour may be left: the page has to be repainted as a whole, not just in
    // part.
    QCOMPARE(shownPixels(frame, before), 0);
    // The profile belongs to the program and not to this window, so it is taken off again for the
    // tests that follow.
    ColorProfiles::setOutputProfile({}, nullptr);
}

void TestMainFrame::exportKeyFromAField_data()
{
    QTest::addColumn<QString>("field"); // the object name of the focused control
    QTest::newRow("panel's line edit") << "startNumber";
    QTest::newRow("panel's editable combo box") << "preface";
    QTest::newRow("toolbar's zoom") << "zoomCombo";
}

// Ctrl+E is Export PDF with the focus in a field too, where a line edit on X11 would take it as
// End; an editable combo box's edit box takes it for the combo box.
void TestMainFrame::exportKeyFromAField()
{
    QFETCH(QString, field);
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    editor.reset(newTemplate());
    editor.setSelection({0});
    frame.show();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    auto *control = frame.findChild<QWidget *>(field);
    QVERIFY(control);
    // The named control is either a line edit or a combo box with one inside. The focus is set and
    // checked on the control, the cursor on its line edit.
    auto *combo = qobject_cast<QComboBox *>(control);
    QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(control);
    QVERIFY(edit);
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
    // Put at the start after the focus has arrived, since taking the focus can move the cursor. If
    // Ctrl+E were then taken as End, the cursor would leave position 0.
    edit->setCursorPosition(0);
    QSignalSpy triggered(frame.action(ID_FILE_EXPORT_PDF), &QAction::triggered);
    {
        ModalAnswers answers({[](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); }});
        // Sent to whichever widget has the focus, as a real key press would be, so the field gets
        // its chance to take the key before the shortcut does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    }
    // Exactly one: none would mean the field kept the key, and two that both the field and the
    // window acted on it.
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(edit->cursorPosition(), 0);
}
