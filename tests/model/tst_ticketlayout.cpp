#include "model/duplicates.h"
#include "model/joblisting.h"
#include "model/template.h"
#include "model/ticketlayout.h"
#include "testtemplate.h"

#include <QTest>
#include <cstdio>

namespace {

// The job as --list prints it: sheet by sheet, the number each ticket shows ("" for a blank sheet).
QList<QList<qint64>> listing(const Template &doc)
{
    FILE *f = std::tmpfile();
    WriteJobListing(doc, f);
    std::rewind(f);
    QList<QList<qint64>> sheets;
    char line[65536];
    std::fgets(line, sizeof line, f); // the column titles
    while (std::fgets(line, sizeof line, f)) {
        const QList<QByteArray> fields = QByteArray(line).trimmed().split('\t');
        QList<qint64> numbers;
        for (qsizetype i = 2; i < fields.size(); ++i)
            if (!fields[i].isEmpty()) // a place left blank
                numbers << fields[i].toLongLong();
        sheets << numbers;
    }
    std::fclose(f);
    return sheets;
}

// A new Letter template whose one head, 1 in wide and 0.5 in high, stands 0.25 in from the top
// at the given X.
void placeMaster(Template &doc, bool landscape, int masterX)
{
    doc = newTemplate();
    doc.orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
    Head &master = doc.heads[0];
    master.pos = {masterX, -360};
    master.box = {masterX, -360, masterX + 1440, -1080};
}

// The page, the master head's X and the layout: the columns the placement tables share.
void addLayoutColumns()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("masterX");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
}

} // namespace

class TestTicketLayout : public QObject
{
    Q_OBJECT
private slots:
    void layouts_data();
    void layouts();
    void refused_data();
    void refused();
    void ticketWithStub();
    void placement_data();
    void placement();
    void proposedFromPageShape_data();
    void proposedFromPageShape();
    void noRowsOrColumnsProposeNothing_data();
    void noRowsOrColumnsProposeNothing();
    void piles_data();
    void piles();
    void storedLayoutFollows_data();
    void storedLayoutFollows();
    void cutMarksInTheMargins();
    void renumberJob_data();
    void renumberJob();
};

void TestTicketLayout::layouts_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qint64>("tickets");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("skip");
    QTest::newRow("1 x 1") << 1 << 1 << qint64(5) << false << 1 << 1 << true << 1 << 0;
    QTest::newRow("2 x 4 across") << 2 << 4 << qint64(16) << false << 1 << 1 << true << 1 << 0;
    QTest::newRow("2 x 4 cut and stack, 1000")
        << 2 << 4 << qint64(1000) << true << 1 << 1 << true << 1 << 0;
    QTest::newRow("3 x 1, copies 2, skip 1")
        << 3 << 1 << qint64(9) << true << 1 << 1 << true << 2 << 1;
    QTest::newRow("2 x 4 cut and stack, descending")
        << 2 << 4 << qint64(16) << true << 1 << 1 << false << 1 << 0;
    QTest::newRow("2 x 4 across, descending")
        << 2 << 4 << qint64(16) << false << 1 << 1 << false << 1 << 0;
    QTest::newRow("2 x 2 across, step 5")
        << 2 << 2 << qint64(8) << false << 10 << 5 << true << 1 << 0;
    QTest::newRow("near the bounds")
        << 1 << 2 << qint64(4) << true << 9999000 << 1 << true << 1 << 0;
    QTest::newRow("tickets that do not fill the last sheet")
        << 2 << 2 << qint64(6) << false << 1 << 1 << true << 1 << 0;
}

// Every ticket of every sheet, as --list shows it, against numbers worked out here: across each
// sheet the run goes ticket by ticket and sheet by sheet; cut and stack, pile by pile; exactly
// the count of tickets, the places past it blank.
void TestTicketLayout::layouts()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(qint64, tickets);
    QFETCH(bool, cut);
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(bool, ascending);
    QFETCH(int, copies);
    QFETCH(int, skip);
    Template doc = newTemplate();
    doc.heads[0].preface.clear();
    doc.heads[0].spaceAfterPreface = false;
    doc.heads[0].zeroPad = false;
    doc.startNumber = start;
    doc.step = step;
    doc.order = ascending ? NumberOrder::Ascending : NumberOrder::Descending;
    TicketLayout layout{rows, columns, 2000, 1000, tickets, cut};
    const TicketPlan plan = PlanTickets(doc, layout);
    QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
    ApplyTickets(doc, layout, plan);
    doc.copies = copies;
    doc.skip = skip;
    const qint64 n = qint64(rows) * columns;
    const qint64 sheets = (tickets + n - 1) / n;
    QCOMPARE(doc.heads.size(), int(n));
    QCOMPARE(qint64(doc.totalPages), sheets);
    QCOMPARE(doc.heads[int(n) - 1].pos, (TwipPoint{doc.heads[0].pos.x + (columns - 1) * 2000,
                                                   doc.heads[0].pos.y - (rows - 1) * 1000}));

    const QList<QList<qint64>> printed = listing(doc);
    QCOMPARE(qint64(printed.size()), sheets * (copies + skip));
    const qint64 all = sheets * n;
    for (qint64 j = 0; j < sheets; ++j) {
        QList<qint64> expect;
        for (qint64 k = 0; k < n; ++k) {
            const qint64 place = cut ? k * sheets + j : j * n + k; // its place in the run
            const qint64 number = start + qint64(step) * (ascending ? place : all - 1 - place);
            if (number < start + qint64(step) * tickets) // past the count: a blank place
                expect << number;
        }
        for (int c = 0; c < copies; ++c)
            QCOMPARE(printed[j * (copies + skip) + c], expect);
        for (int b = 0; b < skip; ++b)
            QVERIFY(printed[j * (copies + skip) + copies + b].isEmpty()); // blank sheets stay blank
    }
    if (cut && rows == 2 && columns == 4 && tickets == 1000) {
        // The piles read 1-125, 126-250, ... 876-1000.
        for (int pile = 0; pile < 8; ++pile) {
            QCOMPARE(printed.first()[pile], qint64(1 + 125 * pile));
            QCOMPARE(printed.last()[pile], qint64(125 * (pile + 1)));
        }
    }
}

void TestTicketLayout::refused_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("step");
    QTest::addColumn<qint64>("tickets");
    QTest::addColumn<QString>("limit");
    QTest::newRow("seeds beyond 9999999")
        << true << 2 << qint64(10000000) << "seeds go up to 9999999";
    QTest::newRow("step beyond 9999998")
        << false << 30000 << qint64(400) << "Step goes up to 9999998";
    QTest::newRow("sheets beyond 9999999")
        << true << 1 << qint64(5000000000) << "Total Pages goes up to 9999999";
}

void TestTicketLayout::refused()
{
    QFETCH(bool, cut);
    QFETCH(int, step);
    QFETCH(qint64, tickets);
    QFETCH(QString, limit);
    Template doc = newTemplate();
    doc.step = step;
    const TicketPlan plan = PlanTickets(doc, TicketLayout{20, 20, 500, 500, tickets, cut});
    QVERIFY2(plan.error.contains(limit), qPrintable(plan.error));
}

// A ticket and its stub: every ticket gets both heads, at the same distances, with one number.
void TestTicketLayout::ticketWithStub()
{
    Template doc = newTemplate();
    doc.heads[0].pos = {720, -720};
    Head stub = doc.newHead();
    stub.pos = {4320, -720};
    stub.seed = 500; // the stub's own number goes: it shows its ticket's number
    doc.heads.append(stub);
    for (Head &h : doc.heads) {
        h.preface.clear();
        h.spaceAfterPreface = false;
        h.zeroPad = false;
    }
    const TicketLayout layout{2, 2, 6000, 3000, 100, true};
    const TicketPlan plan = PlanTickets(doc, layout);
    QVERIFY2(plan.error.isEmpty() && plan.placement.isEmpty(),
             qPrintable(plan.error + plan.placement));
    QCOMPARE(plan.headsPerTicket, 2);
    ApplyTickets(doc, layout, plan);
    QCOMPARE(doc.heads.size(), 8);
    for (int k = 0; k < 4; ++k) {
        const Head &ticket = doc.heads[2 * k];
        const Head &stubK = doc.heads[2 * k + 1];
        QCOMPARE(stubK.seed, ticket.seed);
        QCOMPARE(stubK.pos, (TwipPoint{ticket.pos.x + 3600, ticket.pos.y}));
        QCOMPARE(ticket.pos, (TwipPoint{720 + (k % 2) * 6000, -720 - (k / 2) * 3000}));
    }
    const QList<QList<qint64>> printed = listing(doc);
    QCOMPARE(printed.size(), 25);
    QCOMPARE(printed.first(), (QList<qint64>{1, 1, 26, 26, 51, 51, 76, 76}));
    QCOMPARE(printed.last(), (QList<qint64>{25, 25, 50, 50, 75, 75, 100, 100}));
    // The piles are seen through the stubs: each ticket's two heads share a seed.
    QVERIFY(IsCutAndStack(doc));
}

void TestTicketLayout::placement_data()
{
    addLayoutColumns();
    QTest::addColumn<QString>("problem"); // empty: fits
    // Letter: 12240 x 15840 twips; the head is 1440 wide and 720 high.
    QTest::newRow("2 x 4 on landscape Letter")
        << true << 180 << 2 << 4 << 3960 << 6120 << QString();
    QTest::newRow("last ticket exactly at the edge")
        << false << 0 << 1 << 2 << 10800 << 0 << QString();
    // The warning names only the side that does not fit.
    QTest::newRow("one twip beyond the right edge")
        << false << 0 << 1 << 2 << 10801 << 0
        << "do not fit across the page: the last ticket would reach 8.50 in of 8.50 in.";
    QTest::newRow("master at X 5 in, 4 columns")
        << true << 7200 << 2 << 4 << 3960 << 6120
        << "do not fit across the page: the last ticket would reach 14.25 in of 11.00 in.";
    QTest::newRow("beyond the bottom edge")
        << false << 180 << 5 << 1 << 0 << 3700
        << "do not fit down the page: the last ticket would reach 11.03 in of 11.00 in.";
    QTest::newRow("beyond both edges")
        << false << 180 << 5 << 2 << 12000 << 3700
        << "do not fit on the page: the last ticket would reach 9.46 in of 8.50 in across and "
           "11.03 in of 11.00 in down.";
    QTest::newRow("tickets overlap") << false << 180 << 1 << 4 << 1000 << 0 << "overlap";
    QTest::newRow("distance 0") << false << 180 << 1 << 2 << 0 << 0 << "more than 0";
}

// Placement clamps heads that leave the page onto its edge, on top of each other: such a layout
// is refused, and so are tickets that cover each other.
void TestTicketLayout::placement()
{
    QFETCH(bool, landscape);
    QFETCH(int, masterX);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(QString, problem);
    Template doc;
    placeMaster(doc, landscape, masterX);
    const TicketPlan plan = PlanTickets(doc, TicketLayout{rows, columns, across, down, 100, true});
    QVERIFY(plan.error.isEmpty());
    if (problem.isEmpty())
        QVERIFY2(plan.placement.isEmpty(), qPrintable(plan.placement));
    else
        QVERIFY2(plan.placement.contains(problem), qPrintable(plan.placement));
}

void TestTicketLayout::noRowsOrColumnsProposeNothing_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("no columns") << 4 << 0;
    QTest::newRow("no rows") << 0 << 2;
    QTest::newRow("neither") << 0 << 0;
    QTest::newRow("negative") << -1 << -3;
}

// The distances are proposed for any layout handed in; one without tickets is refused by the
// plan, not by a division by zero.
void TestTicketLayout::noRowsOrColumnsProposeNothing()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    Template doc;
    placeMaster(doc, false, 180);
    TicketLayout layout{rows, columns, 1, 1, 100, true};
    ProposeTicketDistances(doc, layout);
    if (columns < 1)
        QCOMPARE(layout.across, 0);
    if (rows < 1)
        QCOMPARE(layout.down, 0);
    QVERIFY(!PlanTickets(doc, layout).error.isEmpty());
}

void TestTicketLayout::proposedFromPageShape_data()
{
    addLayoutColumns();
    QTest::newRow("portrait") << false << 180 << 4 << 2 << 6120 << 3960;
    QTest::newRow("landscape") << true << 180 << 2 << 4 << 3960 << 6120;
    // The even share would push the last column off the page: the room that is left is shared.
    QTest::newRow("portrait, master at X 5 in") << false << 7200 << 4 << 2 << 3600 << 3960;
}

void TestTicketLayout::proposedFromPageShape()
{
    QFETCH(bool, landscape);
    QFETCH(int, masterX);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, across);
    QFETCH(int, down);
    Template doc;
    placeMaster(doc, landscape, masterX);
    const TicketLayout layout = ProposeTicketLayout(doc);
    QCOMPARE(layout.rows, rows);
    QCOMPARE(layout.columns, columns);
    QCOMPARE(layout.across, across);
    QCOMPARE(layout.down, down);
    const TicketPlan plan = PlanTickets(doc, layout);
    QVERIFY2(plan.placement.isEmpty(), qPrintable(plan.placement));
}

void TestTicketLayout::piles_data()
{
    QTest::addColumn<QList<int>>("seeds");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("piles"); // 0: no piles
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QList<int>>("renumbered"); // empty: cannot be renumbered
    QTest::newRow("one head") << QList<int>{0} << 1 << 10 << 0 << false << QList<int>{};
    QTest::newRow("across each sheet")
        << QList<int>{0, 1, 2, 3} << 4 << 10 << 0 << false << QList<int>{};
    QTest::newRow("uneven seeds") << QList<int>{0, 10, 30} << 1 << 10 << 0 << false << QList<int>{};
    QTest::newRow("cut and stack as laid out")
        << QList<int>{0, 125, 250} << 1 << 125 << 3 << true << QList<int>{0, 125, 250};
    QTest::newRow("with stubs, Total Pages grew")
        << QList<int>{0, 0, 125, 125, 250, 250} << 1 << 200 << 3 << false
        << QList<int>{0, 0, 200, 200, 400, 400};
    QTest::newRow("descending, Step changed")
        << QList<int>{250, 125, 0} << 5 << 125 << 3 << false << QList<int>{1250, 625, 0};
    QTest::newRow("seeds would pass 9999999") << QList<int>{0, 125, 250, 375, 500, 625, 750, 875}
                                              << 1 << 9999999 << 8 << false << QList<int>{};
    QTest::newRow("with Step 1000, beyond 32 bits")
        << QList<int>{0, 125000, 250000} << 1000 << 9999999 << 3 << false << QList<int>{};
    QTest::newRow("last seed exactly 9999999")
        << QList<int>{9, 10} << 1 << 9999990 << 2 << false << QList<int>{9, 9999999};
}

// Cut-and-stack piles are found from the seeds alone, ticket heads sharing one, and renumbered
// within the panel's bounds or not at all.
void TestTicketLayout::piles()
{
    QFETCH(QList<int>, seeds);
    QFETCH(int, step);
    QFETCH(int, total);
    QFETCH(int, piles);
    QFETCH(bool, fits);
    QFETCH(QList<int>, renumbered);
    Template doc;
    for (int seed : seeds) {
        Head head = doc.newHead();
        head.seed = seed;
        doc.heads.append(head);
    }
    doc.step = step;
    doc.totalPages = total;
    const std::optional<CutAndStackLayout> found = FindCutAndStack(doc);
    QCOMPARE(found ? found->piles : 0, piles);
    QCOMPARE(IsCutAndStack(doc), fits);
    if (found)
        QCOMPARE(RenumberProblem(doc, *found).isEmpty(), !renumbered.isEmpty());
    QCOMPARE(RenumberCutAndStack(doc), !renumbered.isEmpty());
    QList<int> after;
    for (int k = 0; k < doc.heads.size(); ++k)
        after << doc.heads[k].seed;
    QCOMPARE(after, renumbered.isEmpty() ? seeds : renumbered); // refused: nothing changed
    if (!renumbered.isEmpty())
        QVERIFY(IsCutAndStack(doc));
}

void TestTicketLayout::storedLayoutFollows_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("ascending");
    QTest::newRow("cut and stack") << true << true;
    QTest::newRow("cut and stack, descending") << true << false;
    QTest::newRow("across each sheet") << false << true;
}

// 1,003 tickets in 2 x 4 print exactly 1,003 numbers (5 places of the last sheet blank); the kept
// layout follows a new Total Pages, Step, Start Number or order without printing a number twice.
void TestTicketLayout::storedLayoutFollows()
{
    QFETCH(bool, cut);
    QFETCH(bool, ascending);
    Template doc = newTemplate();
    doc.heads[0].preface.clear();
    doc.heads[0].zeroPad = false;
    doc.order = ascending ? NumberOrder::Ascending : NumberOrder::Descending;
    const TicketLayout layout{2, 4, 2000, 1000, 1003, cut};
    const TicketPlan plan = PlanTickets(doc, layout);
    ApplyTickets(doc, layout, plan);
    QCOMPARE(doc.totalPages, 126);
    QCOMPARE(doc.lastNumber, std::optional<qint64>(1003));
    const auto printedNumbers = [](const Template &t) {
        QList<qint64> all;
        for (const QList<qint64> &sheet : listing(t))
            all += sheet;
        std::sort(all.begin(), all.end());
        return all;
    };
    QList<qint64> expected;
    for (qint64 n = 1; n <= 1003; ++n)
        expected << n;
    QCOMPARE(printedNumbers(doc), expected);
    QVERIFY(!FindDuplicateNumber(doc));
    QCOMPARE(FirstTicket(doc).heads.size(), 1);

    const auto check = [&](const char *what, qint64 first, qint64 count, qint64 step) {
        QList<qint64> numbers;
        for (qint64 k = 0; k < count; ++k)
            numbers << first + k * step;
        QVERIFY2(printedNumbers(doc) == numbers, what);
        QVERIFY2(!FindDuplicateNumber(doc), what);
    };
    QVERIFY(FollowStoredTickets(doc, true)); // Total Pages typed again as it was: the count stays
    QCOMPARE(doc.lastNumber, std::optional<qint64>(1003));
    doc.totalPages = 200; // every place now printed
    QVERIFY(FollowStoredTickets(doc, true));
    QCOMPARE(doc.tickets->tickets, qint64(1600));
    QCOMPARE(doc.lastNumber, std::nullopt);
    check("Total Pages 200", 1, 1600, 1);
    doc.step = cut ? 3 : 24; // a ticket to the next: 3
    QVERIFY(FollowStoredTickets(doc, false));
    check("Step", 1, 1600, 3);
    doc.startNumber = 1000;
    QVERIFY(FollowStoredTickets(doc, false));
    check("Start Number", 1000, 1600, 3);
    doc.order = ascending ? NumberOrder::Descending : NumberOrder::Ascending;
    QVERIFY(FollowStoredTickets(doc, false));
    check("order", 1000, 1600, 3);
    if (!cut) { // across, a Step that is no whole number of tickets cannot be followed
        doc.step = 5;
        QVERIFY(!FollowStoredTickets(doc, false));
    }
    doc.heads.removeLast(); // no longer the layout's tickets
    QVERIFY(!FollowStoredTickets(doc, false));
}

// Cut marks: an eighth of an inch of each line between the tickets' cells (from the page's
// top-left corner) where it meets the page's edges; none on the page's own edges, none where the
// layout does not ask for them.
void TestTicketLayout::cutMarksInTheMargins()
{
    Template doc = newTemplate();
    Head &master = doc.heads[0];
    master.pos = {2000, -2000};
    master.box = {2000, -2000, 3440, -2720}; // 1 in by 1/2 in
    TicketLayout layout{2, 2, 4000, 3000, 4, true};
    ApplyTickets(doc, layout, PlanTickets(doc, layout));
    QVERIFY(CutMarks(doc).isEmpty());
    doc.tickets->marks = true;
    const QList<QRectF> marks = CutMarks(doc);
    // Lines at x 4000 and 8000, y -3000 and -6000: a mark at each end of each.
    QCOMPARE(marks.size(), 8);
    const auto has = [&marks](QRectF r) {
        return std::any_of(marks.cbegin(), marks.cend(), [&r](const QRectF &m) {
            return std::abs(m.left() - r.left()) < 0.01 && std::abs(m.right() - r.right()) < 0.01 &&
                   std::abs(m.top() - r.top()) < 0.01 && std::abs(m.bottom() - r.bottom()) < 0.01;
        });
    };
    QVERIFY(has(QRectF(QPointF(3997.5, -180), QPointF(4002.5, 0))));
    QVERIFY(has(QRectF(QPointF(7997.5, -15840), QPointF(8002.5, -15660))));
    QVERIFY(has(QRectF(QPointF(0, -3002.5), QPointF(180, -2997.5))));
    QVERIFY(has(QRectF(QPointF(12060, -6002.5), QPointF(12240, -5997.5))));
    // A grid that fills the page: its outer lines are the page's edges and get no marks.
    doc.tickets->across = 6120;
    doc.tickets->down = 7920;
    QCOMPARE(CutMarks(doc).size(), 4);
    // Heads added by hand: no longer the layout's tickets, no marks.
    doc.heads.append(doc.newHead());
    QVERIFY(CutMarks(doc).isEmpty());
}

void TestTicketLayout::renumberJob_data()
{
    QTest::addColumn<QString>("layout"); // "cut", "across", "piles" (no layout kept) or "plain"
    QTest::addColumn<qint64>("start");   // -2: not given
    QTest::addColumn<qint64>("count");   // 0: not given
    QTest::addColumn<qint64>("first");   // the numbers printed: first to last, once each
    QTest::addColumn<qint64>("last");
    QTest::addColumn<QList<qint64>>("firstSheet"); // sheet 1's numbers
    QTest::addColumn<QString>("error");
    QTest::newRow("cut and stack: exact count, piles renumbered")
        << "cut" << -2LL << 1003LL << 1LL << 1003LL
        << QList<qint64>{1, 127, 253, 379, 505, 631, 757, 883} << "";
    QTest::newRow("cut and stack: start and count")
        << "cut" << 501LL << 1003LL << 501LL << 1503LL
        << QList<qint64>{501, 627, 753, 879, 1005, 1131, 1257, 1383} << "";
    QTest::newRow("cut and stack: start only keeps the count")
        << "cut" << 2001LL << 0LL << 2001LL << 3000LL
        << QList<qint64>{2001, 2126, 2251, 2376, 2501, 2626, 2751, 2876} << "";
    QTest::newRow("across: exact count") << "across" << -2LL << 1003LL << 1LL << 1003LL
                                         << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8} << "";
    QTest::newRow("plain: Total Pages")
        << "plain" << 7LL << 25LL << 7LL << 31LL << QList<qint64>{7} << "";
    QTest::newRow("piles without a layout: renumbered for Total Pages")
        << "piles" << -2LL << 30LL << 1LL << 90LL << QList<qint64>{1, 31, 61} << "";
    QTest::newRow("no count") << "cut" << -2LL << -1LL << 0LL << 0LL << QList<qint64>{}
                              << "at least one number";
    QTest::newRow("more tickets than sheets hold")
        << "cut" << -2LL << 100000000LL << 0LL << 0LL << QList<qint64>{} << "need 12500000 sheets";
    QTest::newRow("more pages than Total Pages holds")
        << "plain" << -2LL << 10000000LL << 0LL << 0LL << QList<qint64>{} << "Total Pages goes";
    QTest::newRow("a start past Start Number")
        << "plain" << 9999999LL << 0LL << 0LL << 0LL << QList<qint64>{} << "Start Number goes";
    QTest::newRow("seeds past their bound")
        << "cut" << -2LL << 12000000LL << 0LL << 0LL << QList<qint64>{} << "cannot be numbered";
}

// --start and --count number the job as the window's fields do: the tickets' exact count kept,
// every number once; a value the template cannot take changes nothing.
void TestTicketLayout::renumberJob()
{
    QFETCH(QString, layout);
    QFETCH(qint64, start);
    QFETCH(qint64, count);
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(QList<qint64>, firstSheet);
    QFETCH(QString, error);
    Template doc = newTemplate();
    doc.heads[0].preface.clear();
    doc.heads[0].zeroPad = false;
    if (layout == "cut" || layout == "across") {
        const TicketLayout tickets{2, 4, 2000, 1000, 1000, layout == "cut"};
        ApplyTickets(doc, tickets, PlanTickets(doc, tickets));
    } else if (layout == "piles") {
        for (int seed : {10, 20}) {
            doc.heads.append(doc.heads[0]);
            doc.heads.last().seed = seed;
        }
    }
    const Template before = doc;
    const QString problem = RenumberJob(doc, start == -2 ? std::nullopt : std::optional(start),
                                        count == 0 ? std::nullopt : std::optional(count));
    if (!error.isEmpty()) {
        QVERIFY2(problem.contains(error), qPrintable(problem));
        QCOMPARE(doc, before);
        return;
    }
    QCOMPARE(problem, QString());
    const QList<QList<qint64>> sheets = listing(doc);
    QList<qint64> all;
    for (const QList<qint64> &sheet : sheets)
        all += sheet;
    std::sort(all.begin(), all.end());
    QList<qint64> expected;
    for (qint64 n = first; n <= last; ++n)
        expected << n;
    QCOMPARE(all, expected);
    QCOMPARE(sheets.first(), firstSheet);
}

QTEST_APPLESS_MAIN(TestTicketLayout)
#include "tst_ticketlayout.moc"
