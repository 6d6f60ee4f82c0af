/*
 * Exercises the document model without a window: its defaults, the placing of heads, copying and
 * comparing, the lifetime of a background PDF, and opening a saved file. Most tests call
 * OnNewDocument first, since it supplies the first head and the defaults they build on. Copies
 * made by CopyValues hold heads of their own but share the PDF content, and IsEqual compares
 * values, whichever object holds them. Where the printer matters, a FakePrinters object sets which
 * printers exist and records the names applied.
 */
#include "model/sequoradoc.h"
#include "testenv.h"
#include "testpdf.h"
#include "twipstest.h"

#include <QTemporaryDir>
#include <QTest>

class TestDocument : public QObject
{
    Q_OBJECT
private slots:
    void newDocumentDefaults();
    void addHeadSteps();
    void addHeadAfterDelete();
    void landscapeTurnsThePage();
    void copyValuesAndIsEqual();
    void isEqualIgnoresCachedBoxes();
    void snapshotsSharePdfContent();
    void deleteContentsKeepsPdfOnlyWhenNewFromPdf();
    void openReplacesMissingPrinter_data();
    void openReplacesMissingPrinter();
};

void TestDocument::newDocumentDefaults()
{
    FakePrinters printers({"Office"});
    CSequoraDoc doc;
    QVERIFY(doc.OnNewDocument());
    // Lengths are in twips, 1440 to the inch: 12240 by 15840 is 8.5 by 11 inches. Heads lie below
    // the page's top edge at negative y, so -360 is a quarter inch down.
    QCOMPARE(doc.m_nPaperWidth, 12240);
    QCOMPARE(doc.m_nPaperHeight, 15840);
    QCOMPARE(doc.m_wPaperCode, 1);
    QCOMPARE(doc.m_wOrientation, 1);
    QCOMPARE(doc.m_nStartNumber, 1);
    QCOMPARE(doc.m_nStep, 1);
    QCOMPARE(doc.m_nCopies, 1);
    QCOMPARE(doc.m_nSkip, 0);
    QCOMPARE(doc.m_nTotalPages, 10);
    QCOMPARE(doc.m_bAscending, 1);
    QCOMPARE(doc.m_strPrinterName, QByteArray("Office"));
    QVERIFY(!doc.m_pPdfDoc);
    QVERIFY(!doc.m_pdfPage.IsValid());
    QCOMPARE(doc.GetHeadCount(), 1);
    QCOMPARE(doc.GetHeadAt(0)->m_ptPos, (TwipPoint{180, -360}));
    QVERIFY(!doc.IsModified());
    QCOMPARE(printers.applied, QList<QByteArray>{"Office"});
}

// AddHead returns the new head's index, and places the head at index i at (i + 1) times (180,
// -360): index 2 gives (540, -1080).
void TestDocument::addHeadSteps()
{
    CSequoraDoc doc;
    doc.OnNewDocument();
    QCOMPARE(doc.AddHead(), 1);
    QCOMPARE(doc.AddHead(), 2);
    QCOMPARE(doc.GetHeadAt(1)->m_ptPos, (TwipPoint{360, -720}));
    QCOMPARE(doc.GetHeadAt(2)->m_ptPos, (TwipPoint{540, -1080}));
}

void TestDocument::addHeadAfterDelete()
{
    CSequoraDoc doc;
    doc.OnNewDocument();
    doc.AddHead();
    doc.AddHead();
    doc.GetHeadAt(2)->m_nSeed = 3;
    doc.DeleteHead(1);
    QCOMPARE(doc.GetHeadCount(), 2);
    QCOMPARE(doc.GetHeadAt(1)->m_nSeed, 3); // the third head moved up
    doc.AddHead();
    // The place follows from the number of heads, not from the last head's position: two remain,
    // so the new one gets the third place. Stepping on from the last head, itself at (540, -1080),
    // would give (720, -1440).
    QCOMPARE(doc.GetHeadAt(2)->m_ptPos, (TwipPoint{540, -1080}));
}

void TestDocument::landscapeTurnsThePage()
{
    CSequoraDoc doc;
    doc.m_wOrientation = 2;
    QCOMPARE(doc.GetPageExtent(), (TwipSize{15840, 12240}));
    // Orientation swaps the sides of the page extent only; the paper size stays as the sheet is
    // fed, so callers must pick the right one of the two.
    QCOMPARE(doc.GetPaperSize(), (TwipSize{12240, 15840}));
}

void TestDocument::copyValuesAndIsEqual()
{
    CSequoraDoc doc;
    doc.OnNewDocument();
    doc.AddHead();
    doc.m_nStartNumber = 500;
    doc.m_bAscending = 0;
    doc.m_strPrinterName = "Shop";

    CSequoraDoc copy{CSequoraDoc::SnapshotTag()};
    copy.CopyValues(doc);
    QVERIFY(copy.IsEqual(doc));
    QVERIFY(doc.IsEqual(copy));
    QCOMPARE(copy.GetHeadCount(), 2);
    QVERIFY(copy.GetHeadAt(1) != doc.GetHeadAt(1)); // heads are copied, not shared

    doc.GetHeadAt(1)->m_strSuffix = "B";
    QVERIFY(!copy.IsEqual(doc));
    doc.GetHeadAt(1)->m_strSuffix.clear();
    // Undoing the edit makes the two equal again, so the comparison rests on current values and
    // not on a record that something changed.
    QVERIFY(copy.IsEqual(doc));
    doc.m_nSkip = 1;
    QVERIFY(!copy.IsEqual(doc));
}

void TestDocument::isEqualIgnoresCachedBoxes()
{
    CSequoraDoc a, b;
    a.OnNewDocument();
    b.OnNewDocument();
    // These boxes are derived data; if they counted, a document could differ from its snapshot
    // without any edit.
    b.GetHeadAt(0)->m_rectBox = {1, 2, 3, 4};
    b.GetHeadAt(0)->m_rectCaption = {1, 2, 3, 4};
    QVERIFY(a.IsEqual(b));
}

void TestDocument::snapshotsSharePdfContent()
{
    CSequoraDoc doc;
    doc.OnNewDocument();
    doc.SetPdf(PdfContent::open(makeTestPdf({{}, {}})), "/tmp/a.pdf", 2);
    QCOMPARE(doc.m_nPdfLength, quint32(doc.m_pPdfDoc->data().size()));

    // A weak pointer watches the content without keeping it alive, so it expires exactly when the
    // last document lets go.
    std::weak_ptr<const PdfContent> alive = doc.m_pPdfDoc;
    {
        CSequoraDoc copy{CSequoraDoc::SnapshotTag()};
        copy.CopyValues(doc);
        QVERIFY(copy.m_pPdfDoc == doc.m_pPdfDoc);
        QVERIFY(copy.m_pdfPage.IsValid());
        QCOMPARE(copy.m_pdfPage.number(), 2);
        QVERIFY(copy.IsEqual(doc));
        // Dropping the page alone already breaks equality, while the content stays; ClearPdf then
        // gives up this document's share of it.
        doc.ClearPdfPage();
        QVERIFY(!copy.IsEqual(doc)); // background validity differs
        doc.ClearPdf();
        QVERIFY(!alive.expired()); // the copy still holds the content
    }
    QVERIFY(alive.expired()); // the last holder released it
}

void TestDocument::deleteContentsKeepsPdfOnlyWhenNewFromPdf()
{
    CSequoraDoc doc;
    doc.OnNewDocument();
    doc.SetPdf(PdfContent::open(makeTestPdf({{}})), "a.pdf", 1);
    // The flag spares the PDF for one DeleteContents call, which removes the heads regardless.
    doc.m_bNewFromPdf = 1;
    doc.DeleteContents();
    QVERIFY(doc.m_pdfPage.IsValid());
    QCOMPARE(doc.GetHeadCount(), 0);

    doc.DeleteContents(); // the flag was reset by the first pass
    QVERIFY(!doc.m_pdfPage.IsValid());
    QVERIFY(!doc.m_pPdfDoc);
    QCOMPARE(doc.m_nPdfLength, 0u);
}

void TestDocument::openReplacesMissingPrinter_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QList<QByteArray>>("printers");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("modified");

    QTest::newRow("printer exists") << QByteArray("Shop") << QList<QByteArray>{"Office", "Shop"} << QByteArray("Shop") << false;
    QTest::newRow("printer missing") << QByteArray("Gone") << QList<QByteArray>{"Office", "Shop"} << QByteArray("Office") << true;
    QTest::newRow("no printer at all") << QByteArray("Gone") << QList<QByteArray>{} << QByteArray() << true;
    // Modified means the stored name had to change. Here an empty name stays empty, so the
    // document opens unmodified, unlike the row above, where "Gone" is cleared.
    QTest::newRow("none stored, none here") << QByteArray() << QList<QByteArray>{} << QByteArray() << false;
}

void TestDocument::openReplacesMissingPrinter()
{
    QFETCH(QByteArray, stored);
    QFETCH(QList<QByteArray>, printers);
    QFETCH(QByteArray, expected);
    QFETCH(bool, modified);

    QTemporaryDir dir;
    const QString path = dir.filePath("t.sqt");
    {
        CSequoraDoc doc;
        doc.OnNewDocument();
        // Set after OnNewDocument, which picks a printer itself and would overwrite the name.
        doc.m_strPrinterName = stored;
        QVERIFY(doc.OnSaveDocument(path, nullptr));
    }
    // Must exist before the file is opened, as OnOpenDocument looks the stored name up among these
    // printers.
    FakePrinters env(printers);
    CSequoraDoc doc;
    QString error;
    QVERIFY2(doc.OnOpenDocument(path, &error), qPrintable(error));
    QCOMPARE(doc.m_strPrinterName, expected);
    QCOMPARE(doc.IsModified(), modified);
    // A printer is applied exactly when one is expected; with an empty name nothing may be
    // applied.
    QCOMPARE(env.applied.isEmpty(), expected.isEmpty());
}

QTEST_APPLESS_MAIN(TestDocument)
#include "tst_document.moc"
