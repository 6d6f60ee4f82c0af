/*
 * Checks the numbering of a Template: how many sheets a job has, which set each sheet belongs to,
 * and what number a head shows on it. The helper job() takes the same path as printing does, from
 * sheetCount through sheetIndex to headValue, and writes the sheets as text for comparison. Sheets
 * count from 1 and set indexes from 0, with a negative index for a blank sheet. Other tests cover
 * the first set shown without a sheet, settings that need 64 bits, and the reason given when a job
 * has no sheets.
 */
#include "model/template.h"

#include <QTest>
#include <limits>

// Each sheet of a job as text: the numbers of the heads joined by '/', or '-' for a blank sheet.
static QStringList job(const Template &doc)
{
    QStringList sheets;
    for (qint64 n = 1; n <= doc.sheetCount(); ++n) {
        const qint64 i = doc.sheetIndex(n);
        // The blank sheet is kept in the list as "-", so its place and its count are tested along
        // with the numbers.
        if (i < 0) {
            sheets << QStringLiteral("-");
            continue;
        }
        QStringList values;
        for (int h = 0; h < doc.heads.size(); ++h)
            values << QString::number(doc.headValue(i, doc.heads[h]));
        sheets << values.join('/');
    }
    return sheets;
}

class TestNumbering : public QObject
{
    Q_OBJECT
private slots:
    void sheets_data();
    void sheets();
    void editorIndexZero_data();
    void editorIndexZero();
    void beyond32Bits();
    void emptyJobReason_data();
    void emptyJobReason();
};

void TestNumbering::sheets_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("skip");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QList<int>>("seeds");
    QTest::addColumn<QString>("sheets");

    QTest::newRow("defaults") << 1 << 10 << 1 << 1 << 0 << true << QList<int>{0}
                              << "1 2 3 4 5 6 7 8 9 10";
    QTest::newRow("step 5 ascending")
        << 100 << 4 << 5 << 1 << 0 << true << QList<int>{0} << "100 105 110 115";
    // Descending begins at the far end: 100 + 5 * (4 - 1) = 115, and ends at the start number.
    QTest::newRow("step 5 descending")
        << 100 << 4 << 5 << 1 << 0 << false << QList<int>{0} << "115 110 105 100";
    // Each set takes 2 copies and 1 blank, so 3 pages make 3 * (2 + 1) = 9 sheets. Both heads
    // share the index and differ by their seed of 1000.
    QTest::newRow("copies and skip, ascending")
        << 1 << 3 << 1 << 2 << 1 << true << QList<int>{0, 1000}
        << "1/1001 1/1001 - 2/1002 2/1002 - 3/1003 3/1003 -";
    // The order reverses the sets only: the blank still follows the copies of its set.
    QTest::newRow("copies and skip, descending")
        << 1 << 3 << 1 << 2 << 1 << false << QList<int>{0, 1000}
        << "3/1003 3/1003 - 2/1002 2/1002 - 1/1001 1/1001 -";
    QTest::newRow("skip 2") << 1 << 2 << 1 << 1 << 2 << true << QList<int>{0} << "1 - - 2 - -";
    // The exception to the group rule: Copies 0 with Skip 1 prints its single sheet, while Copies
    // 0 with Skip 2 leaves both sheets blank.
    QTest::newRow("no copies, skip 1: group of one")
        << 1 << 3 << 1 << 0 << 1 << true << QList<int>{0} << "1 2 3";
    QTest::newRow("no copies, skip 2: all blank")
        << 1 << 3 << 1 << 0 << 2 << true << QList<int>{0} << "- - - - - -";
    // A group of 0 sheets gives an empty list. That differs from a job of blank sheets, which
    // still has its dashes.
    QTest::newRow("no copies, no skip: no sheets")
        << 1 << 3 << 1 << 0 << 0 << true << QList<int>{0} << "";
    QTest::newRow("step 0") << 7 << 3 << 0 << 1 << 0 << false << QList<int>{0} << "7 7 7";
    // Negative settings come only from damaged files: no sheets, whatever their product.
    QTest::newRow("negative copies, skip and total")
        << 1 << -10 << 1 << -1 << -1 << true << QList<int>{0} << "";
    // Multiplied out, -10 * (-1 + -1) would be 20 sheets. With INT_MIN in all three places the
    // product is 2 to the power 63, one more than a qint64 holds, so the signs must be checked
    // before multiplying.
    constexpr int lo = std::numeric_limits<int>::min();
    QTest::newRow("all INT_MIN") << 1 << lo << 1 << lo << lo << true << QList<int>{0} << "";
    // Copies 2 and Skip -1 add up to a group of 1, so testing only the sum would let this job
    // through.
    QTest::newRow("negative skip") << 1 << 3 << 1 << 2 << -1 << true << QList<int>{0} << "";
}

void TestNumbering::emptyJobReason_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("skip");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("reason");
    QTest::newRow("has sheets") << 1 << 0 << 10 << "";
    // Blank sheets are sheets: 10 * (0 + 2) = 20 of them, so there is no reason to report.
    QTest::newRow("only blank sheets") << 0 << 2 << 10 << "";
    QTest::newRow("copies and skip 0")
        << 0 << 0 << 10 << "The template's job has no sheets: Copies and Skip are both 0.";
    QTest::newRow("total 0") << 1 << 0 << 0
                             << "The template's job has no sheets: Total Pages is 0.";
    QTest::newRow("negative") << -1 << -1 << -10
                              << "The template's job has no sheets: its numbering settings are "
                                 "damaged (Copies, Skip or Total Pages is negative).";
}

void TestNumbering::emptyJobReason()
{
    QFETCH(int, copies);
    QFETCH(int, skip);
    QFETCH(int, total);
    QFETCH(QString, reason);
    Template doc;
    doc.copies = copies;
    doc.skip = skip;
    doc.totalPages = total;
    QCOMPARE(doc.emptyJobReason(), reason);
    // Ties the two together: a reason is given exactly when the job has no sheets. Changing the
    // rule in one of them alone fails here.
    QCOMPARE(doc.sheetCount() > 0, reason.isEmpty());
}

void TestNumbering::sheets()
{
    QFETCH(int, start);
    QFETCH(int, total);
    QFETCH(int, step);
    QFETCH(int, copies);
    QFETCH(int, skip);
    QFETCH(bool, ascending);
    QFETCH(QList<int>, seeds);
    QFETCH(QString, sheets);

    Template doc;
    doc.startNumber = start;
    doc.totalPages = total;
    doc.step = step;
    doc.copies = copies;
    doc.skip = skip;
    doc.order = ascending ? NumberOrder::Ascending : NumberOrder::Descending;
    for (int seed : seeds) {
        // newHead supplies a head from the template; only its seed matters to the numbers here.
        Head head = doc.newHead();
        head.seed = seed;
        doc.heads.append(head);
    }
    QCOMPARE(job(doc).join(' '), sheets);
}

void TestNumbering::editorIndexZero_data()
{
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<int>("copies");
    QTest::addColumn<qint64>("shown");
    QTest::newRow("ascending") << true << 1 << qint64(100);
    QTest::newRow("descending") << false << 1 << qint64(115);
    // Copies 0 leaves the job without sheets, yet index 0 still shows 100 + 5 * 3 = 115: headValue
    // depends on the total pages, not on the sheet count.
    QTest::newRow("descending, empty job") << false << 0 << qint64(115);
}

void TestNumbering::editorIndexZero()
{
    QFETCH(bool, ascending);
    QFETCH(int, copies);
    QFETCH(qint64, shown);
    Template doc;
    doc.startNumber = 100;
    doc.totalPages = 4;
    doc.step = 5;
    doc.order = ascending ? NumberOrder::Ascending : NumberOrder::Descending;
    doc.copies = copies;
    Head head;
    QCOMPARE(doc.headValue(0, head), shown);
}

void TestNumbering::beyond32Bits()
{
    // The settings' own bounds: the products need more than 32 bits and must not wrap.
    Template doc;
    doc.startNumber = 9999998;
    doc.step = 9999998;
    doc.totalPages = 9999999;
    doc.copies = 9999998;
    doc.skip = 9999998;
    doc.order = NumberOrder::Descending;
    Head head;
    head.seed = 9999999;
    // 9999999 pages * (9999998 + 9999998) sheets each = 199999940000004.
    QCOMPARE(doc.sheetCount(), Q_INT64_C(199999940000004));
    // Descending index 0 is total - 1 = 9999998 steps above the start, plus the seed. Q_INT64_C
    // makes the expected product itself 64 bits wide.
    QCOMPARE(doc.headValue(0, head), Q_INT64_C(9999998) + Q_INT64_C(9999998) * 9999998 + 9999999);
    // The last sheet is the last blank of the last group.
    QCOMPARE(doc.sheetIndex(doc.sheetCount()), -1);
    // Going back over the 9999998 blanks reaches the last copy of the last set, whose index is
    // total - 1.
    QCOMPARE(doc.sheetIndex(doc.sheetCount() - 9999998), qint64(9999998));
}

QTEST_APPLESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
