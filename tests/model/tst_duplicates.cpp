/*
 * Checks FindDuplicateNumber, which looks for a number that two different sheet sets of a job
 * would print, and the warning DuplicateMessage makes of it. Hand-worked jobs in
 * firstDuplicate_data fix the answer for known layouts, including jobs far too long to print out.
 * agreesWithPrinting then runs thousands of small jobs against bruteForce, which walks the sheets
 * and remembers where it first saw a number. Both tests compare the number, the sheet and the
 * earlier sheet, so a right number on a wrong sheet fails too.
 */
#include "model/duplicates.h"
#include "model/template.h"
#include "testjob.h"

#include <QTest>
#include <map>

namespace {

// The first duplicate found by printing the job sheet by sheet: the earliest sheet that carries a
// number an earlier sheet set printed, its lowest such number, and the first sheet that printed it.
std::optional<DuplicateNumber> bruteForce(const Template &doc)
{
    // One index per number is enough: the walk ends at the first number two sets share, so until
    // then no entry belongs to two sets.
    std::map<qint64, std::pair<qint64, qint64>> seen; // number -> (index, first sheet)
    for (qint64 sheet = 1; sheet <= doc.sheetCount(); ++sheet) {
        const qint64 index = doc.sheetIndex(sheet);
        // A negative index marks a blank sheet, which prints no number and so can neither repeat
        // one nor be the first to carry it.
        if (index < 0)
            continue;
        std::optional<DuplicateNumber> found;
        for (int k = 0; k < doc.heads.size(); ++k) {
            const qint64 value = doc.headValue(index, doc.heads[k]);
            const auto it = seen.find(value);
            // The same index means another copy of the set, or two heads of one set with equal
            // seeds, such as a ticket and its stub; neither is a duplicate. Taking the lowest
            // value makes the result independent of the order of the heads.
            if (it != seen.end() && it->second.first != index && (!found || value < found->number))
                found = DuplicateNumber{value, sheet, it->second.second};
        }
        if (found)
            return found;
        // emplace leaves an existing entry alone, so with 2 copies a number of the first set stays
        // recorded for sheet 1, not sheet 2.
        for (int k = 0; k < doc.heads.size(); ++k)
            seen.emplace(doc.headValue(index, doc.heads[k]), std::make_pair(index, sheet));
    }
    return std::nullopt;
}

QList<int> piles(int count, int spacing, bool descending = false)
{
    // piles(8, 125) gives 0, 125, ... 875, and the descending form gives 875 down to 0.
    QList<int> seeds;
    for (int k = 0; k < count; ++k)
        seeds << (descending ? count - 1 - k : k) * spacing;
    return seeds;
}

} // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end. Qt Test calls the private slots as
// tests, and calls a slot ending in _data first to fill the table of the test it is named after.
class TestDuplicates : public QObject
{
    Q_OBJECT
private slots:
    void firstDuplicate_data();
    void firstDuplicate();
    void agreesWithPrinting();
    void message();
};

void TestDuplicates::firstDuplicate_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("skip");
    QTest::addColumn<QList<int>>("seeds");
    QTest::addColumn<qint64>("number"); // -1: none reported
    QTest::addColumn<qint64>("sheet");
    QTest::addColumn<qint64>("earlierSheet");
    const qint64 none = -1;
    QTest::newRow("ticket and stub, same seed")
        << 1 << 1 << 100 << true << 1 << 0 << QList<int>{0, 0} << none << 0ll << 0ll;
    QTest::newRow("multi-part copies")
        << 1 << 1 << 10 << true << 3 << 0 << QList<int>{0} << none << 0ll << 0ll;
    // With 125 sets the piles just touch: the first head prints 1 to 125, the second 126 to 250.
    QTest::newRow("cut and stack as laid out")
        << 1 << 1 << 125 << true << 1 << 0 << piles(8, 125) << none << 0ll << 0ll;
    // The first head now runs on past its pile: set index 125 prints 1 + 125 = 126, which the
    // second head (seed 125) printed on sheet 1. That sheet repeats 251 and others as well; the
    // lowest is reported.
    QTest::newRow("cut and stack after Total Pages grew")
        << 1 << 1 << 20000 << true << 1 << 0 << piles(8, 125) << 126ll << 126ll << 1ll;
    // A set now takes 2 + 1 = 3 sheets, so set index 125 begins on sheet 125 * 3 + 1 = 376.
    QTest::newRow("cut and stack grew, copies 2, skip 1")
        << 1 << 1 << 200 << true << 2 << 1 << piles(8, 125) << 126ll << 376ll << 1ll;
    // Descending starts at the highest number: sheet 1 prints 200 with seed 0. Sheet 126 is down
    // to 75, and 75 + 125 = 200 repeats it.
    QTest::newRow("cut and stack grew, descending")
        << 1 << 1 << 200 << false << 1 << 0 << piles(8, 125, true) << 200ll << 126ll << 1ll;
    QTest::newRow("cut and stack shrunk: gaps, no duplicate")
        << 1 << 1 << 100 << true << 1 << 0 << piles(8, 125) << none << 0ll << 0ll;
    QTest::newRow("across each sheet")
        << 1 << 8 << 125 << true << 1 << 0 << piles(8, 1) << none << 0ll << 0ll;
    QTest::newRow("across each sheet, Step lowered to 1")
        << 1 << 1 << 125 << true << 1 << 0 << piles(8, 1) << 2ll << 2ll << 1ll;
    // The heads print 1, 11, 21 and 6, 16, 26: a seed difference of 5 is no multiple of step 10,
    // so they never meet.
    QTest::newRow("seeds apart by no whole number of steps")
        << 1 << 10 << 1000 << true << 1 << 0 << QList<int>{0, 5} << none << 0ll << 0ll;
    // Sheets 1 and 2 are copies of one set, so the repeat starts on sheet 3. It carries 37 and 17,
    // and the lower one is reported although its head comes second.
    QTest::newRow("Step 0 repeats every set")
        << 7 << 0 << 2 << true << 2 << 0 << QList<int>{30, 10} << 17ll << 3ll << 1ll;
    QTest::newRow("Step 0, descending")
        << 7 << 0 << 5 << false << 1 << 0 << QList<int>{0} << 7ll << 2ll << 1ll;
    QTest::newRow("Step 0, one page")
        << 1 << 0 << 1 << true << 1 << 0 << QList<int>{0, 0} << none << 0ll << 0ll;
    QTest::newRow("every sheet blank")
        << 1 << 0 << 10 << true << 0 << 2 << QList<int>{0} << none << 0ll << 0ll;
    QTest::newRow("Copies 0, Skip 1 prints every sheet")
        << 1 << 1 << 5 << true << 0 << 1 << QList<int>{0, 1} << 2ll << 2ll << 1ll;
    // The seeds are 1999999600 / 9999998 = 200 steps apart. Set index 200 begins on sheet 200 *
    // 19999996 + 1 = 3999999201, which needs more than 32 bits.
    QTest::newRow("huge values, largest sheet numbers")
        << 9999998 << 9999998 << 9999999 << true << 9999998 << 9999998 << QList<int>{0, 1999999600}
        << 2009999598ll << 3999999201ll << 1ll;
    // The seeds are 2000000000 / 1000 = 2000000 steps apart, so they meet on sheet 2000001. With
    // 1999999 pages, as in the next row, the job ends before that.
    QTest::newRow("huge seeds, within Total Pages")
        << 1 << 1000 << 9999999 << true << 1 << 0 << QList<int>{0, 2000000000} << 2000000001ll
        << 2000001ll << 1ll;
    QTest::newRow("huge seeds, beyond Total Pages")
        << 1 << 1000 << 1999999 << true << 1 << 0 << QList<int>{0, 2000000000} << none << 0ll
        << 0ll;
    // Sheet 1 prints -4 and 6, sheet 2 prints 6 and 16. Numbers below zero take part like the
    // rest.
    QTest::newRow("negative seeds of a damaged file")
        << 1 << 10 << 2 << true << 1 << 0 << QList<int>{-5, 5} << 6ll << 2ll << 1ll;
}

void TestDuplicates::firstDuplicate()
{
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(int, total);
    QFETCH(bool, ascending);
    QFETCH(int, copies);
    QFETCH(int, skip);
    QFETCH(QList<int>, seeds);
    QFETCH(qint64, number);
    QFETCH(qint64, sheet);
    QFETCH(qint64, earlierSheet);
    Template doc;
    setUpJob(doc, TestJob{start, step, total, ascending, copies, skip, seeds});
    const std::optional<DuplicateNumber> d = FindDuplicateNumber(doc);
    // Where none is expected, a wrong find is printed as its warning text, which tells more than a
    // bare failure.
    if (number < 0) {
        QVERIFY2(!d, d ? qPrintable(DuplicateMessage(doc, *d)) : "");
        return;
    }
    QVERIFY(d);
    QCOMPARE(d->number, number);
    QCOMPARE(d->sheet, sheet);
    QCOMPARE(d->earlierSheet, earlierSheet);
}

// The arithmetic against printing small jobs sheet by sheet, over every order, step sign and
// group shape, with seeds that meet, miss and share.
void TestDuplicates::agreesWithPrinting()
{
    // Seeds 0 and 12 show why step and total vary: at step 3 they meet 4 sets apart, while step 2
    // would need 6 sets and 6 pages reach only 5.
    const QList<QList<int>> seedSets = {{0},          {0, 0},    {0, 3},     {0, 3, 6},
                                        {6, 0, 3, 3}, {0, 2, 5}, {-4, 4, 1}, {0, 12}};
    Template doc;
    int jobs = 0;
    for (const QList<int> &seeds : seedSets)
        for (int step = -3; step <= 3; ++step)
            for (int total = 1; total <= 6; ++total)
                for (bool ascending : {true, false})
                    for (auto [copies, skip] :
                         {std::pair{1, 0}, {2, 0}, {1, 2}, {0, 1}, {0, 2}, {0, 0}}) {
                        setUpJob(doc, TestJob{5, step, total, ascending, copies, skip, seeds});
                        const std::optional<DuplicateNumber> expected = bruteForce(doc);
                        const std::optional<DuplicateNumber> found = FindDuplicateNumber(doc);
                        const QByteArray job =
                            QStringLiteral("step %1 total %2 %3 copies %4 skip %5 seeds %6")
                                .arg(step)
                                .arg(total)
                                .arg(ascending ? "up" : "down")
                                .arg(copies)
                                .arg(skip)
                                .arg(QVariant::fromValue(seeds).toStringList().join(','))
                                .toUtf8();
                        // QVERIFY2 leaves the test when it fails, so the reads through found below
                        // never touch an empty optional.
                        QVERIFY2(bool(found) == bool(expected), job.constData());
                        if (expected) {
                            QVERIFY2(found->number == expected->number, job.constData());
                            QVERIFY2(found->sheet == expected->sheet, job.constData());
                            QVERIFY2(found->earlierSheet == expected->earlierSheet,
                                     job.constData());
                        }
                        ++jobs;
                    }
    // Guards against loops that silently run short: 8 seed sets * 7 steps * 6 totals * 2 orders *
    // 6 group shapes make 4032 jobs.
    QVERIFY(jobs > 1000);
}

// The warning names the number and both sheets, and the cause where the seeds show it.
void TestDuplicates::message()
{
    Template doc;
    setUpJob(doc, TestJob{1, 1, 20000, true, 1, 0, piles(8, 125)});
    const QString text = DuplicateMessage(doc, *FindDuplicateNumber(doc));
    // The blank after "sheet 1 " matters: without it "sheet 126" would satisfy the check for the
    // earlier sheet as well.
    QVERIFY2(text.contains("Number 126") && text.contains("sheet 1 ") &&
                 text.contains("sheet 126") && text.contains("laid out for 125 pages") &&
                 text.contains("20000"),
             qPrintable(text));
    setUpJob(doc, TestJob{1, 0, 3, true, 1, 0, {0}});
    QVERIFY(DuplicateMessage(doc, *FindDuplicateNumber(doc)).contains("Step is 0"));
}

QTEST_APPLESS_MAIN(TestDuplicates)
#include "tst_duplicates.moc"
