/*
 * Checks the label and box arithmetic of HEADING, along with its comparison and copying.
 * FormatLabel is tested from data rows as bytes; CalcExtent gets a FixedMeasurer, returns the box,
 * and also keeps box and extent in the heading's members. Those members count as caches: IsEqual
 * leaves them out, while CopyFrom carries them over. The stored LOGFONT must come through a
 * measurement unchanged, since its raw bytes take part in the comparison.
 */
#include "model/heading.h"
#include "twipstest.h"
#include "model/textmeasurer.h"

#include <QTest>
#include <limits>
#include <cstring>

// Gives every label the same size, so the box arithmetic can be checked to the twip.
class FixedMeasurer : public TextMeasurer
{
public:
    // Fixed and wider than high, so the expected boxes follow from the rotation alone and a
    // swapped width and height shows.
    TwipSize size{1000, 400};
    // Mutable so that the const measureText can keep the font it was handed for
    // calcExtentFontIsInTwips.
    mutable LOGFONT lastFont{};
    TwipSize measureText(const LOGFONT &lf, const QByteArray &) const override
    {
        lastFont = lf;
        return size;
    }
};

// The private slots are the tests Qt Test runs; a _data slot fills the table for the slot it is
// named after. The .moc include at the end belongs to Q_OBJECT in a .cpp file.
class TestHeading : public QObject
{
    Q_OBJECT
private slots:
    void formatLabel_data();
    void formatLabel();
    void calcExtent_data();
    void calcExtent();
    void calcExtentFontIsInTwips();
    void isEqualIgnoresCachesButNotFontBytes();
    void copyFromCopiesEverything();
};

void TestHeading::formatLabel_data()
{
    QTest::addColumn<QByteArray>("preface");
    QTest::addColumn<bool>("spaceAfter");
    QTest::addColumn<bool>("zeroPad");
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("spaceBefore");
    QTest::addColumn<QByteArray>("suffix");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QByteArray>("label");

    // The zeros make up a number of 5 characters; preface and blank come on top of that.
    QTest::newRow("defaults") << QByteArray("No.") << true << true << 5 << false << QByteArray() << qint64(1) << QByteArray("No. 00001");
    QTest::newRow("wider than digits") << QByteArray("No.") << true << true << 5 << false << QByteArray() << qint64(123456) << QByteArray("No. 123456");
    QTest::newRow("no pad, no blank") << QByteArray("No.") << false << false << 5 << false << QByteArray() << qint64(42) << QByteArray("No.42");
    QTest::newRow("suffix with blank") << QByteArray("No.") << true << true << 3 << true << QByteArray("A") << qint64(7) << QByteArray("No. 007 A");
    // An empty suffix still gets its blank, so a trailing blank in a label is expected.
    QTest::newRow("blank before empty suffix") << QByteArray("No.") << true << true << 3 << true << QByteArray() << qint64(7) << QByteArray("No. 007 ");
    // The minus sign uses one of the 5 places: "-0042".
    QTest::newRow("negative takes a place") << QByteArray("No.") << true << true << 5 << false << QByteArray() << qint64(-42) << QByteArray("No. -0042");
    // The preface is copied as it is; used as a printf format, "100%" would garble the label.
    QTest::newRow("percent is no format") << QByteArray("100%") << true << true << 5 << false << QByteArray() << qint64(1) << QByteArray("100% 00001");
    // The value has 14 digits, more than the 5 asked for; it is neither cut to the width nor
    // wrapped to 32 bits.
    QTest::newRow("beyond 32 bits") << QByteArray("") << false << true << 5 << false << QByteArray() << qint64(99999980000001) << QByteArray("99999980000001");
    // The number is held to 255 characters, here 254 zeros and the 1, however large the stored
    // width is.
    QTest::newRow("absurd width is bounded") << QByteArray("") << false << true << 2000000000 << false << QByteArray() << qint64(1) << QByteArray(254, '0') + "1";
}

void TestHeading::formatLabel()
{
    QFETCH(QByteArray, preface);
    QFETCH(bool, spaceAfter);
    QFETCH(bool, zeroPad);
    QFETCH(int, digits);
    QFETCH(bool, spaceBefore);
    QFETCH(QByteArray, suffix);
    QFETCH(qint64, value);
    QFETCH(QByteArray, label);

    HEADING h;
    h.m_strPreface = preface;
    h.m_bSpaceAfterPreface = spaceAfter;
    h.m_bZeroPad = zeroPad;
    h.m_nDigits = digits;
    h.m_bSpaceBeforeSuffix = spaceBefore;
    h.m_strSuffix = suffix;
    QCOMPARE(h.FormatLabel(value), label);
}

void TestHeading::calcExtent_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<TwipSize>("extent");
    QTest::addColumn<TwipRect>("box");

    // y grows upwards in these twips, so the box runs from -1440 down to -1840 and the extent's
    // height is -400.
    QTest::newRow("0") << 0 << TwipSize{1000, -400} << TwipRect{720, -1440, 1720, -1840};
    QTest::newRow("90") << 90 << TwipSize{400, -1000} << TwipRect{720, -440, 1120, -1440};
    // From (720, -1440) the diagonal goes (-1000, 400), so the position ends up as the right
    // bottom corner of the box.
    QTest::newRow("180") << 180 << TwipSize{1000, -400} << TwipRect{-280, -1040, 720, -1440};
    // sin 270 in double is a hair above -1, so the diagonal's dy truncates to -999.
    QTest::newRow("270") << 270 << TwipSize{400, -1000} << TwipRect{320, -1439, 720, -2439};
    // W = H = trunc(1400 cos 45) = 989; diagonal (989, 424); centre (1214, -1228).
    QTest::newRow("45") << 45 << TwipSize{989, -989} << TwipRect{720, -734, 1708, -1722};
    // Stored angles outside 0-359 (damaged files) measure as the angle they turn the text by.
    QTest::newRow("360 is 0") << 360 << TwipSize{1000, -400} << TwipRect{720, -1440, 1720, -1840};
    QTest::newRow("450 is 90") << 450 << TwipSize{400, -1000} << TwipRect{720, -440, 1120, -1440};
    QTest::newRow("405 is 45") << 405 << TwipSize{989, -989} << TwipRect{720, -734, 1708, -1722};
    QTest::newRow("-90 is 270") << -90 << TwipSize{400, -1000} << TwipRect{320, -1439, 720, -2439};
    // An empty expected box marks a row that only checks that Rotation() lands in 0 to 359.
    QTest::newRow("INT_MIN") << std::numeric_limits<int>::min() << TwipSize{} << TwipRect{};
}

void TestHeading::calcExtent()
{
    QFETCH(int, rotation);
    QFETCH(TwipSize, extent);
    QFETCH(TwipRect, box);

    FixedMeasurer m;
    HEADING h;
    h.m_ptPos = {720, -1440};
    h.m_nRotation = rotation;
    // The returned box and m_rectBox are compared separately below, because callers can take
    // either.
    const TwipRect measured = h.CalcExtent(m, 1);
    QCOMPARE(h.m_nRotation, rotation); // kept as stored
    QVERIFY(h.Rotation() >= 0 && h.Rotation() < 360);
    if (box == TwipRect())
        return; // only sane: the reduced angle
    QCOMPARE(measured, box);
    QCOMPARE(h.m_sizeExtent, extent);
    QCOMPARE(h.m_rectBox, box);
}

void TestHeading::calcExtentFontIsInTwips()
{
    FixedMeasurer m;
    HEADING h;
    h.m_nRotation = 90;
    h.CalcExtent(m, 1);
    // 21 points * 20 twips = 420, with the minus sign kept.
    QCOMPARE(m.lastFont.lfHeight, -420);
    // A LOGFONT gives its escapement in tenths of a degree, so 90 degrees become 900 in size.
    QCOMPARE(m.lastFont.lfEscapement, -900);
    // CalcExtent has to convert a copy: written back, the height would grow 20 times with each
    // call, from -420 to -8400 on the second.
    QCOMPARE(h.m_lf.lfHeight, -21); // the stored record is untouched
}

void TestHeading::isEqualIgnoresCachesButNotFontBytes()
{
    // b differs from a in the three cached members only, so IsEqual must still hold.
    HEADING a, b;
    b.m_rectBox = {1, 2, 3, 4};
    b.m_sizeExtent = {5, 6};
    b.m_rectCaption = {7, 8, 9, 10};
    QVERIFY(a.IsEqual(b));

    // lfFaceName has 32 characters, so index 30 is inside the array. A comparison by string would
    // miss this byte.
    b.m_lf.lfFaceName[30] = 'x'; // after the terminator: same string, other bytes
    QVERIFY(!a.IsEqual(b));

    // A fresh heading, because b already differs by its font byte and could not show whether the
    // colour is compared.
    HEADING c;
    c.m_crText = 0x0000FF;
    QVERIFY(!a.IsEqual(c));
}

void TestHeading::copyFromCopiesEverything()
{
    // The cached members get twelve different numbers, so a copy that mixes up two of them cannot
    // pass.
    HEADING a;
    a.m_nSeed = 1000;
    a.m_ptPos = {1, -2};
    a.m_sizeExtent = {3, -4};
    a.m_rectBox = {5, -6, 7, -8};
    a.m_rectCaption = {9, -10, 11, -12};
    a.m_strPreface = "Ticket";
    a.m_strSuffix = "/A";
    a.m_bSpaceAfterPreface = 0;
    a.m_bSpaceBeforeSuffix = 1;
    a.m_bZeroPad = 0;
    a.m_nDigits = 7;
    a.m_nRotation = 33;
    std::strcpy(a.m_lf.lfFaceName, "Arial");
    a.m_crText = 0x00123456;

    HEADING b;
    b.CopyFrom(a);
    // IsEqual vouches for the stored settings but ignores the caches, which is why the three
    // comparisons below are needed.
    QVERIFY(b.IsEqual(a));
    QCOMPARE(b.m_rectBox, a.m_rectBox);
    QCOMPARE(b.m_sizeExtent, a.m_sizeExtent);
    QCOMPARE(b.m_rectCaption, a.m_rectCaption);
}

QTEST_APPLESS_MAIN(TestHeading)
#include "tst_heading.moc"
