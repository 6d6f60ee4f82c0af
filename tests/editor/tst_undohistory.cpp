/*
 * Checks the undo history as a list of document states. Start records the first state, PushUndo is
 * called after a change and records the new state if it differs, and Undo copies the previous
 * state back into the document. The modified flag follows: set by a recorded change, cleared when
 * the starting state is reached again.
 */
#include "editor/undohistory.h"
#include "model/sequoradoc.h"
#include "testpdf.h"

#include <QTest>

class TestUndoHistory : public QObject
{
    Q_OBJECT
private slots:
    void recordsOnlyChanges();
    void undoStepsBackAndClearsModified();
    void nextChangeReplacesUndoneSteps();
    void restoresEverything();
};

namespace {

// OnNewDocument already leaves one head, so the loop adds heads - 1 more; the count must be at
// least 1.
void newTemplate(CSequoraDoc &doc, int heads)
{
    doc.OnNewDocument();
    for (int i = 1; i < heads; ++i)
        doc.AddHead();
}

} // namespace

void TestUndoHistory::recordsOnlyChanges()
{
    CSequoraDoc doc;
    newTemplate(doc, 3);
    CUndoHistory undo;
    undo.Start(doc);
    QVERIFY(!undo.CanUndo());
    QVERIFY(!undo.PushUndo(doc)); // nothing changed
    QVERIFY(!doc.IsModified());
    doc.GetHeadAt(1)->m_rectBox = {1, 2, 3, 4}; // a measured box alone is no change
    QVERIFY(!undo.PushUndo(doc));
    doc.GetHeadAt(1)->m_ptPos.x += 45;
    QVERIFY(undo.PushUndo(doc));
    QVERIFY(doc.IsModified());
    QVERIFY(undo.CanUndo());
    doc.m_nStartNumber = 100;
    QVERIFY(undo.PushUndo(doc));
    // The starting state counts too: start, moved head, new start number.
    QCOMPARE(undo.GetStepCount(), 3);
}

void TestUndoHistory::undoStepsBackAndClearsModified()
{
    CSequoraDoc doc;
    newTemplate(doc, 2);
    CUndoHistory undo;
    undo.Start(doc);
    const int x = doc.GetHeadAt(1)->m_ptPos.x;
    doc.GetHeadAt(1)->m_ptPos.x = x + 180; // first drag
    undo.PushUndo(doc);
    doc.GetHeadAt(1)->m_ptPos.x = x + 360; // second drag
    undo.PushUndo(doc);

    QVERIFY(undo.Undo(doc));
    QCOMPARE(doc.GetHeadAt(1)->m_ptPos.x, x + 180);
    QVERIFY(doc.IsModified());
    QVERIFY(undo.CanUndo());
    QVERIFY(undo.Undo(doc));
    QCOMPARE(doc.GetHeadAt(1)->m_ptPos.x, x);
    QVERIFY(!doc.IsModified());
    QVERIFY(!undo.CanUndo());
    // At the starting state there is nothing to go back to, and Undo says so by returning false.
    QVERIFY(!undo.Undo(doc));
}

void TestUndoHistory::nextChangeReplacesUndoneSteps()
{
    CSequoraDoc doc;
    newTemplate(doc, 1);
    CUndoHistory undo;
    undo.Start(doc);
    doc.m_nCopies = 2;
    undo.PushUndo(doc);
    undo.Undo(doc);
    doc.m_nSkip = 1;
    QVERIFY(undo.PushUndo(doc));
    // Start plus copies = 2 made two steps. After the undo, skip = 1 takes the place of the undone
    // one, so the count is 2 and not 3.
    QCOMPARE(undo.GetStepCount(), 2);
    undo.Undo(doc);
    QCOMPARE(doc.m_nCopies, 1);
    QCOMPARE(doc.m_nSkip, 0);
}

// Heads added and deleted, settings, the PDF page cleared: each step comes back whole, with the
// boxes it had, sharing the PDF content.
void TestUndoHistory::restoresEverything()
{
    CSequoraDoc doc;
    newTemplate(doc, 2);
    doc.SetPdf(PdfContent::open(makeTestPdf({{}})), "bg.pdf", 1);
    doc.GetHeadAt(0)->m_rectBox = {0, 0, 100, -50};
    CUndoHistory undo;
    undo.Start(doc);
    // A separate copy of the starting values, since doc itself is changed from here on.
    CSequoraDoc before{CSequoraDoc::SnapshotTag()};
    before.CopyValues(doc);

    doc.AddHead();
    doc.GetHeadAt(0)->m_strPreface = "Ticket";
    doc.m_nTotalPages = 500;
    undo.PushUndo(doc);
    // Two changes under one PushUndo: a single Undo must bring back both the head and the PDF
    // page.
    doc.DeleteHead(1);
    doc.ClearPdfPage();
    undo.PushUndo(doc);

    undo.Undo(doc);
    QCOMPARE(doc.GetHeadCount(), 3);
    QCOMPARE(doc.GetHeadAt(0)->m_strPreface, QByteArray("Ticket"));
    QVERIFY(doc.GetPdfPage().IsValid());
    undo.Undo(doc);
    QVERIFY(doc.IsEqual(before));
    // Compared on its own because a different box does not count as a change to the document.
    QCOMPARE(doc.GetHeadAt(0)->m_rectBox, (TwipRect{0, 0, 100, -50}));
    // The same pointer, so the step shares the opened PDF instead of opening it again.
    QCOMPARE(doc.m_pPdfDoc, before.m_pPdfDoc);
}

QTEST_GUILESS_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
