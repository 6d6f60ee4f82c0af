/*
 * Checks two directions of one mapping: which sheets carry given numbers
 * (SheetSelection::withNumbers, FindNumber) and which numbers given sheets print (NumbersOn).
 * Small jobs are walked sheet by sheet through the Template's own sheetIndex and headValue, and
 * that slow answer is compared with the computed one. Jobs too large to walk are compared with
 * results worked out by hand. Parsing sheet lists and splitting a selection into parts are tested
 * on their own, against fixed texts and counts.
 */
#include "model/sheetselection.h"
#include "model/template.h"
#include "testjob.h"

#include <QTest>
#include <random>
#include <set>

using Ranges = QList<SheetSelection::Range>;

namespace {

Template makeJob(const TestJob &job)
{
    Template doc;
    setUpJob(doc, job);
    return doc;
}

// Each number the sheets print, once, as the job prints them sheet by sheet.
std::multiset<qint64> printedOn(const Template &doc, const SheetSelection &chosen)
{
    // Collecting in a set drops repeats from copies or from heads that share a seed. The result is
    // handed back as a multiset only so that it compares with numbersIn, where a number held by
    // two runs counts twice and so fails the comparison.
    std::set<qint64> printed;
    for (const SheetSelection::Range &r : chosen.ranges())
        for (qint64 sheet = r.first; sheet <= r.last; ++sheet)
            if (const qint64 index = doc.sheetIndex(sheet); index >= 0)
                for (const Head &h : doc.heads)
                    if (doc.prints(doc.headValue(index, h)))
                        printed.insert(doc.headValue(index, h));
    return {printed.begin(), printed.end()};
}

// The numbers of the runs, as often as the runs hold them.
std::multiset<qint64> numbersIn(const QList<NumberRun> &runs)
{
    // The loop ends only for a positive stride.
    std::multiset<qint64> numbers;
    for (const NumberRun &r : runs)
        for (qint64 v = r.first; v <= r.last; v += r.stride)
            numbers.insert(v);
    return numbers;
}

bool carries(const Template &doc, qint64 sheet, qint64 first, qint64 last)
{
    // A negative index marks a blank sheet, which carries nothing. Unlike printedOn, this doesn't
    // ask doc.prints, so it looks at head values alone and suits jobs without a lastNumber.
    const qint64 index = doc.sheetIndex(sheet);
    if (index < 0)
        return false;
    for (const Head &head : doc.heads) {
        const qint64 v = doc.headValue(index, head);
        if (v >= first && v <= last)
            return true;
    }
    return false;
}

} // namespace

class TestSheetSelection : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each function ending in _data first, then its partner once for each row added
    // there. The others run once.
    void parse_data();
    void parse();
    void sheetsWithNumbers_data();
    void sheetsWithNumbers();
    void findInTheLargestJob();
    void split();
    void numbersOn_data();
    void numbersOn();
    void numbersOfTheLargestJob();
    void numbersOnAgreesWithTheSheets();
};

void TestSheetSelection::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Ranges>("expected"); // empty: refused
    QTest::addColumn<QString>("message");
    QTest::newRow("ranges and a sheet") << "37-40,88" << Ranges{{37, 40}, {88, 88}} << "";
    QTest::newRow("spaces, out of order") << " 88 , 37 - 40 " << Ranges{{37, 40}, {88, 88}} << "";
    // In sheet order the entries are 1-3, 4, 5-9 and 8-12: the first three touch, the last two
    // share 8 and 9, so one range 1-12 remains.
    QTest::newRow("overlapping and touching joined") << "5-9,1-3,4,8-12" << Ranges{{1, 12}} << "";
    QTest::newRow("the last sheet") << "100" << Ranges{{100, 100}} << "";
    QTest::newRow("backwards") << "40-37" << Ranges{} << "runs backwards";
    QTest::newRow("past the job") << "99-101" << Ranges{} << "sheets 1 to 100; 101";
    QTest::newRow("sheet 0") << "0" << Ranges{} << "0 is not";
    QTest::newRow("a word") << "all" << Ranges{} << "\"all\" is neither";
    QTest::newRow("an empty entry") << "1,,2" << Ranges{} << "empty entry";
    QTest::newRow("nothing") << "" << Ranges{} << "empty entry";
    QTest::newRow("a negative sheet") << "-3" << Ranges{} << "neither";
}

void TestSheetSelection::parse()
{
    QFETCH(QString, text);
    QFETCH(Ranges, expected);
    QFETCH(QString, message);
    QString error;
    // The highest sheet is 100 for every row, which is why "100" is accepted and "99-101" is
    // refused with a message naming 101.
    const std::optional<SheetSelection> s = SheetSelection::parse(text, 100, &error);
    if (expected.isEmpty()) {
        QVERIFY(!s);
        QVERIFY2(error.contains(message), qPrintable(error));
        return;
    }
    // Must come before the selection is used below: it stops the row if parsing failed and shows
    // the parser's message.
    QVERIFY2(s, qPrintable(error));
    QCOMPARE(s->ranges(), expected);
    // What it shows reads back the same.
    QCOMPARE(SheetSelection::parse(s->toString(), 100, nullptr)->ranges(), expected);
}

void TestSheetSelection::sheetsWithNumbers_data()
{
    QTest::addColumn<TestJob>("job");
    QTest::newRow("one head") << TestJob{};
    QTest::newRow("descending, step 3") << TestJob{100, 3, 40, false};
    QTest::newRow("copies and skip") << TestJob{1, 1, 30, true, 2, 1};
    QTest::newRow("descending with skip") << TestJob{7, 2, 25, false, 1, 2};
    QTest::newRow("step 0") << TestJob{50, 0, 12};
    QTest::newRow("eight cut-and-stack piles")
        << TestJob{1, 1, 125, true, 1, 0, {0, 125, 250, 375, 500, 625, 750, 875}};
    QTest::newRow("piles with copies, descending")
        << TestJob{1, 2, 20, false, 3, 0, {0, 0, 40, 40, 80, 80}};
}

// Every sheet that carries a number of the range is chosen, each chosen range begins and ends on
// such a sheet, and only blank sheets lie between: against the job printed sheet by sheet.
void TestSheetSelection::sheetsWithNumbers()
{
    QFETCH(TestJob, job);
    const Template doc = makeJob(job);
    // Starting highest at 0 works because the jobs in the table have positive numbers only.
    qint64 lowest = std::numeric_limits<qint64>::max(), highest = 0;
    for (qint64 i = 0; i < doc.totalPages; ++i)
        for (const Head &h : doc.heads) {
            lowest = std::min(lowest, doc.headValue(i, h));
            highest = std::max(highest, doc.headValue(i, h));
        }
    // The queries take each end alone, ranges reaching past either end, one inside, two wholly
    // outside that must choose no sheet, and the whole job. For start 100, step 3 and 40 pages,
    // the inside query is 107-120: it holds 109 to 118, and its own first number, 107, is on no
    // sheet.
    const QList<std::pair<qint64, qint64>> queries = {
        {lowest, lowest},           {highest, highest},        {lowest - 5, lowest + 2},
        {highest - 1, highest + 9}, {lowest + 7, lowest + 20}, {highest + 1, highest + 10},
        {lowest - 10, lowest - 1},  {lowest, highest}};
    for (const auto &[first, last] : queries) {
        const SheetSelection s = SheetSelection::withNumbers(doc, first, last);
        for (qint64 sheet = 1; sheet <= doc.sheetCount(); ++sheet) {
            const bool chosen = std::any_of(s.ranges().cbegin(), s.ranges().cend(), [&](auto r) {
                return r.first <= sheet && sheet <= r.last;
            });
            const bool carrying = carries(doc, sheet, first, last);
            // A sheet may be chosen without carrying a number only if it is blank; a carrying
            // sheet left out fails either way.
            QVERIFY2(chosen == carrying || (chosen && doc.sheetIndex(sheet) < 0),
                     qPrintable(QStringLiteral("numbers %1-%2, sheet %3, chosen: %4")
                                    .arg(first)
                                    .arg(last)
                                    .arg(sheet)
                                    .arg(s.toString())));
        }
        // Ranges may span blank sheets but not end on them. With 2 copies and 1 blank sheet after
        // them, numbers 1-3 stand on sheets 1-2, 4-5 and 7-8, so a range may run 1-8 but not on to
        // the blank sheet 9.
        for (const SheetSelection::Range &r : s.ranges()) {
            QVERIFY(carries(doc, r.first, first, last));
            QVERIFY(carries(doc, r.last, first, last));
        }
        // Find Number: each place is the first sheet set whose head shows it, its copies whole.
        const QList<NumberPlace> places = FindNumber(doc, first);
        // Counts heads, not sheets: the break leaves a head after its first match, so with step 0,
        // where a head shows the same number throughout, it still counts once.
        int showing = 0;
        for (const Head &h : doc.heads)
            for (qint64 i = 0; i < doc.totalPages; ++i)
                if (doc.headValue(i, h) == first) {
                    ++showing;
                    break;
                }
        QCOMPARE(places.size(), showing);
        for (const NumberPlace &p : places) {
            const qint64 index = doc.sheetIndex(p.firstSheet);
            QVERIFY(index >= 0);
            QCOMPARE(doc.headValue(index, doc.heads[p.head]), first);
            QCOMPARE(doc.sheetIndex(p.lastSheet), index);
            // Together with the equal index above, this pins the place to all the copies of one
            // set, with neither a copy missing nor a blank sheet added.
            QCOMPARE(p.lastSheet - p.firstSheet + 1, qint64(job.copies));
            for (qint64 i = 0; i < index; ++i) // the first set that shows it
                QVERIFY(doc.headValue(i, doc.heads[p.head]) != first);
        }
    }
}

// Number 5,000,000 in a job of 9,999,999 sheets with four heads: each shows it on one sheet, found
// (by Find Number too) without walking the job.
void TestSheetSelection::findInTheLargestJob()
{
    const Template doc =
        makeJob(TestJob{1, 1, 9999999, true, 1, 0, {0, 1250000, 2500000, 3750000}});
    const SheetSelection s = SheetSelection::withNumbers(doc, 5000000, 5000000);
    // The head of seed 3,750,000 shows it on sheet 1,250,000, the master head on 5,000,000.
    QCOMPARE(
        s.ranges(),
        (Ranges{{1250000, 1250000}, {2500000, 2500000}, {3750000, 3750000}, {5000000, 5000000}}));
    const QList<NumberPlace> places = FindNumber(doc, 5000000);
    // The places come in sheet order, so the head with the largest seed, index 3, is first and the
    // master head last.
    QCOMPARE(places, (QList<NumberPlace>{{3, 1250000, 1250000, 1},
                                         {2, 2500000, 2500000, 1},
                                         {1, 3750000, 3750000, 1},
                                         {0, 5000000, 5000000, 1}}));
    // The highest number is 9999999 + 3750000 = 13749999, so the query covers everything and the
    // four heads' sheets must join into one range.
    const SheetSelection wide = SheetSelection::withNumbers(doc, 1, 20000000);
    QCOMPARE(wide.ranges(), (Ranges{{1, 9999999}}));
    QCOMPARE(wide.count(), qint64(9999999));
}

// Parts of a job keep the sheet order and hold the given number of sheets, the last the rest.
void TestSheetSelection::split()
{
    // Eight sheets in parts of three: parts are counted over the chosen sheets, not the sheet
    // numbers, so the second part crosses the gap from 5 to 8 and the last holds only 9 and 20.
    const SheetSelection s = *SheetSelection::parse("1-5, 8-9, 20", 100, nullptr);
    QCOMPARE(s.parts(3), qint64(3));
    QStringList parts;
    for (qint64 k = 0; k < s.parts(3); ++k)
        parts << s.part(k, 3).toString();
    QCOMPARE(parts, (QStringList{"1-3", "4-5, 8", "9, 20"}));
    const SheetSelection all = SheetSelection::all(10000);
    QCOMPARE(all.parts(3000), qint64(4));
    QCOMPARE(all.part(3, 3000).toString(), QStringLiteral("9001-10000"));
    QCOMPARE(SheetSelection::all(5).parts(10), qint64(1));
    // Two hundred thousand billion sheets: fifty million parts, none made until asked for.
    const SheetSelection huge = SheetSelection::all(200000000000000LL);
    // The last part begins after 49999999 x 4000000 sheets, hence at 199999996000001.
    QCOMPARE(huge.parts(4000000), qint64(50000000));
    QCOMPARE(huge.part(49999999, 4000000).toString(),
             QStringLiteral("199999996000001-200000000000000"));
    // Parts as large as a number can be: one, not an overflow into none.
    QCOMPARE(huge.parts(std::numeric_limits<qint64>::max()), qint64(1));
    // One sheet more than a part holds: the remainder needs a second part.
    QCOMPARE(huge.parts(199999999999999LL), qint64(2));
}

void TestSheetSelection::numbersOn_data()
{
    QTest::addColumn<TestJob>("job");
    QTest::addColumn<qint64>("lastNumber"); // 0: every place prints
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<QString>("expected");
    const QList<int> piles{0, 125, 250, 375, 500, 625, 750, 875};
    QTest::newRow("one head") << TestJob{} << 0LL << "1-10"
                              << "1-10";
    QTest::newRow("two ranges") << TestJob{} << 0LL << "1-2, 9-10"
                                << "1-2, 9-10";
    QTest::newRow("cut and stack, a reprint: a run a pile")
        << TestJob{1, 1, 125, true, 1, 0, piles} << 0LL << "37-40"
        << "37-40, 162-165, 287-290, 412-415, 537-540, 662-665, 787-790, 912-915";
    QTest::newRow("cut and stack, the whole job")
        << TestJob{1, 1, 125, true, 1, 0, piles} << 0LL << "1-125"
        << "1-1000";
    // Sheet 126 would show 1008 in its last pile, which is past the count of 1003.
    QTest::newRow("cut and stack, exact count: the last sheet's last pile blank")
        << TestJob{1, 1, 126, true, 1, 0, {0, 126, 252, 378, 504, 630, 756, 882}} << 1003LL << "126"
        << "126, 252, 378, 504, 630, 756, 882";
    QTest::newRow("across the sheet")
        << TestJob{1, 8, 10, true, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7}} << 0LL << "3-4"
        << "17-32";
    QTest::newRow("across, exact count")
        << TestJob{1, 8, 126, true, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7}} << 1003LL << "125-126"
        << "993-1003";
    QTest::newRow("copies and skip") << TestJob{1, 1, 30, true, 2, 1} << 0LL << "2-4"
                                     << "1-2";
    QTest::newRow("a blank sheet alone") << TestJob{1, 1, 30, true, 2, 1} << 0LL << "3"
                                         << "";
    QTest::newRow("step 2") << TestJob{1, 2, 10} << 0LL << "1-10"
                            << "1-19 in steps of 2";
    QTest::newRow("step 2, two heads between")
        << TestJob{1, 2, 10, true, 1, 0, {0, 1}} << 0LL << "1-10"
        << "1-20";
    QTest::newRow("step 2, two heads, a count")
        << TestJob{1, 2, 10, true, 1, 0, {0, 1}} << 15LL << "1-10"
        << "1-15";
    // Heads one apart with step 3 leave every third number out, so they stay two runs; with step 2
    // above they fill each other's gaps.
    QTest::newRow("step 3, two heads") << TestJob{1, 3, 10, true, 1, 0, {0, 1}} << 0LL << "1-10"
                                       << "1-28 in steps of 3, 2-29 in steps of 3";
    QTest::newRow("step 2, one sheet and two")
        << TestJob{1, 2, 10, true, 1, 0, {0, 1}} << 0LL << "1, 5-6"
        << "1-2, 9-12";
    QTest::newRow("descending, step 3") << TestJob{100, 3, 40, false} << 0LL << "1-2"
                                        << "214, 217";
    // Each set takes three sheets, two copies and a blank. Sheets 3-10 therefore hold sets 2, 3
    // and 4, which counting down show 145-152, 137-144 and 129-136; the count cuts the first at
    // 150.
    QTest::newRow("across, descending, with copies, blank sheets and a count")
        << TestJob{1, 8, 20, false, 2, 1, {0, 1, 2, 3, 4, 5, 6, 7}} << 150LL << "3-10"
        << "129-150";
    // The heads give 4-16, 5-17 and 11-23. The last two fall on the same steps of 3 and overlap at
    // 11, 14 and 17, so they must join into 5-23 without repeats.
    QTest::newRow("step 3, heads not evenly apart")
        << TestJob{1, 3, 6, true, 1, 0, {0, 1, 7}} << 0LL << "2-6"
        << "4-16 in steps of 3, 5-23 in steps of 3";
    QTest::newRow("step 0") << TestJob{50, 0, 12, true, 1, 0, {0, 5}} << 0LL << "1-12"
                            << "50, 55";
    QTest::newRow("piles with copies, descending")
        << TestJob{1, 2, 20, false, 3, 0, {0, 0, 40, 40, 80, 80}} << 0LL << "4-9"
        << "35, 37, 75, 77, 115, 117";
    // The heads give 1, 3, 5, 7 and 6, 8, 10, 12. Where they interleave the numbers are
    // consecutive, so the text changes stride twice, and 7 and 8 may each appear in one run only.
    QTest::newRow("step 2, a head that begins between the other's numbers")
        << TestJob{1, 2, 4, true, 1, 0, {0, 5}} << 0LL << "1-4"
        << "1-5 in steps of 2, 6-7, 8-12 in steps of 2";
}

// The numbers the sheets carry, as the job prints them sheet by sheet, and how they read.
void TestSheetSelection::numbersOn()
{
    QFETCH(TestJob, job);
    QFETCH(qint64, lastNumber);
    QFETCH(QString, sheets);
    QFETCH(QString, expected);
    Template doc = makeJob(job);
    // Zero leaves the job's lastNumber untouched instead of setting a count of 0.
    if (lastNumber > 0)
        doc.lastNumber = lastNumber;
    const SheetSelection chosen = *SheetSelection::parse(sheets, doc.sheetCount(), nullptr);
    const QList<NumberRun> runs = NumbersOn(doc, chosen);
    QCOMPARE(NumberRunsText(runs), expected);
    QCOMPARE(numbersIn(runs), printedOn(doc, chosen));
}

// Small jobs of every kind (steps either way, copies, blank sheets, seeds apart or together, a
// count), drawn from a fixed seed: the runs hold each number the sheets print, once.
void TestSheetSelection::numbersOnAgreesWithTheSheets()
{
    // A fixed seed makes a failing job number repeatable with the same standard library; the
    // distribution's results may differ between libraries.
    std::mt19937 random(27);
    const auto draw = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int job = 0; job < 20000; ++job) {
        // Braces evaluate the draws from left to right, which keeps the sequence fixed;
        // parentheses would not promise that.
        Template doc = makeJob(TestJob{
            draw(-10, 10), draw(-5, 5), draw(1, 12), draw(0, 1) == 1, draw(1, 3), draw(0, 2), {}});
        for (int h = draw(1, 6); h > 0; --h) {
            doc.heads.append(doc.newHead());
            // The span allows negative seeds and equal ones, so heads may overlap, coincide or lie
            // far apart.
            doc.heads.last().seed = draw(-20, 40);
        }
        if (draw(0, 2) == 0)
            doc.lastNumber = draw(-10, 60);
        QList<SheetSelection::Range> ranges;
        for (int k = draw(1, 3); k > 0; --k) {
            // The second draw starts at the first, so no range runs backwards, but ranges may
            // overlap or come out of order.
            const qint64 first = draw(1, int(doc.sheetCount()));
            ranges.append({first, draw(int(first), int(doc.sheetCount()))});
        }
        const SheetSelection chosen = SheetSelection::of(ranges);
        const QList<NumberRun> runs = NumbersOn(doc, chosen);
        // Checked before numbersIn, whose loop needs a positive stride. The remainder test makes
        // sure that last is itself a number of the run.
        for (const NumberRun &r : runs)
            QVERIFY(r.stride > 0 && r.first <= r.last && (r.last - r.first) % r.stride == 0);
        QVERIFY2(numbersIn(runs) == printedOn(doc, chosen),
                 qPrintable(QStringLiteral("job %1: %2").arg(job).arg(NumberRunsText(runs))));
    }
}

// The largest job there is, its sheets in two ranges: its numbers without walking a sheet.
void TestSheetSelection::numbersOfTheLargestJob()
{
    const Template doc = makeJob(TestJob{1, 1, 9999999, true, 9999998, 0, {0, 9999999, 19999998}});
    // The first range holds the copies of sets 1 to 4, the second those of the last set. The heads
    // thus show 1-4 and 9999999, then 10000000-10000003 and 19999998, then 19999999-20000002 and
    // 29999997; neighbours from different heads join. The LL suffix keeps the products in 64 bits.
    const SheetSelection s =
        SheetSelection::of({{1, 9999998LL * 4}, {9999998LL * 9999998 + 1, 9999998LL * 9999999}});
    QCOMPARE(NumberRunsText(NumbersOn(doc, s)),
             QStringLiteral("1-4, 9999999-10000003, 19999998-20000002, 29999997"));
    // The second argument limits the runs written out; an ellipsis stands for the rest.
    QCOMPARE(NumberRunsText(NumbersOn(doc, s), 2), QStringLiteral("1-4, 9999999-10000003, …"));
}

// Runs the tests with a QCoreApplication and no GUI. The moc include after it is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSheetSelection)
#include "tst_sheetselection.moc"
