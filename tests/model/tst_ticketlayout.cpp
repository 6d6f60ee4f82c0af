#include "model/joblisting.h"
#include "model/sequoradoc.h"
#include "model/ticketlayout.h"

#include <QTest>
#include <cstdio>

namespace {

// The job as --list prints it: sheet by sheet, the number each ticket shows ("" for a blank sheet).
QList<QList<qint64>> listing(const CSequoraDoc &doc)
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
            numbers << fields[i].toLongLong();
        sheets << numbers;
    }
    std::fclose(f);
    return sheets;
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
    QTest::newRow("2 x 4 cut and stack, 1000") << 2 << 4 << qint64(1000) << true << 1 << 1 << true << 1 << 0;
    QTest::newRow("3 x 1, copies 2, skip 1") << 3 << 1 << qint64(9) << true << 1 << 1 << true << 2 << 1;
    QTest::newRow("2 x 4 cut and stack, descending") << 2 << 4 << qint64(16) << true << 1 << 1 << false << 1 << 0;
    QTest::newRow("2 x 4 across, descending") << 2 << 4 << qint64(16) << false << 1 << 1 << false << 1 << 0;
    QTest::newRow("2 x 2 across, step 5") << 2 << 2 << qint64(8) << false << 10 << 5 << true << 1 << 0;
    QTest::newRow("near the bounds") << 1 << 2 << qint64(4) << true << 9999000 << 1 << true << 1 << 0;
    QTest::newRow("tickets that do not fill the last sheet") << 2 << 2 << qint64(6) << false << 1 << 1 << true << 1 << 0;
}

// Every ticket of every sheet, as --list shows it, against numbers worked out here: across each
// sheet the run goes ticket by ticket and sheet by sheet; cut and stack, pile by pile.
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
    CSequoraDoc doc;
    doc.OnNewDocument();
    doc.GetHeadAt(0)->m_strPreface.clear();
    doc.GetHeadAt(0)->m_bSpaceAfterPreface = 0;
    doc.GetHeadAt(0)->m_bZeroPad = 0;
    doc.m_nStartNumber = start;
    doc.m_nStep = step;
    doc.m_bAscending = ascending;
    TicketLayout layout{rows, columns, 2000, 1000, tickets, cut};
    const TicketPlan plan = PlanTickets(doc, layout);
    QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
    ApplyTickets(doc, layout, plan);
    doc.m_nCopies = copies;
    doc.m_nSkip = skip;
    const qint64 n = qint64(rows) * columns;
    const qint64 sheets = (tickets + n - 1) / n;
    QCOMPARE(doc.GetHeadCount(), int(n));
    QCOMPARE(qint64(doc.m_nTotalPages), sheets);
    QCOMPARE(doc.GetHeadAt(int(n) - 1)->m_ptPos,
             (TwipPoint{doc.GetHeadAt(0)->m_ptPos.x + (columns - 1) * 2000, doc.GetHeadAt(0)->m_ptPos.y - (rows - 1) * 1000}));

    const QList<QList<qint64>> printed = listing(doc);
    QCOMPARE(qint64(printed.size()), sheets * (copies + skip));
    const qint64 all = sheets * n;
    for (qint64 j = 0; j < sheets; ++j) {
        QList<qint64> expect;
        for (qint64 k = 0; k < n; ++k) {
            const qint64 place = cut ? k * sheets + j : j * n + k; // its place in the run
            expect << start + qint64(step) * (ascending ? place : all - 1 - place);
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
    QTest::newRow("seeds beyond 9999999") << true << 2 << qint64(10000000) << "seeds go up to 9999999";
    QTest::newRow("step beyond 9999998") << false << 30000 << qint64(400) << "Step goes up to 9999998";
    QTest::newRow("sheets beyond 9999999") << true << 1 << qint64(5000000000) << "Total Pages goes up to 9999999";
}

void TestTicketLayout::refused()
{
    QFETCH(bool, cut);
    QFETCH(int, step);
    QFETCH(qint64, tickets);
    QFETCH(QString, limit);
    CSequoraDoc doc;
    doc.OnNewDocument();
    doc.m_nStep = step;
    const TicketPlan plan = PlanTickets(doc, TicketLayout{20, 20, 500, 500, tickets, cut});
    QVERIFY2(plan.error.contains(limit), qPrintable(plan.error));
}

QTEST_APPLESS_MAIN(TestTicketLayout)
#include "tst_ticketlayout.moc"
