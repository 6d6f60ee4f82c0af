/*
 * Checks that head fonts become Qt fonts whose pixel is one twip, and that text measured with them
 * gives the expected sizes. The expected figures hold only where fontconfig supplies the
 * Liberation faces for Times New Roman and Arial, which the first slot establishes. The last slot
 * covers sizes beyond the font engine's reach, where a smaller font is paired with a scale factor.
 */
#include "model/head.h"
#include "render/fontmeasurer.h"

#include <QFontInfo>
#include <QTest>

class TestFontMeasurer : public QObject
{
    Q_OBJECT
private slots:
    void facesResolveToMetricTwins_data();
    void facesResolveToMetricTwins();
    void defaultHeadMeasures();
    void fontRecordMapsToQFont();
    void tallTextMeasuresInProportion_data();
    void tallTextMeasuresInProportion();
};

void TestFontMeasurer::facesResolveToMetricTwins_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
}

void TestFontMeasurer::facesResolveToMetricTwins()
{
    QFETCH(QString, face);
    QFETCH(QString, resolved);
    HeadFont font;
    font.family = face;
    QCOMPARE(QFontInfo(twipFontFor(font)).family(), resolved);
}

void TestFontMeasurer::defaultHeadMeasures()
{
    // "No. 00001" in bold Times New Roman, 21 points: the box the editor and the printer use.
    Head head;
    head.pos = {180, -360};
    FontMeasurer measurer;
    head.measure(measurer, 1);
    const TwipRect box = head.box;
    // Two twips of slack allow for rounding in the font engine. The height is negative because y
    // falls down the page.
    QVERIFY2(qAbs(head.extent.cx - 1773) <= 2, qPrintable(QString::number(head.extent.cx)));
    QVERIFY2(qAbs(head.extent.cy + 465) <= 2, qPrintable(QString::number(head.extent.cy)));
    QCOMPARE(box.left, 180);
    QCOMPARE(box.top, -360);
}

void TestFontMeasurer::fontRecordMapsToQFont()
{
    HeadFont font;
    font.italic = true;
    font.underline = true;
    const QFont f = twipFontFor(font);
    // A point is 20 twips, so 21 × 20 = 420 pixels. Size and weight come from HeadFont's defaults,
    // as only italic and underline are set here.
    QCOMPARE(f.pixelSize(), 420); // 21 points
    QCOMPARE(f.weight(), QFont::Bold);
    QVERIFY(f.italic());
    QVERIFY(f.underline());
    QVERIFY(!f.strikeOut());
    QVERIFY(!f.kerning());
}

void TestFontMeasurer::tallTextMeasuresInProportion_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("1000 pt (the engine's ascent overflows)") << 1000;
    QTest::newRow("3277 pt (the engine has no face)") << 3277;
    QTest::newRow("52428 pt (the largest record)") << 52428;
}

// A head far taller than the font engine can set measures as the same head at 100 pt, enlarged.
void TestFontMeasurer::tallTextMeasuresInProportion()
{
    QFETCH(int, points);
    HeadFont font;
    FontMeasurer measurer;
    // A negative height gives the size in points.
    font.height = -100;
    const TwipSize small = measurer.measureText(font, "No. 00001");
    font.height = -points;
    const TwipSize tall = measurer.measureText(font, "No. 00001");
    const double k = points / 100.0;
    // The strict comparison also fails a zero measurement. For 1000 pt, k is 10 and the width may
    // be off by half a percent of ten times the small one.
    QVERIFY2(qAbs(tall.cx - small.cx * k) < small.cx * k * 0.005,
             qPrintable(QString::number(tall.cx)));
    // This holds only if measureText returns a positive height, unlike Head's extent, whose cy is
    // negative.
    QVERIFY2(qAbs(tall.cy - small.cy * k) < small.cy * k * 0.005,
             qPrintable(QString::number(tall.cy)));
    double scale = 0;
    // The font's own size may be reduced, but size times scale must give the full height: 3277 pt
    // is 65540 twips.
    QCOMPARE(twipFontFor(font, &scale).pixelSize() * scale, points * 20.0);
}

QTEST_MAIN(TestFontMeasurer)
#include "tst_fontmeasurer.moc"
