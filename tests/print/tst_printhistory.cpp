/*
 * Each row's job fills a fresh template, its sheet text is parsed into a selection, and the record
 * made from both is compared with the row's values.
 */
#include "print/printhistory.h"

#include "model/template.h"
#include "testjob.h"

#include <QTest>

// The record of a job: the lowest and highest number its sheets print, whatever their sign, and
// the numbers as runs.
class TestPrintHistory : public QObject
{
    Q_OBJECT
private slots:
    void record_data();
    void record();
};

void TestPrintHistory::record_data()
{
    QTest::addColumn<TestJob>("job");
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<QString>("numbers");
    QTest::newRow("a run") << TestJob{1, 1, 10} << "3-5" << 3LL << 5LL << "3-5";
    // Ten sheets from -20 end at -20 + 9 = -11; the text's second dash marks the range, the third
    // a sign.
    QTest::newRow("numbers below zero (an old file's)")
        << TestJob{-20, 1, 10} << "1-10" << -20LL << -11LL << "-20--11";
    // Sheets 37 to 40 print 37-40 and, 125 higher, 162-165; 41 to 161 lie between first and last
    // but are not printed.
    QTest::newRow("piles: the reprint's numbers, not first to last")
        << TestJob{1, 1, 125, true, 1, 0, {0, 125}} << "37-40" << 37LL << 165LL
        << "37-40, 162-165";
}

void TestPrintHistory::record()
{
    QFETCH(TestJob, job);
    QFETCH(QString, sheets);
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(QString, numbers);
    Template doc;
    setUpJob(doc, job);
    // Parsing needs the sheet count, so the job is set up first.
    const PrintRecord r = PrintHistory::record(
        doc, *SheetSelection::parse(sheets, doc.sheetCount(), nullptr), {}, QStringLiteral("Shop"));
    QCOMPARE(r.first, first);
    QCOMPARE(r.last, last);
    QCOMPARE(r.numbers, numbers);
    QCOMPARE(r.sheets, sheets);
}

QTEST_GUILESS_MAIN(TestPrintHistory)
#include "tst_printhistory.moc"
