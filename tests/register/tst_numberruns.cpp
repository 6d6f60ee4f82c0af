#include "register/numberruns.h"

#include <QTest>

namespace {

// "1-10,21-29/2" as runs, for the tables.
QList<NumberRun> runs(const char *text)
{
    return NumberRuns::decode(QString::fromLatin1(text)).value();
}

// Every number of small runs, to check the arithmetic against.
QSet<qint64> expand(const QList<NumberRun> &list)
{
    QSet<qint64> s;
    for (const NumberRun &r : list)
        for (qint64 n = r.first; n <= r.last; n += r.stride)
            s.insert(n);
    return s;
}

bool sortedAndDisjoint(const QList<NumberRun> &list)
{
    for (qsizetype i = 1; i < list.size(); ++i)
        if (list[i].first < list[i - 1].first)
            return false;
    // Summed here: count() itself relies on the runs being disjoint.
    qint64 total = 0;
    for (const NumberRun &r : list)
        total += (r.last - r.first) / std::max<qint64>(r.stride, 1) + 1;
    return qint64(expand(list).size()) == total;
}

} // namespace

class TestNumberRuns : public QObject
{
    Q_OBJECT
private slots:
    void setOperations_data();
    void setOperations();
    void hugeRuns_data();
    void hugeRuns();
    void encodeDecode_data();
    void encodeDecode();
    void parse_data();
    void parse();
};

void TestNumberRuns::setOperations_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("disjoint") << "1-10"
                              << "20-30";
    QTest::newRow("overlapping") << "1-10"
                                 << "5-15";
    QTest::newRow("inside") << "1-100"
                            << "40-60";
    QTest::newRow("single numbers") << "5,7,9"
                                    << "7,100";
    QTest::newRow("odd and even") << "1-99/2"
                                  << "2-100/2";
    QTest::newRow("stride 2 and 3") << "1-97/2"
                                    << "1-100/3";
    QTest::newRow("stride 4 and 6") << "2-98/4"
                                    << "2-98/6";
    QTest::newRow("stride 6 and 10, apart by residue") << "1-601/6"
                                                       << "2-602/10";
    QTest::newRow("stride 7 against 1") << "3-290/7"
                                        << "50-120";
    QTest::newRow("co-prime strides 9 and 16") << "5-905/9"
                                               << "0-960/16";
    QTest::newRow("many runs") << "1-5,10-20/2,30,40-60/5"
                               << "3-12,40-70/10";
    QTest::newRow("touching") << "1-10"
                              << "11-20";
    QTest::newRow("empty b") << "1-10"
                             << "";
    // Pieces of an earlier run that start after a later run's first number.
    QTest::newRow("interleaved strides") << "3-25/11,5-35/10"
                                         << "8-36/2,12-20/8";
}

void TestNumberRuns::setOperations()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    const QList<NumberRun> ra = runs(a.toLatin1()), rb = runs(b.toLatin1());
    const QSet<qint64> sa = expand(ra), sb = expand(rb);

    const QList<NumberRun> both = NumberRuns::intersect(ra, rb);
    QCOMPARE(expand(both), QSet<qint64>(sa).intersect(sb));
    QVERIFY(sortedAndDisjoint(both));

    const QList<NumberRun> aOnly = NumberRuns::subtract(ra, rb);
    QCOMPARE(expand(aOnly), QSet<qint64>(sa).subtract(sb));
    QVERIFY(sortedAndDisjoint(aOnly));

    const QList<NumberRun> either = NumberRuns::unite(ra, rb);
    QCOMPARE(expand(either), QSet<qint64>(sa).unite(sb));
    QVERIFY(sortedAndDisjoint(either));
    QCOMPARE(NumberRuns::count(ra + rb), qint64(QSet<qint64>(sa).unite(sb).size()));

    const std::optional<qint64> high = NumberRuns::highest(ra + rb);
    QCOMPARE(high.has_value(), !(sa.isEmpty() && sb.isEmpty()));
    if (high) {
        const QSet<qint64> all = QSet<qint64>(sa).unite(sb);
        QCOMPARE(*high, *std::max_element(all.begin(), all.end()));
    }
}

// Ranges far too large to list: the answers come from arithmetic alone.
void TestNumberRuns::hugeRuns_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("intersection");
    QTest::addColumn<qint64>("differenceCount");
    QTest::newRow("a trillion each, overlapping")
        << "1-1000000000000"
        << "500000000001-1500000000000"
        << "500000000001-1000000000000" << qint64(500000000000);
    QTest::newRow("odd against multiples of 3, huge")
        << "1-999999999999999/2"
        << "0-999999999999999/3"
        << "3-999999999999999/6" << qint64(500000000000000 - 166666666666667);
    QTest::newRow("strides whose product passes 64 bits") << "1-9000000000000000000/3000000000"
                                                          << "1-9000000000000000000/3000000001"
                                                          << "1" << qint64(2999999999);
    QTest::newRow("near the top of qint64")
        << "9223372036854775000-9223372036854775807"
        << "9223372036854775800-9223372036854775807"
        << "9223372036854775800-9223372036854775807" << qint64(800);
    QTest::newRow("huge stride-1 minus a sparse stride")
        << "1-1000000000000000"
        << "1-1000000000000000/1000000000000"
        << "1-999000000000001/1000000000000" << qint64(1000000000000000 - 1000);
}

void TestNumberRuns::hugeRuns()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, intersection);
    QFETCH(qint64, differenceCount);
    // As typed: a last number that the stride does not reach is rounded down to one it does.
    const QList<NumberRun> ra = NumberRuns::parse(a, nullptr).value();
    const QList<NumberRun> rb = NumberRuns::parse(b, nullptr).value();
    QCOMPARE(NumberRuns::encode(NumberRuns::intersect(ra, rb)), intersection);
    const QList<NumberRun> d = NumberRuns::subtract(ra, rb);
    QCOMPARE(NumberRuns::count(d), differenceCount);
    QVERIFY(NumberRuns::intersect(d, rb).isEmpty());
    QCOMPARE(NumberRuns::count(NumberRuns::unite(d, NumberRuns::intersect(ra, rb))),
             NumberRuns::count(ra));
}

void TestNumberRuns::encodeDecode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("single") << "7" << true;
    QTest::newRow("runs") << "1-10,21-29/2,40" << true;
    QTest::newRow("negative") << "-5--1" << true;
    QTest::newRow("last not a member") << "1-10/2" << false;
    QTest::newRow("backwards") << "10-1" << false;
    QTest::newRow("stride 0") << "1-10/0" << false;
    QTest::newRow("space") << "1-10, 12" << false;
    QTest::newRow("trailing comma") << "1-10," << false;
    QTest::newRow("too large") << "99999999999999999999" << false;
    QTest::newRow("garbage") << "1-x" << false;
}

void TestNumberRuns::encodeDecode()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const std::optional<QList<NumberRun>> decoded = NumberRuns::decode(text);
    QCOMPARE(decoded.has_value(), valid);
    if (valid)
        QCOMPARE(NumberRuns::encode(*decoded), text);
}

void TestNumberRuns::parse_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("runs"); // encoded; empty: refused
    QTest::newRow("list") << "1-10, 25, 40-45"
                          << "1-10,25,40-45";
    QTest::newRow("joined where they touch") << "5-9,1-4"
                                             << "1-9";
    QTest::newRow("spaces") << " 3 - 6 ,8 "
                            << "3-6,8";
    QTest::newRow("a step") << "1-9/2"
                            << "1-9/2";
    QTest::newRow("backwards") << "10-1"
                               << "";
    QTest::newRow("words") << "ten"
                           << "";
    QTest::newRow("nothing") << "  "
                             << "";
    QTest::newRow("too large") << "1-99999999999999999999"
                               << "";
}

void TestNumberRuns::parse()
{
    QFETCH(QString, typed);
    QFETCH(QString, runs);
    QString error;
    const std::optional<QList<NumberRun>> parsed = NumberRuns::parse(typed, &error);
    if (runs.isEmpty()) {
        QVERIFY(!parsed);
        QVERIFY(!error.isEmpty());
    } else {
        QVERIFY2(parsed, qPrintable(error));
        QCOMPARE(NumberRuns::encode(*parsed), runs);
    }
}

QTEST_GUILESS_MAIN(TestNumberRuns)
#include "tst_numberruns.moc"
