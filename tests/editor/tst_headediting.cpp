/*
 * Builds a real main window for each case, sends it mouse and key events or triggers its commands,
 * and compares the template, selection and undo stack held by the controller with worked-out twip
 * values. Events enter at the view or its viewport, the controller changes the template, and the
 * checks read it back through the Editor struct, which also converts twips to pixels. Where a
 * function has a partner ending in _data, Qt Test calls that first and then runs the function once
 * per row. Cases share no window or controller, so each starts with an empty undo history and with
 * head 0 selected, which many of them rely on.
 */
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "format/sqtcodec.h"
#include "frame/commandids.h"
#include "frame/mainframe.h"
#include "paintrecorder.h"
#include "render/displaysettings.h"
#include "testenv.h"
#include "testpdf.h"
#include "twipstest.h"

#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A main window around a template of `heads` heads, each with a box of 1000 × 400 twips set by
// hand at (1440 + 2025·i, −1440) on the grid, on the offscreen screen at 96 dpi and 100 %: one
// pixel is 15 twips and the page's top-left corner is at pixel (24, 24).
struct Editor
{
    // The order of these members matters: the frame takes the controller and the display settings,
    // so both must be built before it and outlive it, and the view is fetched from the finished
    // frame.
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame{&editor, display};
    CSequoraView *view = frame.GetEditorView();
    // The template as the test sets it up: place() and reopen() open it anew.
    Template setup;

    explicit Editor(int heads = 3)
    {
        display.toggleView(VIEW_HEAD_CAPTIONS); // off unless a case turns it on
        // The heads must all exist before the first place(), which indexes into the list. Each
        // place() opens the template again, so the last one leaves the controller with all heads
        // in position and no undo steps.
        for (int i = 0; i < heads; ++i)
            setup.heads.append(setup.newHead());
        for (int i = 0; i < heads; ++i)
            place(i, 1440 + 2025 * i, -1440);
        frame.resize(1200, 1000);
        frame.show();
        // A window that is not exposed gives only a warning and the case carries on, so later
        // failures in painting or focus may start here.
        if (!QTest::qWaitForWindowExposed(&frame))
            qWarning("the editor window was not shown");
    }
    const Template &doc() const { return editor.tmpl(); }
    // The pointer goes into the controller's list and is good only until the heads change, so
    // fetch it again after each action. The index is not checked.
    const Head *head(int i) const { return &editor.tmpl().heads[i]; }
    // The template as the test set it up is the one opened: the history starts here.
    void reopen() { editor.reset(setup); }
    // Twips grow upwards, so the low edge is y − h: head 0 at (1440, −1440) gets the box 1440,
    // −1440, 2440, −1840. Opening anew drops the undo history, so call this before the steps under
    // test.
    void place(int i, int x, int y, int w = 1000, int h = 400)
    {
        setup.heads[i].pos = {x, y};
        setup.heads[i].box = {x, y, x + w, y - h};
        reopen();
    }
    // Holds only at 100 % with the view unscrolled; at another zoom use the view's mapping. The
    // divisions drop the remainder: (1500, −1500) gives pixel (124, 124), and 2440 gives 186.
    static QPoint pixel(int x, int y) { return QPoint(x / 15 + 24, -y / 15 + 24); }
    QWidget *vp() const { return view->viewport(); }
    QList<int> selected() const { return editor.selection(); }
    // The stack's count takes in steps that have been undone, so it does not fall after Undo.
    int steps() { return editor.undoStack()->count(); }
    // Presses, moves in steps of at most stepPx on each axis, and releases. The axes are limited
    // separately: for (96, 48) in steps of 9, y arrives with the 6th move and x with the 11th.
    // stepPx must be above zero or the loop never ends; if both points are equal no move is sent.
    void drag(QPoint from, QPoint to, int stepPx, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(vp(), Qt::LeftButton, mods, from);
        QPoint p = from;
        while (p != to) {
            p.rx() += qBound(-stepPx, to.x() - p.x(), stepPx);
            p.ry() += qBound(-stepPx, to.y() - p.y(), stepPx);
            // A move during a drag names no button as its cause but the left one as held down.
            // sendEvent delivers it at once, so the heads are up to date before the next step.
            QMouseEvent move(QEvent::MouseMove, p, vp()->mapToGlobal(p), Qt::NoButton,
                             Qt::LeftButton, mods);
            QApplication::sendEvent(vp(), &move);
        }
        QTest::mouseRelease(vp(), Qt::LeftButton, mods, to);
    }
};

} // namespace

// Each private slot is a test function to Qt Test, except initTestCase and the ones ending in
// _data.
class TestHeadEditing : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first case, so the application names are set before any window is
    // built.
    void initTestCase() { setTestApplicationNames(); }
    void moveHead_data();
    void moveHead();
    void hitTest_data();
    void hitTest();
    void clicks_data();
    void clicks();
    void dragEndsWhereThePointerDoes_data();
    void dragEndsWhereThePointerDoes();
    void dragAgainstTheEdge();
    void rubberBand_data();
    void rubberBand();
    void nudges_data();
    void nudges();
    void nudgeAgainstTheEdgeRecordsNothing();
    void tabWalksTheHeads_data();
    void tabWalksTheHeads();
    void scrollingKeys();
    void pasteCascades();
    void undoAndTheModifiedFlag();
    void selectAllAndClearPdf();
    void clearPdfRemovesTheFile();
    void copyOnlyFromThePage();
    void commandsFollowTheState();
    void repaintsOnlyWhatMoved();
    void pointingHandOverThePageOnly();
    void contextMenuAtThePointer_data();
    void contextMenuAtThePointer();
    void focusAfterNewAndOpen();
};

// The expected boxes follow from a grid of 45 twips and a page of 12240 × 15840 twips with its top
// edge at 0 and y negative below it. The box is first held within the page and its corner then put
// on the grid, so the result may stick out by a few twips.
void TestHeadEditing::moveHead_data()
{
    QTest::addColumn<TwipRect>("box");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<TwipRect>("moved");
    QTest::newRow("left edge stops at 0")
        << TwipRect{0, -900, 1000, -1300} << QPoint(-100, 0) << TwipRect{0, -900, 1000, -1300};
    // The right edge stops at 12240, which puts the left one at 11240; the nearest grid line is
    // 250 · 45 = 11250, so the right edge ends at 12250.
    QTest::newRow("11250: right edge, onto the grid")
        << TwipRect{0, -900, 1000, -1300} << QPoint(50000, 0)
        << TwipRect{11250, -900, 12250, -1300};
    QTest::newRow("+30 rounds up to 45")
        << TwipRect{0, -900, 1000, -1300} << QPoint(30, 0) << TwipRect{45, -900, 1045, -1300};
    QTest::newRow("+20 rounds back to 0")
        << TwipRect{0, -900, 1000, -1300} << QPoint(20, 0) << TwipRect{0, -900, 1000, -1300};
    QTest::newRow("top edge stops at 0")
        << TwipRect{900, 0, 1900, -400} << QPoint(0, 500) << TwipRect{900, 0, 1900, -400};
    QTest::newRow("-30 rounds down to -45")
        << TwipRect{900, 0, 1900, -400} << QPoint(0, -30) << TwipRect{900, -45, 1900, -445};
    QTest::newRow("-20 rounds back to 0")
        << TwipRect{900, 0, 1900, -400} << QPoint(0, -20) << TwipRect{900, 0, 1900, -400};
    // The low edge stops at −15840, which puts the top at −15440; the nearest grid line is −343 ·
    // 45 = −15435.
    QTest::newRow("bottom edge") << TwipRect{900, -900, 1900, -1300} << QPoint(0, -50000)
                                 << TwipRect{900, -15435, 1900, -15835};
    // Even a move by nothing puts a head on the grid: 1000 / 45 is about 22.2, so 22 · 45 = 990.
    QTest::newRow("zero delta snaps to the grid")
        << TwipRect{1000, -1000, 2000, -1400} << QPoint(0, 0) << TwipRect{990, -990, 1990, -1390};
    // A box of 13000 twips cannot satisfy both edges. Lining up the right one gives 12240 − 13000
    // = −760, and the expected grid line is −720, which leaves 40 twips over the right edge.
    QTest::newRow("wider than the page: the right edge wins")
        << TwipRect{0, -900, 13000, -1300} << QPoint(0, 0) << TwipRect{-720, -900, 12280, -1300};
}

void TestHeadEditing::moveHead()
{
    QFETCH(TwipRect, box);
    QFETCH(QPoint, delta);
    QFETCH(TwipRect, moved);
    Editor e(1);
    // place() wants a size, so the row's corners are turned into width and height; the top is the
    // larger number.
    e.place(0, box.left, box.top, box.right - box.left, box.top - box.bottom);
    // Calls the controller directly, without a mouse or key, so only the limits and the snapping
    // are tested. The one head is already selected.
    e.editor.moveSelection(delta.x(), delta.y(), EditorController::Run::None);
    QCOMPARE(e.head(0)->box, moved);
    QCOMPARE(e.head(0)->pos, (TwipPoint{moved.left, moved.top})); // the position follows the box
}

// The rows fix a half-open box: left ≤ x < right and low ≤ y < high. Two boxes that share an edge
// therefore never both claim a point on it.
void TestHeadEditing::hitTest_data()
{
    QTest::addColumn<TwipPoint>("point");
    QTest::addColumn<bool>("captions");
    QTest::addColumn<int>("hit");
    // Head 0 at (1440, -1440)-(2440, -1840); head 1 overlaps it from 2000; head 2 at 5490.
    QTest::newRow("inside") << TwipPoint{1500, -1500} << false << 0;
    QTest::newRow("left edge is inside") << TwipPoint{1440, -1500} << false << 0;
    // Head 2 is used because head 0's right edge at 2440 lies under head 1, which would be hit
    // instead of giving −1.
    QTest::newRow("right edge is outside") << TwipPoint{5490 + 1000, -1500} << false << -1;
    QTest::newRow("high edge is outside") << TwipPoint{1500, -1440} << false << -1;
    QTest::newRow("low edge is inside") << TwipPoint{1500, -1840} << false << 0;
    // x = 2100 lies in head 0 (1440 to 2440) and in head 1 (2000 to 3000); the row below uses
    // 2600, which is past head 0.
    QTest::newRow("overlap: the lower index") << TwipPoint{2100, -1500} << false << 0;
    QTest::newRow("only head 1") << TwipPoint{2600, -1500} << false << 1;
    // y = −1300 is 140 twips above the box of head 2, so only its caption can be hit there.
    QTest::newRow("caption, hidden") << TwipPoint{5500, -1300} << false << -1;
    QTest::newRow("caption, shown") << TwipPoint{5500, -1300} << true << 2;
}

void TestHeadEditing::hitTest()
{
    QFETCH(TwipPoint, point);
    QFETCH(bool, captions);
    QFETCH(int, hit);
    Editor e(3);
    e.place(1, 2000, -1440);
    e.place(2, 5490, -1440);
    // place() sets no caption, and the two caption rows mean nothing unless it sits right above
    // head 2, so that is checked first.
    QVERIFY(e.head(2)->caption.left == 5490 &&
            e.head(2)->caption.bottom == -1440); // above its head
    // The constructor has already switched the captions off, so a second toggle shows them.
    if (captions)
        e.display.toggleView(VIEW_HEAD_CAPTIONS);
    QCOMPARE(e.view->hitTestHead(point), hit);
}

// A head of −1 stands for a click on an empty part of the page.
void TestHeadEditing::clicks_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("head");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("click selects only it") << QList<int>{0} << 1 << false << QList<int>{1};
    QTest::newRow("ctrl+click adds") << QList<int>{0} << 1 << true << QList<int>{0, 1};
    QTest::newRow("ctrl+click on selected removes")
        << QList<int>{0, 1} << 1 << true << QList<int>{0};
    // Keeping the selection on a plain press is what lets several heads be dragged together by one
    // of them.
    QTest::newRow("click on selected keeps all")
        << QList<int>{0, 1} << 1 << false << QList<int>{0, 1};
    QTest::newRow("click on empty page clears") << QList<int>{0, 1} << -1 << false << QList<int>{};
    QTest::newRow("ctrl+click on empty page clears")
        << QList<int>{0, 1} << -1 << true << QList<int>{};
}

void TestHeadEditing::clicks()
{
    QFETCH(QList<int>, before);
    QFETCH(int, head);
    QFETCH(bool, ctrl);
    QFETCH(QList<int>, after);
    Editor e(3);
    e.editor.setSelection(before);
    // A head is hit 60 twips inside its left and high edges, for head 1 at x = 3525; (6000, −6000)
    // is well below all of them.
    const QPoint at =
        head < 0 ? Editor::pixel(6000, -6000) : Editor::pixel(1500 + 2025 * head, -1500);
    QTest::mouseClick(e.vp(), Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, at);
    QCOMPARE(e.selected(), after);
    QCOMPARE(e.steps(), 0); // a click that moved nothing records nothing
}

// The heads move by the whole distance from the press, snapped once: slow, fast and diagonal
// drags of one distance end at the same place at every zoom. Head 0's box starts at
// (1440, -1440); one pixel is 30, 15, 7.5 and 3.75 twips at 50, 100, 200 and 400 %.
void TestHeadEditing::dragEndsWhereThePointerDoes_data()
{
    QTest::addColumn<unsigned>("zoom");
    QTest::addColumn<int>("stepPx");
    QTest::addColumn<QPoint>("distancePx");
    QTest::addColumn<TwipPoint>("expected");
    const TwipPoint inchRight{2880, -1440};
    const TwipPoint inchRightHalfDown{2880, -2160};
    // 96 pixels · 15 twips = 1440, so the head goes from 1440 to 2880, which is on the grid.
    QTest::newRow("100 %, an inch in 1-pixel steps") << 100u << 1 << QPoint(96, 0) << inchRight;
    QTest::newRow("100 %, an inch in 8-pixel steps") << 100u << 8 << QPoint(96, 0) << inchRight;
    QTest::newRow("100 %, an inch at once") << 100u << 96 << QPoint(96, 0) << inchRight;
    // 100 pixels are 1500 twips: 1440 + 1500 = 2940, and the nearest grid line is 65 · 45 = 2925.
    QTest::newRow("100 %, off the grid, slow")
        << 100u << 1 << QPoint(100, 0) << TwipPoint{2925, -1440};
    QTest::newRow("100 %, off the grid, fast")
        << 100u << 7 << QPoint(100, 0) << TwipPoint{2925, -1440};
    // 15 twips are less than half a grid step, so 1455 falls back to 1440. This is the one row
    // that expects no move and no undo step.
    QTest::newRow("100 %, one pixel rounds back")
        << 100u << 1 << QPoint(1, 0) << TwipPoint{1440, -1440};
    // 1440 + 30 = 1470 rounds up to 1485. If each move were snapped from the last position instead
    // of the press, both pixels would round back and the head would never leave 1440.
    QTest::newRow("100 %, two single pixels make a step")
        << 100u << 1 << QPoint(2, 0) << TwipPoint{1485, -1440};
    QTest::newRow("100 %, diagonal, slow") << 100u << 1 << QPoint(96, 48) << inchRightHalfDown;
    QTest::newRow("100 %, diagonal, fast") << 100u << 9 << QPoint(96, 48) << inchRightHalfDown;
    QTest::newRow("100 %, up and left, slow")
        << 100u << 1 << QPoint(-48, -24) << TwipPoint{720, -1080};
    // At 50 % a pixel is 30 twips, so 48 and 24 pixels give the same 1440 and 720 twips as the
    // diagonal rows at 100 %.
    QTest::newRow("50 %, diagonal, slow") << 50u << 1 << QPoint(48, 24) << inchRightHalfDown;
    QTest::newRow("50 %, diagonal, fast") << 50u << 8 << QPoint(48, 24) << inchRightHalfDown;
    QTest::newRow("200 %, an inch, slow") << 200u << 1 << QPoint(192, 0) << inchRight;
    QTest::newRow("200 %, an inch, fast") << 200u << 16 << QPoint(192, 0) << inchRight;
    // At 400 % the distance is 192 · 3.75 = 720 twips right and 96 · 3.75 = 360 down.
    QTest::newRow("400 %, diagonal, slow")
        << 400u << 1 << QPoint(192, 96) << TwipPoint{2160, -1800};
    QTest::newRow("400 %, diagonal, fast")
        << 400u << 24 << QPoint(192, 96) << TwipPoint{2160, -1800};
}

void TestHeadEditing::dragEndsWhereThePointerDoes()
{
    QFETCH(unsigned, zoom);
    QFETCH(int, stepPx);
    QFETCH(QPoint, distancePx);
    QFETCH(TwipPoint, expected);
    Editor e(3);
    e.view->OnApplyZoomLevel(false, zoom);
    // Editor::pixel() would be wrong at the other zooms. Rounding to a whole pixel does no harm,
    // since the result depends on the distance from the press.
    const QPoint from = e.view->mapping().toDevice(TwipPoint{1500, -1500}).toPoint();
    e.drag(from, from + distancePx, stepPx);
    QCOMPARE(e.head(0)->pos, expected);
    QCOMPARE(e.head(0)->box.left, expected.x);
    QCOMPARE(e.head(1)->pos, (TwipPoint{3465, -1440})); // only the selection moves
    const bool moved = expected != TwipPoint{1440, -1440};
    QCOMPARE(e.steps(), moved ? 1 : 0); // one undo step per drag, none for no move
    QCOMPARE(e.editor.isModified(), moved);
}

// Against the left edge the heads stop; they come back under the pointer when it returns, and
// heads squeezed together at the edge keep their places relative to each other.
void TestHeadEditing::dragAgainstTheEdge()
{
    Editor e(2);
    // Head 0 is selected from the start, so Ctrl+click on head 1 makes it two.
    QTest::mouseClick(e.vp(), Qt::LeftButton, Qt::ControlModifier, Editor::pixel(3525, -1500));
    QCOMPARE(e.selected(), QList<int>({0, 1}));
    const QPoint from = Editor::pixel(1500, -1500);
    // One move to any point, even outside the viewport: 300 pixels left of the press is x = −176.
    // Sent directly, it still reaches the widget.
    auto moveTo = [&](QPoint p) {
        QMouseEvent move(QEvent::MouseMove, p, e.vp()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(e.vp(), &move);
    };
    QTest::mousePress(e.vp(), Qt::LeftButton, {}, from);
    // 300 pixels are 4500 twips, which would take the heads to −3060 and −1035. Each is stopped by
    // itself, so both end at 0.
    moveTo(from - QPoint(300, 0));
    QCOMPARE(e.head(0)->pos.x, 0);
    QCOMPARE(e.head(1)->pos.x, 0);
    // Counted from the press, 1440 − 1200 = 240 snaps to 225 and 3465 − 1200 = 2265 to 2250, again
    // 2025 apart. Counting from the squeezed places would leave both heads at the same x.
    moveTo(from - QPoint(80, 0)); // 1200 twips left of the press
    QCOMPARE(e.head(0)->pos.x, 225);
    QCOMPARE(e.head(1)->pos.x, 2250);
    moveTo(from);
    QTest::mouseRelease(e.vp(), Qt::LeftButton, {}, from);
    QCOMPARE(e.head(0)->pos.x, 1440);
    QCOMPARE(e.head(1)->pos.x, 3465);
    QCOMPARE(e.steps(), 0); // back where it started: nothing to undo
}

void TestHeadEditing::rubberBand_data()
{
    QTest::addColumn<TwipRect>("band");
    QTest::addColumn<QList<int>>("selected");
    // Heads at 1440, 3465 and 5490, 1000 × 400 twips.
    QTest::newRow("two whole heads") << TwipRect{1200, -1200, 4800, -2100} << QList<int>{0, 1};
    // Head 1 reaches from 3465 to 4465 and the band ends at 4200, so it is cut through and stays
    // out.
    QTest::newRow("a head touched only partly")
        << TwipRect{1200, -1200, 4200, -2100} << QList<int>{0};
    // The start and end corners are swapped, so the band has to be put in order before it is
    // compared with the boxes.
    QTest::newRow("drawn from the lower right")
        << TwipRect{4800, -2100, 1200, -1200} << QList<int>{0, 1};
    QTest::newRow("nothing inside") << TwipRect{7000, -7000, 9000, -9000} << QList<int>{};
}

void TestHeadEditing::rubberBand()
{
    QFETCH(TwipRect, band);
    QFETCH(QList<int>, selected);
    Editor e(3);
    e.editor.setSelection({0, 2}); // the band never adds to an earlier selection
    // Each band starts on an empty part of the page, since a press on a head would act on that
    // head. Ctrl is held although it adds heads on a click: head 2 must still drop out.
    e.drag(Editor::pixel(band.left, band.top), Editor::pixel(band.right, band.bottom), 20,
           Qt::ControlModifier);
    QCOMPARE(e.selected(), selected);
    QCOMPARE(e.steps(), 0);
}

// The nudges are 4, 2 and 1 grid steps of 45 twips. Shift alone changes nothing; it counts only
// together with Ctrl.
void TestHeadEditing::nudges_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("delta");
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << QPoint(180, 0);
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << QPoint(180, 0);
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << QPoint(90, 0);
    QTest::newRow("Ctrl+Shift+Right")
        << int(Qt::Key_Right) << int(Qt::ControlModifier | Qt::ShiftModifier) << QPoint(45, 0);
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << QPoint(-180, 0);
    QTest::newRow("Up moves towards the top") << int(Qt::Key_Up) << 0 << QPoint(0, 180);
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << QPoint(0, -180);
}

void TestHeadEditing::nudges()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, delta);
    // From 1440 twips off the left and top edges, five nudges of 180 use up 900, so no row reaches
    // an edge. Head 1 is not selected and shows that only the selection moves.
    Editor e(2);
    e.view->setFocus();
    QTest::keyClick(e.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e.head(0)->pos, (TwipPoint{1440 + delta.x(), -1440 + delta.y()}));
    QCOMPARE(e.head(1)->pos, (TwipPoint{3465, -1440}));
    QCOMPARE(e.steps(), 1);
    // Auto-repeat and presses of the same key again: one run, one step.
    QTest::keyPress(e.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::keyPress(e.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::keyRelease(e.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::keyClick(e.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e.steps(), 1);
    // One Undo takes back the whole run, the first press included.
    e.frame.action(ID_EDIT_UNDO)->trigger();
    QCOMPARE(e.head(0)->pos, (TwipPoint{1440, -1440}));
    e.frame.action(ID_EDIT_REDO)->trigger();
    // Four times the distance: the first click, two presses without a release between them, and
    // one more click.
    QCOMPARE(e.head(0)->pos, (TwipPoint{1440 + 4 * delta.x(), -1440 + 4 * delta.y()}));

    // Another key ends the run.
    QTest::keyClick(e.view, Qt::Key_Home);
    QTest::keyClick(e.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e.steps(), 2);

    e.editor.clearSelection(); // nothing selected: nothing moves, nothing recorded
    QTest::keyClick(e.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e.steps(), 2);
}

void TestHeadEditing::nudgeAgainstTheEdgeRecordsNothing()
{
    Editor e(1);
    e.place(0, 11250, -1440); // box right at 12250: on the grid, 10 twips beyond the edge
    e.view->setFocus();
    // 11250 + 180 would put the right edge at 12430. Held at 12240 and snapped, the head lands on
    // 11250 again, and a move that changes nothing makes no undo step.
    QTest::keyClick(e.view, Qt::Key_Right);
    QCOMPARE(e.head(0)->pos.x, 11250);
    QCOMPARE(e.steps(), 0);
}

// The walk follows the index and wraps at both ends; head 0 is the master. It needs exactly one
// selected head, and with a single head in the template it comes back to the same one.
void TestHeadEditing::tabWalksTheHeads_data()
{
    QTest::addColumn<int>("heads");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("back");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("next") << 3 << QList<int>{0} << false << QList<int>{1};
    QTest::newRow("last wraps to the master") << 3 << QList<int>{2} << false << QList<int>{0};
    QTest::newRow("Shift+Tab from the master to the last")
        << 3 << QList<int>{0} << true << QList<int>{2};
    QTest::newRow("two selected: nothing") << 3 << QList<int>{0, 1} << false << QList<int>{0, 1};
    QTest::newRow("only the master") << 1 << QList<int>{0} << false << QList<int>{0};
}

void TestHeadEditing::tabWalksTheHeads()
{
    QFETCH(int, heads);
    QFETCH(QList<int>, selected);
    QFETCH(bool, back);
    QFETCH(QList<int>, after);
    Editor e(heads);
    e.editor.setSelection(selected);
    e.view->setFocus();
    // Focus can arrive later through the event loop, so the check waits for it.
    QTRY_VERIFY(e.view->hasFocus());
    // Qt reports Shift+Tab as its own key, Key_Backtab, with Shift still set.
    QTest::keyClick(e.view, back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(e.selected(), after);
    QVERIFY(e.view->hasFocus()); // the view keeps Tab for itself
    QCOMPARE(e.steps(), 0);
}

void TestHeadEditing::scrollingKeys()
{
    Editor e(1);
    // A small window at 400 % makes the page larger than the view both ways. Without room to
    // scroll, the comparisons with 0 and the maximum would hold whatever the keys did.
    e.frame.resize(600, 760);
    e.view->OnApplyZoomLevel(false, 400);
    QScrollBar *h = e.view->horizontalScrollBar();
    QScrollBar *v = e.view->verticalScrollBar();
    QTRY_VERIFY(v->maximum() > 0 && h->maximum() > 0);
    e.view->setFocus();
    QTest::keyClick(e.view, Qt::Key_PageUp);
    QCOMPARE(v->value(), 0); // at the top already
    QTest::keyClick(e.view, Qt::Key_PageDown);
    // A page key moves the bar by 4320 of its own units, cut off at the end of its range; the
    // window's size decides which applies.
    QCOMPARE(v->value(), std::min(4320, v->maximum()));
    // Shift turns the page key sideways.
    QTest::keyClick(e.view, Qt::Key_PageDown, Qt::ShiftModifier);
    QCOMPARE(h->value(), std::min(4320, h->maximum()));
    QTest::keyClick(e.view, Qt::Key_End);
    QCOMPARE(v->value(), v->maximum());
    QTest::keyClick(e.view, Qt::Key_Home);
    QCOMPARE(v->value(), 0);
    QVERIFY(h->value() > 0); // Home keeps the horizontal position
    QTest::keyClick(e.view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(h->value(), h->maximum());
    QTest::keyClick(e.view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(QPoint(h->value(), v->value()), QPoint(0, 0));
}

// Each paste adds copies 180 right of and 360 below the last ones and selects only them; a copy
// sticking out of the page is pulled back. Each paste is one undo step.
void TestHeadEditing::pasteCascades()
{
    Editor e(3);
    e.place(2, 11025, -1440, 1000, 400);
    e.editor.setSelection({1, 2});
    // Copy takes heads only while the page has the focus, as copyOnlyFromThePage checks.
    e.view->setFocus();
    e.frame.action(ID_EDIT_COPY)->trigger();
    e.frame.action(ID_EDIT_PASTE)->trigger();
    QCOMPARE(e.doc().heads.size(), 5);
    // Copies go to the end of the list, so two copies of three heads' selection become 3 and 4.
    QCOMPARE(e.selected(), QList<int>({3, 4}));
    QCOMPARE(e.head(3)->pos, (TwipPoint{3465 + 180, -1440 - 360}));
    QCOMPARE(e.head(4)->pos.y, -1800);
    QVERIFY(e.head(4)->box.right <= 12240 + 22); // 11205 pulled back onto the page and grid
    QVERIFY(e.head(4)->pos.x < 11205);
    QCOMPARE(e.steps(), 1);
    e.frame.action(ID_EDIT_PASTE)->trigger();
    QCOMPARE(e.selected(), QList<int>({5, 6}));
    // The offset is counted from the last copies, which makes 360 and 720 from the original.
    QCOMPARE(e.head(5)->pos, (TwipPoint{3465 + 360, -1440 - 720}));
    QCOMPARE(e.steps(), 2);

    e.frame.action(ID_EDIT_UNDO)->trigger();
    QCOMPARE(e.doc().heads.size(), 5);
    QVERIFY(e.head(4)->pos.x < 11205);
    // Undo removes the second pair and selects the first pair again.
    QCOMPARE(e.selected(), QList<int>({3, 4}));

    // The clipboard outlives the template.
    Template fresh;
    fresh.heads.append(fresh.newHead());
    e.editor.reset(fresh);
    QVERIFY(e.frame.action(ID_EDIT_PASTE)->isEnabled());
    e.frame.action(ID_EDIT_PASTE)->trigger();
    // The one head of the new template and the two copied from the old one.
    QCOMPARE(e.doc().heads.size(), 3);
}

void TestHeadEditing::undoAndTheModifiedFlag()
{
    Editor e(2);
    QVERIFY(!e.frame.action(ID_EDIT_UNDO)->isEnabled());
    const QPoint from = Editor::pixel(3525, -1500);
    // 12 pixels are 180 twips. The press also selects head 1, and the second drag starts on its
    // new place. Two drags stay two undo steps, unlike repeated nudges.
    e.drag(from, from + QPoint(12, 0), 3);
    e.drag(from + QPoint(12, 0), from + QPoint(24, 0), 3);
    QCOMPARE(e.head(1)->pos.x, 3465 + 360);
    QVERIFY(e.frame.action(ID_EDIT_UNDO)->isEnabled());
    QVERIFY(!e.frame.action(ID_EDIT_REDO)->isEnabled());
    // Puts the selection elsewhere, so that the check after Undo can tell whether the step brings
    // head 1 back into it.
    e.editor.setSelection({0});

    e.frame.action(ID_EDIT_UNDO)->trigger();
    QCOMPARE(e.head(1)->pos.x, 3465 + 180);
    QVERIFY(e.editor.isModified());
    QCOMPARE(e.selected(), QList<int>({1})); // what the step moved
    QVERIFY(e.frame.action(ID_EDIT_REDO)->isEnabled());
    e.frame.action(ID_EDIT_UNDO)->trigger();
    QCOMPARE(e.head(1)->pos.x, 3465);
    // With all steps undone the template is as opened, so the flag clears by itself; redoing sets
    // it again.
    QVERIFY(!e.editor.isModified());
    QVERIFY(!e.frame.action(ID_EDIT_UNDO)->isEnabled());
    // Ctrl+Y and Ctrl+Shift+Z redo, step by step.
    e.view->setFocus();
    QTest::keyClick(e.view, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(e.head(1)->pos.x, 3465 + 180);
    QTest::keyClick(e.view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(e.head(1)->pos.x, 3465 + 360);
    QVERIFY(!e.frame.action(ID_EDIT_REDO)->isEnabled());
    QVERIFY(e.editor.isModified());
}

void TestHeadEditing::selectAllAndClearPdf()
{
    Editor e(3);
    e.frame.action(ID_EDIT_SELECT_ALL)->trigger();
    QCOMPARE(e.selected(), QList<int>({0, 1, 2}));
    QCOMPARE(e.steps(), 0);

    QVERIFY(!e.frame.action(ID_EDIT_CLEAR_PDF)->isEnabled());
    // Changing the setup does nothing to the window until reopen() hands it to the controller.
    e.setup.pdf = makeTestPdf({{}});
    e.setup.pdfFileName = QStringLiteral("bg.pdf");
    e.reopen();
    QVERIFY(e.frame.action(ID_EDIT_CLEAR_PDF)->isEnabled());
    QVERIFY(!e.view->screenCache().isNull());
    e.frame.action(ID_EDIT_CLEAR_PDF)->trigger();
    // The rasterised background must go with the PDF, or the view would go on drawing a page the
    // template no longer has. Undo has to bring back both.
    QVERIFY(e.view->screenCache().isNull());
    QVERIFY(!e.doc().hasPdf());
    QVERIFY(!e.frame.action(ID_EDIT_CLEAR_PDF)->isEnabled());
    QCOMPARE(e.steps(), 1);
    e.frame.action(ID_EDIT_UNDO)->trigger();
    QVERIFY(e.doc().hasPdf());
    QVERIFY(!e.view->screenCache().isNull());
}

// Saved after Clear PDF, the template carries no PDF at all; after Undo it carries it again. A
// stored PDF that cannot be shown leaves the template the same way.
void TestHeadEditing::clearPdfRemovesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cleared.sqt"));
    Editor e(1);
    // Writes the current template, reads it back and returns the PDF's name and length. A failure
    // returns "not saved", which no comparison expects, so the case fails with a readable value.
    // Both returns need the same pair type, hence the qsizetype(0).
    auto savedPdf = [&] {
        Template back;
        bool empty = false;
        QString error;
        if (!SqtCodec::writeFile(path, e.doc(), &error) ||
            !SqtCodec::readFile(path, &back, &empty, &error))
            return std::pair(QStringLiteral("not saved"), qsizetype(0));
        return std::pair(back.pdfFileName, back.pdf.size());
    };
    e.setup.pdf = makeTestPdf({{}});
    e.setup.pdfFileName = QStringLiteral("bg.pdf");
    const qsizetype length = e.setup.pdf.size();
    e.reopen();
    e.frame.action(ID_EDIT_CLEAR_PDF)->trigger();
    QCOMPARE(savedPdf(), std::pair(QString(), qsizetype(0)));
    QCOMPARE(QFileInfo(path).size(),
             qint64(188)); // the fixed fields, the head, the empty PDF fields
    e.frame.action(ID_EDIT_UNDO)->trigger();
    QVERIFY(e.doc().hasPdf());
    QCOMPARE(savedPdf(), std::pair(QStringLiteral("bg.pdf"), length));

    // As a template whose stored PDF cannot be opened comes in.
    e.setup.pdf = QByteArrayLiteral("%PDF-1.4 damaged");
    e.setup.pdfFileName = QStringLiteral("broken.pdf");
    e.reopen();
    QVERIFY(e.view->screenCache().isNull());
    // The command depends on stored bytes being there, not on whether they can be drawn; otherwise
    // a damaged PDF could not be removed.
    QVERIFY(e.frame.action(ID_EDIT_CLEAR_PDF)->isEnabled());
    e.frame.action(ID_EDIT_CLEAR_PDF)->trigger();
    QCOMPARE(savedPdf(), std::pair(QString(), qsizetype(0)));
}

void TestHeadEditing::copyOnlyFromThePage()
{
    Editor e(2);
    // Head 0 is selected all along, so the focus in the zoom box is what keeps Copy from taking
    // it.
    e.frame.zoomCombo()->setFocus();
    QTRY_VERIFY(!e.view->hasFocus());
    e.frame.action(ID_EDIT_COPY)->trigger();
    QVERIFY(e.editor.clipboardEmpty());
    e.view->setFocus();
    QTRY_VERIFY(e.view->hasFocus());
    QTest::keyClick(e.view, Qt::Key_Insert, Qt::ControlModifier);
    QVERIFY(!e.editor.clipboardEmpty());
}

void TestHeadEditing::commandsFollowTheState()
{
    Editor e(2);
    QVERIFY(e.frame.action(ID_EDIT_COPY)->isEnabled()); // the master head is selected
    QVERIFY(!e.frame.action(ID_EDIT_PASTE)->isEnabled());
    QVERIFY(e.frame.action(ID_EDIT_SELECT_ALL)->isEnabled());
    // An empty part of the page: the click clears the selection, and Copy goes off with it.
    QTest::mouseClick(e.vp(), Qt::LeftButton, {}, Editor::pixel(8000, -8000));
    QVERIFY(!e.frame.action(ID_EDIT_COPY)->isEnabled());
    e.view->setFocus();
    QTest::keyClick(e.view, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(e.frame.action(ID_EDIT_COPY)->isEnabled());
    QTest::keyClick(e.view, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(e.frame.action(ID_EDIT_PASTE)->isEnabled());
    // Shift+Insert pastes the two copied heads to make four, and Alt+Backspace below undoes that.
    QTest::keyClick(e.view, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(e.doc().heads.size(), 4);
    QTest::keyClick(e.view, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(e.doc().heads.size(), 2);
}

// A nudge repaints the head's old and new areas (2 pixels round), not the whole view.
void TestHeadEditing::repaintsOnlyWhatMoved()
{
    Editor e(3);
    // Lets the paints from opening the window finish first, so that the recorder sees those of the
    // nudge.
    QApplication::processEvents();
    PaintRecorder rec;
    e.vp()->installEventFilter(&rec);
    e.view->setFocus();
    QTest::keyClick(e.view, Qt::Key_Right);
    QTRY_VERIFY(!rec.painted.isEmpty());
    // In pixels the box runs from 120 to 186 across and 120 to 146 down; the 2 pixels round it
    // allow for the frame.
    const QRect before =
        QRect(Editor::pixel(1440, -1440), Editor::pixel(2440, -1840)).adjusted(-2, -2, 2, 2);
    // A nudge of 180 twips is 12 pixels. Old and new areas together are 83 pixels wide, within the
    // limit of 120 below, and head 1 starts at pixel 255.
    const QRect after = before.translated(12, 0);
    QVERIFY(rec.painted.contains(before));
    QVERIFY(rec.painted.contains(after));
    QVERIFY(rec.painted.boundingRect().width() < 120);
    QVERIFY(!rec.painted.contains(Editor::pixel(3525, -1500))); // head 1 not repainted
    e.vp()->removeEventFilter(&rec);
}

void TestHeadEditing::pointingHandOverThePageOnly()
{
    Editor e(1);
    // Pixel (224, 224) is on the page but on no head, so the hand does not depend on hitting one.
    QTest::mouseMove(e.vp(), Editor::pixel(3000, -3000));
    QCOMPARE(e.vp()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(e.vp(), QPoint(10, 10)); // the margin round the page
    QCOMPARE(e.vp()->cursor().shape(), Qt::ArrowCursor);
}

// The Menu key and Shift+F10 open the Edit menu at the pointer, not at the view.
void TestHeadEditing::contextMenuAtThePointer_data()
{
    QTest::addColumn<bool>("shiftF10");
    QTest::newRow("Menu key") << false;
    QTest::newRow("Shift+F10") << true;
}

void TestHeadEditing::contextMenuAtThePointer()
{
    QFETCH(bool, shiftF10);
    Editor e(1);
    QMenu *shown = nullptr;
    QPoint where;
    // Armed before the key is sent, because an open menu can run its own event loop and hold up
    // the call that opened it. The timer then fires inside that loop, notes the position while the
    // menu is up and closes it.
    QTimer::singleShot(0, [&] {
        shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (shown) {
            where = shown->pos();
            shown->close();
        }
    });
    // The pointer is at (60, 60) while the key event below gives (5, 5), so a menu placed by the
    // event's position fails the comparison.
    QCursor::setPos(e.vp()->mapToGlobal(QPoint(60, 60)));
    if (shiftF10) {
        QTest::keyClick(e.view, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              e.vp()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(e.vp(), &key);
    }
    // Still null if no menu was open when the timer fired.
    QVERIFY(shown);
    QCOMPARE(shown->objectName(), QStringLiteral("menuEdit"));
    QCOMPARE(where, QCursor::pos());
}

void TestHeadEditing::focusAfterNewAndOpen()
{
    Editor e(1);
    // A widget has focus only in the active window, so without this the checks below could not
    // tell anything.
    QVERIFY(QTest::qWaitForWindowActive(&e.frame));
    // Moves the focus away first, so that its return can only come from opening the template.
    e.frame.zoomCombo()->setFocus();
    QTRY_VERIFY(!e.view->hasFocus());
    e.reopen();
    QTRY_VERIFY(e.view->hasFocus());
}

// Provides main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestHeadEditing)
#include "tst_headediting.moc"
