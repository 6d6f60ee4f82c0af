#include "data/datasource.h"
#include "model/ticketlayout.h"
#include "render/sheet.h"
#include "testtemplate.h"

#include <QTest>
#include <atomic>
#include <numeric>

Q_DECLARE_METATYPE(NumberOrder)

namespace {

// Rows made as they are asked for: "Name" is "R<row, 1-based>", "Long" a long one on every
// third row; the rows read are counted.
class CountedRows : public DataSource
{
public:
    explicit CountedRows(qint64 rows) : m_rows(rows) {}
    QString format() const override { return QStringLiteral("CSV"); }
    QStringList columns() const override { return {"Name", "Long"}; }
    qint64 rowCount() const override { return m_rows; }
    std::optional<QStringList> row(qint64 index, QString *error) const override
    {
        ++reads;
        if (index < 0 || index >= m_rows) {
            if (error)
                *error = QStringLiteral("no row %1").arg(index);
            return std::nullopt;
        }
        return QStringList{QStringLiteral("R%1").arg(index + 1),
                           index % 3 == 2 ? QStringLiteral("a value far longer than its field")
                                          : QStringLiteral("ab")};
    }
    QStringList notes() const override { return {}; }
    mutable std::atomic<qint64> reads = 0;

private:
    qint64 m_rows;
};

// A ticket whose head shows its row's name and its number, without padding: "R7 7".
Template rowTicket()
{
    Template doc = newTemplate();
    doc.heads[0].preface = QStringLiteral("{Name}");
    doc.heads[0].zeroPad = false;
    doc.heads[0].digits = 1;
    doc.data = DataFile{QStringLiteral("rows.csv"), {}, {"Name", "Long"}};
    return doc;
}

void attach(Template &doc, const std::shared_ptr<const DataSource> &rows, qint64 first = 0)
{
    const qint64 all = rows->rowCount();
    QCOMPARE(NumberForRows(doc, first, all - first, all), QString());
    doc.rows = {rows, first, all - first, nullptr};
}

} // namespace

// How the sheet description fills fields: each label from the row its number goes with, the
// sheet's place in its set, and old templates' braces as written.
class TestSheetFields : public QObject
{
    Q_OBJECT
private slots:
    void rowsFollowNumbers_data();
    void rowsFollowNumbers();
    void copiesOfASetShareTheirRow_data();
    void copiesOfASetShareTheirRow();
    void bracesOfOldTemplates();
    void symbolDataTakesTheRow();
    void runsOver();
};

void TestSheetFields::rowsFollowNumbers_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("cutAndStack");
    QTest::addColumn<NumberOrder>("order");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("dataRows");
    QTest::newRow("one number a sheet") << 1 << 1 << true << NumberOrder::Ascending << 1 << 1 << 7;
    QTest::newRow("cut and stack, last sheet part-filled")
        << 2 << 2 << true << NumberOrder::Ascending << 1 << 1 << 10;
    QTest::newRow("cut and stack, from 101 in steps of 2")
        << 2 << 3 << true << NumberOrder::Ascending << 101 << 2 << 13;
    QTest::newRow("across") << 2 << 2 << false << NumberOrder::Ascending << 1 << 1 << 10;
    QTest::newRow("cut and stack, descending")
        << 2 << 2 << true << NumberOrder::Descending << 1 << 1 << 12;
    QTest::newRow("across, descending")
        << 1 << 3 << false << NumberOrder::Descending << 5 << 1 << 9;
}

// Row i goes with the job's number i, into its pile or across the sheet as the numbers go;
// every row prints exactly once.
void TestSheetFields::rowsFollowNumbers()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, cutAndStack);
    QFETCH(NumberOrder, order);
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(int, dataRows);
    Template doc = rowTicket();
    doc.startNumber = start;
    doc.step = step;
    doc.order = order;
    if (rows * columns > 1) {
        const TicketLayout layout{rows, columns, 3000, 3000, 100, cutAndStack};
        const TicketPlan plan = PlanTickets(doc, layout);
        QCOMPARE(plan.error, QString());
        ApplyTickets(doc, layout, plan);
    }
    attach(doc, std::make_shared<CountedRows>(dataRows));
    const SheetDescription sheet(doc);
    QList<qint64> printed;
    for (qint64 s = 1; s <= doc.sheetCount(); ++s) {
        const SheetPlace place = sheet.place(s);
        for (size_t i = 0; i < sheet.heads().size(); ++i) {
            if (!sheet.shows(place.index, i))
                continue;
            const QStringList parts = QString::fromUtf8(sheet.label(place, i)).split(' ');
            QCOMPARE(parts.size(), 2);
            const qint64 number = parts[1].toLongLong();
            // The number's place in the run: from the first number up, or down from it.
            const qint64 last = qint64(start) + qint64(dataRows - 1) * step;
            const qint64 place0 =
                order == NumberOrder::Ascending ? (number - start) / step : (last - number) / step;
            QCOMPARE(parts[0], QStringLiteral("R%1").arg(place0 + 1));
            printed.append(place0);
        }
    }
    std::sort(printed.begin(), printed.end());
    QList<qint64> every(dataRows);
    std::iota(every.begin(), every.end(), 0);
    QCOMPARE(printed, every);
}

void TestSheetFields::copiesOfASetShareTheirRow_data()
{
    QTest::addColumn<int>("skip");
    QTest::newRow("2-part sets") << 0;
    QTest::newRow("2-part sets and a blank sheet") << 1;
}

// Each sheet of a multi-part set shows the same row, and the text for its place in the set.
void TestSheetFields::copiesOfASetShareTheirRow()
{
    QFETCH(int, skip);
    Template doc = rowTicket();
    doc.copies = 2;
    doc.skip = skip;
    doc.heads[0].suffix = QStringLiteral(" {copy:Customer copy|File copy} {sheet}/{sheets}");
    attach(doc, std::make_shared<CountedRows>(3));
    const SheetDescription sheet(doc);
    const qint64 set = 2 + skip;
    QCOMPARE(doc.sheetCount(), 3 * set);
    for (qint64 n = 0; n < 3; ++n) {
        const QString total = QString::number(3 * set);
        QCOMPARE(
            QString::fromUtf8(sheet.label(sheet.place(n * set + 1), 0)),
            QStringLiteral("R%1 %1 Customer copy %2/%3").arg(n + 1).arg(n * set + 1).arg(total));
        QCOMPARE(QString::fromUtf8(sheet.label(sheet.place(n * set + 2), 0)),
                 QStringLiteral("R%1 %1 File copy %2/%3").arg(n + 1).arg(n * set + 2).arg(total));
        if (skip)
            QCOMPARE(sheet.place(n * set + 3).index, qint64(-1));
    }
}

// A template without a data file and without {sheet}, {sheets} or {copy:…} prints every brace
// as it is written, and a symbol's data is filled as it always was.
void TestSheetFields::bracesOfOldTemplates()
{
    Template doc = newTemplate();
    doc.heads[0].preface = QStringLiteral("{Name} {{x}}");
    doc.heads[0].suffix = QStringLiteral(" {");
    Head code = doc.newHead();
    code.kind = HeadKind::Qr;
    code.data = QStringLiteral("{{label}} {number}}");
    doc.heads.append(code);
    QVERIFY(!doc.readsFields());
    const SheetDescription sheet(doc);
    QCOMPARE(sheet.label(sheet.place(2), 0), QByteArray("{Name} {{x}} 00002 {"));
    QCOMPARE(sheet.symbolData(sheet.place(2), 1), QByteArray("{No. 00002} 00002}"));

    // With a field of the program's own the template reads fields: escapes too. A label names
    // itself as written.
    doc.heads[0].preface = QStringLiteral("{sheet} {{x}} {label}");
    doc.heads[0].suffix.clear();
    QVERIFY(doc.readsFields());
    const SheetDescription fields(doc);
    QCOMPARE(fields.label(fields.place(2), 0), QByteArray("2 {x} {label} 00002"));
}

// A symbol's data takes its row's columns and the label with its own fields filled; the rows are
// read once for the heads of a ticket.
void TestSheetFields::symbolDataTakesTheRow()
{
    Template doc = rowTicket();
    Head code = doc.newHead();
    code.kind = HeadKind::Qr;
    code.data = QStringLiteral("https://example.org/{Name}?n={number}&l={label}");
    doc.heads.append(code);
    const auto rows = std::make_shared<CountedRows>(4);
    attach(doc, rows);
    const SheetDescription sheet(doc);
    QCOMPARE(sheet.symbolData(sheet.place(3), 1),
             QByteArray("https://example.org/R3?n=00003&l=No. 00003"));
    QCOMPARE(sheet.label(sheet.place(3), 0), QByteArray("R3 3"));
    QCOMPARE(sheet.row(2, 1), qint64(2));
    rows->reads = 0;
    std::vector<std::string> labels;
    sheet.labels(sheet.place(4), labels);
    sheet.labels(sheet.place(4), labels);
    QCOMPARE(rows->reads.load(), qint64(1));
    QCOMPARE(sheet.rowFailure(), QString());
}

// A label with its fields filled that is wider than the text as written runs over its box.
void TestSheetFields::runsOver()
{
    Template doc = rowTicket();
    doc.heads[0].preface = QStringLiteral("{Long}");
    attach(doc, std::make_shared<CountedRows>(3));
    const SheetDescription sheet(doc);
    QVERIFY(!sheet.runsOver(sheet.place(1), 0)); // "ab" within "{Long}"
    QVERIFY(sheet.runsOver(sheet.place(3), 0));
}

QTEST_MAIN(TestSheetFields)
#include "tst_sheetfields.moc"
