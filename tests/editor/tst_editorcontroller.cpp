#include "editor/editorcontroller.h"
#include "model/ticketlayout.h"
#include "render/fontmeasurer.h"
#include "testpdf.h"

#include <QSignalSpy>
#include <QTest>

using Run = EditorController::Run;

class TestEditorController : public QObject
{
    Q_OBJECT
private slots:
    void typingIntoAFieldIsOneStep();
    void typingBackToTheStartLeavesNoStep();
    void runs_data();
    void runs();
    void modifiedFollowsTheSavedState();
    void redoIsDroppedByANewEdit();
    void seriesIsNotAnEdit();
    void undoRestoresEverything();
    void stepsShareUnchangedHeads();
    void selectionComesBackWithItsStep();
    void undoDuringADrag();
    void commonValues_data();
    void commonValues();
    void editsKeepHeadsOnThePageAndTheGrid();
    void pasteCascadesAndIsOneStep();
    void masterCannotBeDeleted();
    void textsAreKeptAsTyped();
    void exactCountFollowsOrGoes();
    void dataFileNumbersTheJob();
};

namespace {

// A template with `heads` heads, each where New Head puts it, measured.
Template templateWith(int heads)
{
    const FontMeasurer measurer;
    Template t;
    for (int i = 0; i < heads; ++i)
        t.heads.append(t.newHead(&measurer));
    return t;
}

struct Editor
{
    EditorController editor;
    explicit Editor(int heads = 1) { editor.reset(templateWith(heads)); }
    const Template &t() const { return editor.tmpl(); }
    int steps() { return editor.undoStack()->count(); }
};

} // namespace

// Which series a template issues is no step: Undo and Redo of the edits around a change keep it,
// and only a series the user picked modifies the template.
void TestEditorController::seriesIsNotAnEdit()
{
    Editor e;
    e.editor.setNumber(Run::Copies, 2);
    e.editor.endRun();
    e.editor.setSaved();
    e.editor.setSeries(QStringLiteral("id-1"), QStringLiteral("Invoices"), false);
    QVERIFY(!e.editor.isModified());
    QCOMPARE(e.steps(), 1);
    e.editor.setNumber(Run::Copies, 3);
    e.editor.undo();
    e.editor.undo();
    QCOMPARE(e.t().copies, 1);
    QCOMPARE(e.t().seriesId, QStringLiteral("id-1"));
    e.editor.redo();
    QCOMPARE(e.t().seriesName, QStringLiteral("Invoices"));
    e.editor.setSaved();
    e.editor.setSeries(QStringLiteral("id-2"), QStringLiteral("Raffle"), true);
    QVERIFY(e.editor.isModified());
    e.editor.undo();
    QCOMPARE(e.t().seriesId, QStringLiteral("id-2"));
}

// "250" typed into Start Number: three edits, one step until the field is left.
void TestEditorController::typingIntoAFieldIsOneStep()
{
    Editor e(2);
    for (int v : {2, 25, 250})
        e.editor.setNumber(Run::StartNumber, v);
    QCOMPARE(e.steps(), 1);
    QCOMPARE(e.t().startNumber, 250);
    e.editor.undo();
    QCOMPARE(e.t().startNumber, 1);
    e.editor.redo();
    QCOMPARE(e.t().startNumber, 250);

    e.editor.endRun(); // the field was left
    e.editor.setNumber(Run::StartNumber, 7);
    QCOMPARE(e.steps(), 2);
    // Another field is another step even without leaving.
    e.editor.setNumber(Run::Copies, 3);
    QCOMPARE(e.steps(), 3);
    e.editor.undo();
    QCOMPARE(e.t().copies, 1);
    QCOMPARE(e.t().startNumber, 7);
}

void TestEditorController::typingBackToTheStartLeavesNoStep()
{
    Editor e;
    e.editor.setNumber(Run::StartNumber, 12);
    e.editor.setNumber(Run::StartNumber, 1);
    QVERIFY(!e.editor.undoStack()->canUndo());
    QVERIFY(!e.editor.isModified());
}

void TestEditorController::runs_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("steps");
    // L/R/U/D: a press of an arrow key; | the run ends (another key, a click, the focus leaves);
    // b d e: a drag begins, moves, ends.
    QTest::newRow("one key held") << "LLLLL" << 1;
    QTest::newRow("two keys") << "LLRR" << 2;
    QTest::newRow("one key, run ended") << "LL|L" << 2;
    QTest::newRow("a drag") << "bddde" << 1;
    QTest::newRow("a click that moves nothing") << "be" << 0;
    QTest::newRow("two drags") << "bdebde" << 2;
    QTest::newRow("a nudge, then a drag") << "Lbde" << 2;
}

void TestEditorController::runs()
{
    QFETCH(QString, gesture);
    QFETCH(int, steps);
    Editor e(3);
    e.editor.setSelection({1, 2});
    std::int64_t dragged = 0;
    const int d = 4 * EditorController::SNAP_GRID;
    for (QChar c : gesture) {
        switch (c.toLatin1()) {
        case 'L':
            e.editor.moveSelection(-d, 0, Run::NudgeLeft);
            break;
        case 'R':
            e.editor.moveSelection(d, 0, Run::NudgeRight);
            break;
        case '|':
            e.editor.endRun();
            break;
        case 'b':
            e.editor.beginDrag();
            dragged = 0;
            break;
        case 'd':
            dragged += 500;
            e.editor.dragBy(dragged, -dragged);
            break;
        case 'e':
            e.editor.endDrag();
            break;
        }
    }
    QCOMPARE(e.steps(), steps);
    // Undo as many times as there are steps: every head is back where it was.
    const Template start = templateWith(3);
    for (int i = 0; i < steps; ++i)
        e.editor.undo();
    for (int i = 1; i < 3; ++i)
        QCOMPARE(e.t().heads[i].pos, start.heads[i].pos);
}

void TestEditorController::modifiedFollowsTheSavedState()
{
    Editor e;
    QSignalSpy modified(&e.editor, &EditorController::modifiedChanged);
    QVERIFY(!e.editor.isModified());
    e.editor.setNumber(Run::Copies, 2);
    QVERIFY(e.editor.isModified());
    e.editor.setSaved();
    QVERIFY(!e.editor.isModified());
    e.editor.undo();
    QVERIFY(e.editor.isModified()); // away from what was saved, backwards
    e.editor.redo();
    QVERIFY(!e.editor.isModified());
    QCOMPARE(modified.count(), 4);
    // A change the editor did not make (a printer replaced on opening) has no step to undo.
    e.editor.markModified();
    QVERIFY(e.editor.isModified());
    // A new template is unmodified, whatever came before.
    e.editor.reset(templateWith(1));
    QVERIFY(!e.editor.isModified());
    QVERIFY(!e.editor.undoStack()->canUndo());
}

void TestEditorController::redoIsDroppedByANewEdit()
{
    Editor e;
    e.editor.setNumber(Run::Copies, 2);
    e.editor.undo();
    QVERIFY(e.editor.undoStack()->canRedo());
    e.editor.setNumber(Run::Skip, 1);
    QVERIFY(!e.editor.undoStack()->canRedo());
    e.editor.undo();
    QCOMPARE(e.t().copies, 1);
    QCOMPARE(e.t().skip, 0);
}

// Heads added, changed and deleted, settings, the PDF cleared: each step comes back whole, with
// the boxes it had, and the PDF as the same bytes.
void TestEditorController::undoRestoresEverything()
{
    Template t = templateWith(2);
    t.pdf = makeTestPdf({{}});
    t.pdfFileName = QStringLiteral("bg.pdf");
    Editor e;
    e.editor.reset(t);
    const Template before = e.t();
    QSignalSpy changed(&e.editor, &EditorController::templateChanged);

    e.editor.addHead();
    e.editor.setSelection({0});
    e.editor.editHeads(Run::Preface, [](Head &h) { h.preface = QStringLiteral("Ticket"); });
    e.editor.setNumber(Run::TotalPages, 500);
    e.editor.setSelection({1});
    e.editor.deleteSelection();
    e.editor.clearPdf();
    QCOMPARE(e.t().heads.size(), 2);
    QVERIFY(!e.t().hasPdf());

    e.editor.undo(); // the PDF
    QVERIFY(e.t().hasPdf());
    QCOMPARE(e.t().pdf.constData(), before.pdf.constData());
    e.editor.undo(); // the deletion
    QCOMPARE(e.t().heads.size(), 3);
    QCOMPARE(e.t().heads[0].preface, QStringLiteral("Ticket"));
    while (e.editor.undoStack()->canUndo())
        e.editor.undo();
    QVERIFY(e.t() == before);
    QVERIFY(changed.count() > 0);
    while (e.editor.undoStack()->canRedo())
        e.editor.redo();
    QCOMPARE(e.t().heads.size(), 2);
    QCOMPARE(e.t().totalPages, 500);
    QVERIFY(!e.t().hasPdf());
}

// A step that changes one head of many keeps that head alone; the others stay shared with the
// template (what keeps the memory per step small).
void TestEditorController::stepsShareUnchangedHeads()
{
    Editor e(50);
    e.editor.setSelection({7});
    QSignalSpy heads(&e.editor, &EditorController::headsChanged);
    e.editor.moveSelection(90, 0, Run::NudgeRight);
    QCOMPARE(heads.count(), 1);
    QCOMPARE(heads.first().at(0).value<QList<int>>(), QList<int>({7}));
    QCOMPARE(e.steps(), 1);
    const auto *step = e.editor.undoStack()->command(0);
    QCOMPARE(step->text(), QStringLiteral("Move Heads"));
    e.editor.undo();
    QCOMPARE(e.t().heads[7].pos, templateWith(50).heads[7].pos);
}

void TestEditorController::selectionComesBackWithItsStep()
{
    Editor e(4);
    e.editor.setSelection({2, 3});
    e.editor.deleteSelection();
    QCOMPARE(e.editor.selection(), QList<int>({1}));
    e.editor.setSelection({0});
    e.editor.undo();
    QCOMPARE(e.editor.selection(), QList<int>({2, 3}));
    e.editor.redo();
    QCOMPARE(e.editor.selection(), QList<int>({1}));

    // A step of some heads repaints the selection outlines that come and go with it.
    e.editor.undo();
    e.editor.setSelection({1});
    e.editor.setNumber(Run::Copies, 3);
    e.editor.setSelection({3});
    QSignalSpy repaint(&e.editor, &EditorController::headsChanged);
    e.editor.undo();
    QCOMPARE(e.editor.selection(), QList<int>({1}));
    QCOMPARE(repaint.count(), 1);
    const QList<int> touched = repaint.first().at(0).value<QList<int>>();
    QVERIFY(touched.contains(1) && touched.contains(3));
}

// Undo with the mouse button still down: the drag is over, its heads may be gone.
void TestEditorController::undoDuringADrag()
{
    Editor e(2);
    e.editor.addHead();
    e.editor.setSelection({2});
    e.editor.beginDrag();
    e.editor.undo();
    QCOMPARE(e.t().heads.size(), 2);
    e.editor.dragBy(900, 0); // must neither fail nor move anything
    e.editor.endDrag();
    QVERIFY(e.editor.undoStack()->canRedo());
    QCOMPARE(e.t().heads[1].pos, templateWith(2).heads[1].pos);
}

void TestEditorController::commonValues_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("shared");
    QTest::newRow("one head") << QList<int>{1} << true;
    QTest::newRow("two alike") << QList<int>{1, 3} << true;
    QTest::newRow("two different") << QList<int>{1, 2} << false;
    QTest::newRow("none") << QList<int>{} << false;
}

// Mixed is no value, never one of the values: 0 and -1 are values like any other.
void TestEditorController::commonValues()
{
    QFETCH(QList<int>, selected);
    QFETCH(bool, shared);
    Template t = templateWith(4);
    t.heads[1].seed = 0;
    t.heads[3].seed = 0;
    t.heads[2].seed = 5;
    t.heads[1].rotation = t.heads[3].rotation = -1; // as a damaged file may hold
    t.heads[2].rotation = 90;
    t.heads[1].preface = t.heads[3].preface = QStringLiteral("no.");
    t.heads[2].preface = QStringLiteral("No.");
    Editor e;
    e.editor.reset(t);
    e.editor.setSelection(selected);
    const auto seed = e.editor.common([](const Head &h) { return h.seed; });
    const auto rotation = e.editor.common([](const Head &h) { return h.rotation; });
    const auto preface = e.editor.common([](const Head &h) { return h.preface; });
    QCOMPARE(seed.has_value(), shared);
    QCOMPARE(rotation.has_value(), shared);
    QCOMPARE(preface.has_value(), shared); // texts compare case and all
    if (shared) {
        QCOMPARE(*seed, 0);
        QCOMPARE(*rotation, -1);
    }
}

void TestEditorController::editsKeepHeadsOnThePageAndTheGrid()
{
    Editor e(2);
    e.editor.setSelection({1});
    e.editor.moveSelection(-100000, 100000, Run::NudgeLeft);
    const Head &h = e.t().heads[1];
    QCOMPARE(h.box.left, 0);
    QCOMPARE(h.box.top, 0);
    e.editor.endRun();
    e.editor.editHeads(Run::PositionX, [](Head &head) { head.pos.x = 1000; });
    QCOMPARE(e.t().heads[1].box.left % EditorController::SNAP_GRID, 0);
    e.editor.editHeads(Run::PositionX, [](Head &head) { head.pos.x = 1 << 30; });
    const TwipRect page = e.editor.pageRect();
    // Pulled back to the right edge, give or take the grid's rounding.
    QVERIFY(std::abs(e.t().heads[1].box.right - page.right) < EditorController::SNAP_GRID);
    // The caption stands by its head wherever it went.
    QVERIFY(!e.t().heads[1].caption.isEmpty());
}

void TestEditorController::pasteCascadesAndIsOneStep()
{
    Editor e(2);
    e.editor.setSelection({1});
    QSignalSpy clipboard(&e.editor, &EditorController::clipboardChanged);
    QVERIFY(e.editor.clipboardEmpty());
    e.editor.copySelection();
    QCOMPARE(clipboard.count(), 1);
    e.editor.paste();
    e.editor.paste();
    QCOMPARE(e.t().heads.size(), 4);
    QCOMPARE(e.editor.selection(), QList<int>({3}));
    const TwipPoint a = e.t().heads[2].pos, b = e.t().heads[3].pos;
    QCOMPARE(b.x - a.x, 4 * EditorController::SNAP_GRID);
    QCOMPARE(b.y - a.y, -8 * EditorController::SNAP_GRID);
    QCOMPARE(e.steps(), 2);
    e.editor.undo();
    QCOMPARE(e.t().heads.size(), 3);
    // The clipboard survives a new template.
    e.editor.reset(templateWith(1));
    QVERIFY(!e.editor.clipboardEmpty());
}

void TestEditorController::masterCannotBeDeleted()
{
    Editor e(3);
    e.editor.setSelection({0, 2});
    QVERIFY(!e.editor.canDeleteSelection());
    e.editor.deleteSelection();
    QCOMPARE(e.t().heads.size(), 3);
    QCOMPARE(e.steps(), 0);
    e.editor.clearSelection();
    QVERIFY(!e.editor.canDeleteSelection());
}

void TestEditorController::textsAreKeptAsTyped()
{
    Editor e;
    e.editor.editHeads(Run::Preface, [](Head &h) { h.preface = QStringLiteral("Счёт №"); });
    QCOMPARE(e.t().heads[0].preface, QStringLiteral("Счёт №"));
    QCOMPARE(e.t().heads[0].label(1), QStringLiteral("Счёт № 00001"));
}

// An exact count of tickets follows Start Number; once the heads are no longer the layout's
// tickets (a head added), a new Start Number prints every place rather than a stale count hiding
// numbers.
void TestEditorController::exactCountFollowsOrGoes()
{
    Editor e;
    const TicketLayout layout{2, 2, 4000, 3000, 7, true};
    e.editor.applyTickets(layout, PlanTickets(e.t(), layout));
    QCOMPARE(e.t().lastNumber, std::optional<qint64>(7));
    e.editor.setNumber(Run::StartNumber, 101);
    e.editor.endRun();
    QCOMPARE(e.t().lastNumber, std::optional<qint64>(107));
    e.editor.addHead();
    e.editor.setNumber(Run::StartNumber, 201);
    QCOMPARE(e.t().lastNumber, std::nullopt);
    e.editor.undo();
    QCOMPARE(e.t().lastNumber, std::optional<qint64>(107));
}

// A data file numbers the job for its rows in one step: the tickets' exact count, the sheets and
// the piles, undone together with the file.
void TestEditorController::dataFileNumbersTheJob()
{
    Editor e;
    const TicketLayout layout{2, 2, 4000, 3000, 100, true};
    e.editor.applyTickets(layout, PlanTickets(e.t(), layout));
    const Template before = e.t();
    const int steps = e.steps();
    const DataFile data{QStringLiteral("/tmp/seats.csv"), {}, {QStringLiteral("Name")}};
    QCOMPARE(e.editor.setDataFile(data, 10), QString());
    QCOMPARE(e.steps(), steps + 1);
    QCOMPARE(e.t().data, std::optional<DataFile>(data));
    QCOMPARE(e.t().totalPages, 3);
    QCOMPARE(e.t().tickets->tickets, qint64(10));
    QCOMPARE(e.t().lastNumber, std::optional<qint64>(10));
    QCOMPARE(e.t().heads[1].seed, 3); // the second pile starts at number 4
    // The file's rows changed: numbered again, one more step.
    QCOMPARE(e.editor.numberForRows(13), QString());
    QCOMPARE(e.t().totalPages, 4);
    QCOMPARE(e.steps(), steps + 2);
    QVERIFY(!e.editor.numberForRows(0).isEmpty()); // no rows: nothing changes
    QCOMPARE(e.steps(), steps + 2);
    e.editor.undo();
    e.editor.undo();
    QVERIFY(e.t() == before);
}

QTEST_MAIN(TestEditorController)
#include "tst_editorcontroller.moc"
