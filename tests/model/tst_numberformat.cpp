/*
 * The tests check how a number is turned into the characters of a label. CheckCharacter is tested
 * alone against known check digits; AppendNumber is tested for the three kinds of numerals with
 * padding and check digit, and then, for decimals, against what snprintf gives for the same value
 * and width. The tests share no state: each gets its cases from the _data() method of the same
 * name.
 */
#include "model/numberformat.h"

#include <QTest>
#include <climits>
#include <cstdio>

Q_DECLARE_METATYPE(CheckDigit)
Q_DECLARE_METATYPE(Numerals)

class TestNumberFormat : public QObject
{
    Q_OBJECT
private slots:
    void checkCharacters_data();
    void checkCharacters();
    void numerals_data();
    void numerals();
    void decimalAsPrintf_data();
    void decimalAsPrintf();
};

// Published examples of each rule.
void TestNumberFormat::checkCharacters_data()
{
    // "value" is the number without its check character. Being a number it has lost any leading
    // zeros, as in the UPC-A and ISBN rows, so a rule has to weigh the digits from the right.
    QTest::addColumn<CheckDigit>("rule");
    QTest::addColumn<quint64>("value");
    QTest::addColumn<char>("check");
    QTest::newRow("Luhn 7992739871") << CheckDigit::Luhn << quint64(7992739871) << '3';
    QTest::newRow("Luhn card 4111111111111111 body")
        << CheckDigit::Luhn << quint64(411111111111111) << '1';
    QTest::newRow("Luhn 0") << CheckDigit::Luhn << quint64(0) << '0';
    QTest::newRow("EAN-13 400638133393") << CheckDigit::Mod10_31 << quint64(400638133393) << '1';
    QTest::newRow("UPC-A 03600029145") << CheckDigit::Mod10_31 << quint64(3600029145) << '2';
    QTest::newRow("ISBN 030640615") << CheckDigit::Mod11 << quint64(30640615) << '2';
    // The remainder calls for ten here, which one digit cannot show, so X stands for it.
    QTest::newRow("ISBN 080442957 gives X") << CheckDigit::Mod11 << quint64(80442957) << 'X';
    QTest::newRow("mod 7 of 100") << CheckDigit::Mod7 << quint64(100) << '2';
    QTest::newRow("mod 9 of 100") << CheckDigit::Mod9 << quint64(100) << '1';
    // Without a rule the result is the null character and not the digit '0', which is a real check
    // digit, as for Luhn 0.
    QTest::newRow("none") << CheckDigit::None << quint64(12) << char(0);
}

void TestNumberFormat::checkCharacters()
{
    QFETCH(CheckDigit, rule);
    QFETCH(quint64, value);
    QFETCH(char, check);
    QCOMPARE(CheckCharacter(rule, value), check);
}

void TestNumberFormat::numerals_data()
{
    QTest::addColumn<Numerals>("numerals");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<CheckDigit>("check");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal padded")
        << Numerals::Decimal << qint64(42) << 5 << CheckDigit::None << "00042";
    // The width of 5 has no effect on letters: there is no padding before the A.
    QTest::newRow("letters 1") << Numerals::Letters << qint64(1) << 5 << CheckDigit::None << "A";
    QTest::newRow("letters 26") << Numerals::Letters << qint64(26) << 5 << CheckDigit::None << "Z";
    QTest::newRow("letters 27") << Numerals::Letters << qint64(27) << 5 << CheckDigit::None << "AA";
    // 702 = 26 * 26 + 26 is the last number with two letters; the next one takes three.
    QTest::newRow("letters 702") << Numerals::Letters << qint64(702) << 5 << CheckDigit::None
                                 << "ZZ";
    QTest::newRow("letters 703") << Numerals::Letters << qint64(703) << 5 << CheckDigit::None
                                 << "AAA";
    QTest::newRow("series 1") << Numerals::Series << qint64(1) << 4 << CheckDigit::None << "A0001";
    QTest::newRow("series 9999") << Numerals::Series << qint64(9999) << 4 << CheckDigit::None
                                 << "A9999";
    QTest::newRow("series 10000") << Numerals::Series << qint64(10000) << 4 << CheckDigit::None
                                  << "B0000";
    // 259999 = 25 * 10000 + 9999, the last number of the 26th letter. After it the letters go on
    // as in the Letters numerals, with AA.
    QTest::newRow("series Z9999") << Numerals::Series << qint64(259999) << 4 << CheckDigit::None
                                  << "Z9999";
    QTest::newRow("series then AA0000")
        << Numerals::Series << qint64(260000) << 4 << CheckDigit::None << "AA0000";
    // The width covers the number alone: 12 digits with the zeros, then the check digit as a 13th.
    QTest::newRow("check after the padding")
        << Numerals::Decimal << qint64(7992739871) << 12 << CheckDigit::Luhn << "0079927398713";
    // Below zero, letters give way to decimal digits and the check digit is left out. The minus
    // sign counts in the width: "-0003" is 5 characters.
    QTest::newRow("below zero: plain")
        << Numerals::Letters << qint64(-3) << 5 << CheckDigit::Luhn << "-0003";
}

void TestNumberFormat::numerals()
{
    QFETCH(Numerals, numerals);
    QFETCH(qint64, value);
    QFETCH(int, digits);
    QFETCH(CheckDigit, check);
    QFETCH(QString, shown);
    std::string out;
    AppendNumber(out, value, numerals, true, digits, check);
    QCOMPARE(QString::fromStdString(out), shown);
}

// The labels' digits were printf's "%0*lld" (or "%lld" unpadded): stored templates print the same.
void TestNumberFormat::decimalAsPrintf_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("zeroPad");
    QTest::addColumn<int>("digits");
    // The values lie on both sides of a change in length and at the ends of the range. LLONG_MIN
    // is there because its positive counterpart does not fit in 64 bits, so simply negating it
    // would overflow.
    const qint64 values[] = {
        0,  7,  42,   99,     100,       12345,     99999,         100000,
        -1, -3, -100, -99999, LLONG_MAX, LLONG_MIN, LLONG_MIN + 1, 1000000000000000000LL};
    // 19, 20 and 21 lie around the longest numbers, 19 digits and a sign. printf takes a negative
    // width as left-justified, so 42 at -5 is followed by three blanks and gets no zeros.
    const int widths[] = {0, 1, 2, 5, 6, 19, 20, 21, 255, -1, -5, -21, -255};
    for (const qint64 v : values)
        for (const int w : widths)
            for (const bool pad : {true, false})
                QTest::addRow("%lld width %d%s", (long long)v, w, pad ? " padded" : "")
                    << v << pad << w;
}

void TestNumberFormat::decimalAsPrintf()
{
    QFETCH(qint64, value);
    QFETCH(bool, zeroPad);
    QFETCH(int, digits);
    // Room for the widest case, 255 characters and the terminating null.
    char expected[300];
    if (zeroPad)
        std::snprintf(expected, sizeof expected, "%0*lld", digits, (long long)value);
    else
        std::snprintf(expected, sizeof expected, "%lld", (long long)value);
    // The text already in the string must still be there afterwards: AppendNumber adds to it, and
    // the width does not count what came before.
    std::string out = "No.";
    AppendNumber(out, value, Numerals::Decimal, zeroPad, digits, CheckDigit::None);
    QCOMPARE(QByteArray::fromStdString(out), "No." + QByteArray(expected));
}

QTEST_APPLESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
