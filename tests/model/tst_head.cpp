/*
 * Checks how a Head turns a number into its label and how it works out the label's extent and
 * bounding box on the page. Label tests fill a Head from a data row and compare LabelFormat's
 * bytes with Head::label's text, so the two ways to a label cannot drift apart. Box tests pass a
 * FixedMeasurer to Head::measure, which leaves its results in the head's extent and box. The
 * remaining tests cover the font height in twips and an equality that must notice a change in any
 * one of the listed fields.
 */
#include "model/cp1252.h"
#include "model/head.h"
#include "model/textmeasurer.h"
#include "twipstest.h"

#include <QTest>
#include <functional>
#include <limits>

// Gives every label the same size, so the box arithmetic can be checked to the twip.
class FixedMeasurer : public TextMeasurer
{
public:
    // Wider than high, so a swap of width and height under rotation shows in the results.
    TwipSize size{1000, 400};
    // Mutable because measureText is const: the fake records its last call for
    // measuresWithTheStoredFont to inspect.
    mutable HeadFont lastFont;
    mutable QString lastText;
    TwipSize measureText(const HeadFont &font, const QString &text) const override
    {
        lastFont = font;
        lastText = text;
        return size;
    }
};

using HeadChange = std::function<void(Head &)>;
// Lets a column of a data table hold a function, so that QFETCH can hand it to the test.
Q_DECLARE_METATYPE(HeadChange)

class TestHead : public QObject
{
    Q_OBJECT
private slots:
    void formatLabel_data();
    void formatLabel();
    void calcExtent_data();
    void calcExtent();
    void measuresWithTheStoredFont();
    void fontHeightTwips_data();
    void fontHeightTwips();
    void checkAndNumeralsInTheLabel_data();
    void checkAndNumeralsInTheLabel();
    void equalityCoversEveryField_data();
    void equalityCoversEveryField();
};

// A row's values must follow the order and the exact types of the columns, hence casts such as
// qint64(1): Qt Test rejects a plain int in a qint64 column.
void TestHead::formatLabel_data()
{
    QTest::addColumn<QString>("preface");
    QTest::addColumn<bool>("spaceAfter");
    QTest::addColumn<bool>("zeroPad");
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("spaceBefore");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QByteArray>("label");

    // Zeros fill the number to 5 characters; the blank after the preface is not part of that
    // width.
    QTest::newRow("defaults") << QString("No.") << true << true << 5 << false << QString()
                              << qint64(1) << QByteArray("No. 00001");
    QTest::newRow("wider than digits") << QString("No.") << true << true << 5 << false << QString()
                                       << qint64(123456) << QByteArray("No. 123456");
    QTest::newRow("no pad, no blank") << QString("No.") << false << false << 5 << false << QString()
                                      << qint64(42) << QByteArray("No.42");
    QTest::newRow("suffix with blank") << QString("No.") << true << true << 3 << true
                                       << QString("A") << qint64(7) << QByteArray("No. 007 A");
    // The blank before the suffix is written even when there is no suffix, so the label ends in a
    // blank.
    QTest::newRow("blank before empty suffix") << QString("No.") << true << true << 3 << true
                                               << QString() << qint64(7) << QByteArray("No. 007 ");
    // The sign counts towards the width: -42 at 5 digits is "-0042", not "-00042".
    QTest::newRow("negative takes a place") << QString("No.") << true << true << 5 << false
                                            << QString() << qint64(-42) << QByteArray("No. -0042");
    QTest::newRow("percent is no format") << QString("100%") << true << true << 5 << false
                                          << QString() << qint64(1) << QByteArray("100% 00001");
    QTest::newRow("beyond 32 bits") << QString("") << false << true << 5 << false << QString()
                                    << qint64(99999980000001) << QByteArray("99999980000001");
    // Two thousand million digits are cut to a number of 255 characters, 254 zeros and the 1, so a
    // damaged setting cannot demand a giant string.
    QTest::newRow("absurd width is bounded")
        << QString("") << false << true << 2000000000 << false << QString() << qint64(1)
        << QByteArray(254, '0') + "1";
    // Labels print as Windows-1252: what it cannot hold becomes "?".
    // Any script: the label is UTF-8, whatever the file's record could hold.
    QTest::newRow("any script") << QString::fromUtf8("N\u00BA \u20AC") << false << false << 1
                                << true << QString::fromUtf8("\u2116") << qint64(5)
                                << QByteArray("N\xC2\xBA \xE2\x82\xAC"
                                              "5 \xE2\x84\x96");
}

void TestHead::formatLabel()
{
    QFETCH(QString, preface);
    QFETCH(bool, spaceAfter);
    QFETCH(bool, zeroPad);
    QFETCH(int, digits);
    QFETCH(bool, spaceBefore);
    QFETCH(QString, suffix);
    QFETCH(qint64, value);
    QFETCH(QByteArray, label);

    Head h;
    h.preface = preface;
    h.spaceAfterPreface = spaceAfter;
    h.zeroPad = zeroPad;
    h.digits = digits;
    h.spaceBeforeSuffix = spaceBefore;
    h.suffix = suffix;
    QCOMPARE(LabelFormat(h).format(value), label);
    // The editor's text is the same label.
    QCOMPARE(h.label(value), QString::fromUtf8(label));
}

// Twips with y growing upwards, so a box reaching down the page has a bottom below its top, and
// the extent's height is negative. The position is the corner where the text starts; the box is
// centred on the middle of the turned text's diagonal.
void TestHead::calcExtent_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<TwipSize>("extent");
    QTest::addColumn<TwipRect>("box");

    // Unrotated, the diagonal is (1000, -400) from (720, -1440), which ends at (1720, -1840).
    QTest::newRow("0") << 0 << TwipSize{1000, -400} << TwipRect{720, -1440, 1720, -1840};
    // The text climbs from its position: the top is -1440 + 1000 = -440, and the width is now the
    // label's height, 400.
    QTest::newRow("90") << 90 << TwipSize{400, -1000} << TwipRect{720, -440, 1120, -1440};
    // The text runs left and up from its position: 720 - 1000 = -280 and -1440 + 400 = -1040.
    QTest::newRow("180") << 180 << TwipSize{1000, -400} << TwipRect{-280, -1040, 720, -1440};
    // sin 270 in double is a hair above -1, so the diagonal's dy truncates to -999.
    QTest::newRow("270") << 270 << TwipSize{400, -1000} << TwipRect{320, -1439, 720, -2439};
    // W = H = trunc(1400 cos 45) = 989; diagonal (989, 424); centre (1214, -1228).
    QTest::newRow("45") << 45 << TwipSize{989, -989} << TwipRect{720, -734, 1708, -1722};
    // Stored angles outside 0-359 (damaged files) measure as the angle they turn the text by.
    QTest::newRow("360 is 0") << 360 << TwipSize{1000, -400} << TwipRect{720, -1440, 1720, -1840};
    // 450 - 360 = 90, so extent and box equal those of the 90 row.
    QTest::newRow("450 is 90") << 450 << TwipSize{400, -1000} << TwipRect{720, -440, 1120, -1440};
    QTest::newRow("405 is 45") << 405 << TwipSize{989, -989} << TwipRect{720, -734, 1708, -1722};
    // A negative angle needs a full turn added: the remainder of -90 by 360 is still -90 in C++,
    // and -90 + 360 = 270.
    QTest::newRow("-90 is 270") << -90 << TwipSize{400, -1000} << TwipRect{320, -1439, 720, -2439};
    // The empty box tells calcExtent to check only the reduced angle. INT_MIN has no positive int
    // counterpart, so code that negated it would overflow.
    QTest::newRow("INT_MIN") << std::numeric_limits<int>::min() << TwipSize{} << TwipRect{};
}

void TestHead::calcExtent()
{
    QFETCH(int, rotation);
    QFETCH(TwipSize, extent);
    QFETCH(TwipRect, box);

    FixedMeasurer m;
    Head h;
    h.pos = {720, -1440};
    h.rotation = rotation;
    h.measure(m, 1);
    // Measuring must not write the reduced angle back: a head stored with 450 still holds 450
    // afterwards, while degrees() gives 90.
    QCOMPARE(h.rotation, rotation); // kept as stored
    QVERIFY(h.degrees() >= 0 && h.degrees() < 360);
    if (box == TwipRect())
        return; // only sane: the reduced angle
    QCOMPARE(h.extent, extent);
    QCOMPARE(h.box, box);
}

void TestHead::measuresWithTheStoredFont()
{
    // The measurer gets the font in points and the label unrotated; it makes the twips itself.
    FixedMeasurer m;
    // A default head, so the expected label of 1 also fixes the defaults: preface "No.", a blank,
    // zero padding and 5 digits.
    Head h;
    h.rotation = 90;
    h.measure(m, 1);
    QCOMPARE(m.lastFont, h.font);
    // Still -21 and not -420: the measurer receives the height as stored, even for a turned head.
    QCOMPARE(m.lastFont.height, -21);
    QCOMPARE(m.lastText, QStringLiteral("No. 00001"));
}

void TestHead::fontHeightTwips_data()
{
    // A point is 20 twips, so 21 points give 420. The sign tells character height from cell height
    // and does not change the size.
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("twips");
    QTest::newRow("character height") << -21 << 420;
    QTest::newRow("cell height") << 21 << 420;
    QTest::newRow("0 is 12 points") << 0 << 240;
    // 52428 * 20 = 1048560 is the last product below the bound of 1 << 20 = 1048576; one point
    // more gives 1048580 and is cut.
    QTest::newRow("largest unbounded") << -52428 << 1048560;
    QTest::newRow("bounded") << -52429 << (1 << 20);
    // The absolute value of INT_MIN does not fit an int, and INT_MAX * 20 overflows one, so the
    // bound has to hold without computing either in 32 bits.
    QTest::newRow("INT_MIN") << std::numeric_limits<int>::min() << (1 << 20);
    QTest::newRow("INT_MAX") << std::numeric_limits<int>::max() << (1 << 20);
}

void TestHead::fontHeightTwips()
{
    QFETCH(int, height);
    QFETCH(int, twips);
    HeadFont font;
    font.height = height;
    QCOMPARE(FontHeightTwips(font), twips);
}

void TestHead::checkAndNumeralsInTheLabel_data()
{
    // The enums travel as int and are turned back in the test, so this file needs no metatype for
    // them.
    QTest::addColumn<int>("numerals");
    QTest::addColumn<int>("check");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("label");
    // With 4 digits each letter covers 10000 numbers, so 10000 is B0000; the check digit 10000 mod
    // 7 = 4 follows it. It is taken from the value, not from the text shown.
    QTest::newRow("series, mod 7")
        << int(Numerals::Series) << int(CheckDigit::Mod7) << qint64(10000) << "No. B00004";
    // 28 = 26 + 2 gives "AB". The 4 digits set in the test add no padding to letters.
    QTest::newRow("letters") << int(Numerals::Letters) << int(CheckDigit::None) << qint64(28)
                             << "No. AB";
    QTest::newRow("decimal, mod 11 X")
        << int(Numerals::Decimal) << int(CheckDigit::Mod11) << qint64(80442957) << "No. 80442957X";
}

// The head's label carries the numerals and the check character, as every path that prints it.
void TestHead::checkAndNumeralsInTheLabel()
{
    QFETCH(int, numerals);
    QFETCH(int, check);
    QFETCH(qint64, value);
    QFETCH(QString, label);
    Head h;
    h.digits = 4;
    h.numerals = Numerals(numerals);
    h.check = CheckDigit(check);
    QCOMPARE(h.label(value), label);
    QCOMPARE(LabelFormat(h).format(value), label.toLatin1());
}

// Each row changes one field to something other than its default. A field added to Head is not
// covered until it has a row here, and a row whose value equals the default fails.
void TestHead::equalityCoversEveryField_data()
{
    using Change = HeadChange;
    QTest::addColumn<Change>("change");
    QTest::newRow("seed") << Change([](Head &h) { h.seed = 1000; });
    QTest::newRow("position") << Change([](Head &h) { h.pos = {1, -2}; });
    QTest::newRow("preface") << Change([](Head &h) { h.preface = QStringLiteral("Ticket"); });
    QTest::newRow("suffix") << Change([](Head &h) { h.suffix = QStringLiteral("/A"); });
    QTest::newRow("blank after preface") << Change([](Head &h) { h.spaceAfterPreface = false; });
    QTest::newRow("blank before suffix") << Change([](Head &h) { h.spaceBeforeSuffix = true; });
    QTest::newRow("zero pad") << Change([](Head &h) { h.zeroPad = false; });
    QTest::newRow("digits") << Change([](Head &h) { h.digits = 7; });
    QTest::newRow("rotation") << Change([](Head &h) { h.rotation = 33; });
    QTest::newRow("face") << Change([](Head &h) { h.font.family = QStringLiteral("Arial"); });
    QTest::newRow("colour") << Change([](Head &h) { h.color = QColor(0x56, 0x34, 0x12); });
    QTest::newRow("kind") << Change([](Head &h) { h.kind = HeadKind::Qr; });
    QTest::newRow("data") << Change([](Head &h) { h.data = QStringLiteral("{number}"); });
    QTest::newRow("check") << Change([](Head &h) { h.check = CheckDigit::Luhn; });
    QTest::newRow("numerals") << Change([](Head &h) { h.numerals = Numerals::Letters; });
    QTest::newRow("alignment") << Change([](Head &h) { h.align = Alignment::Right; });
    QTest::newRow("a later version's key")
        << Change([](Head &h) { h.extraKeys.insert(QStringLiteral("ink"), true); });
    // The stored font record's bytes after the face name's terminator: same font, other bytes,
    // which a save writes back.
    QTest::newRow("stored font bytes") << Change([](Head &h) {
        h.font.stored = QByteArray(60, '\0');
        h.font.stored[58] = 'x';
    });
}

void TestHead::equalityCoversEveryField()
{
    using Change = HeadChange;
    QFETCH(Change, change);
    const Head a;
    Head b = a;
    // Without this check, an equality that always says no would pass all the rows.
    QVERIFY(b == a);
    change(b);
    QVERIFY(!(b == a));
}

QTEST_APPLESS_MAIN(TestHead)
#include "tst_head.moc"
