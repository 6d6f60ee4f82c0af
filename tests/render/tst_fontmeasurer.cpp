#include "model/heading.h"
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
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
}

void TestFontMeasurer::facesResolveToMetricTwins()
{
    QFETCH(QString, face);
    QFETCH(QString, resolved);
    LOGFONT lf = defaultHeadFont();
    qstrncpy(lf.lfFaceName, face.toLatin1().constData(), sizeof lf.lfFaceName);
    QCOMPARE(QFontInfo(fontFromLogFont(lf)).family(), resolved);
}

void TestFontMeasurer::defaultHeadMeasures()
{
    // "No. 00001" in bold Times New Roman, 21 points: the box the editor and the printer use.
    HEADING head;
    head.m_ptPos = {180, -360};
    FontMeasurer measurer;
    const TwipRect box = head.CalcExtent(measurer, 1);
    QVERIFY2(qAbs(head.m_sizeExtent.cx - 1773) <= 2, qPrintable(QString::number(head.m_sizeExtent.cx)));
    QVERIFY2(qAbs(head.m_sizeExtent.cy + 465) <= 2, qPrintable(QString::number(head.m_sizeExtent.cy)));
    QCOMPARE(box.left, 180);
    QCOMPARE(box.top, -360);
}

void TestFontMeasurer::fontRecordMapsToQFont()
{
    LOGFONT lf = defaultHeadFont();
    lf.lfHeight = -420;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    const QFont f = fontFromLogFont(lf);
    QCOMPARE(f.pixelSize(), 420);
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
    LOGFONT lf = defaultHeadFont();
    FontMeasurer measurer;
    lf.lfHeight = -100;
    const TwipSize small = measurer.measureText(TwipLogFont(lf), "No. 00001");
    lf.lfHeight = -points;
    const TwipSize tall = measurer.measureText(TwipLogFont(lf), "No. 00001");
    const double k = points / 100.0;
    QVERIFY2(qAbs(tall.cx - small.cx * k) < small.cx * k * 0.005, qPrintable(QString::number(tall.cx)));
    QVERIFY2(qAbs(tall.cy - small.cy * k) < small.cy * k * 0.005, qPrintable(QString::number(tall.cy)));
    double scale = 0;
    QCOMPARE(fontFromLogFont(TwipLogFont(lf), &scale).pixelSize() * scale, points * 20.0);
}

QTEST_MAIN(TestFontMeasurer)
#include "tst_fontmeasurer.moc"
