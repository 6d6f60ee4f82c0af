/*
 * Checks the sums that carry points between page twips, where y grows more negative down the page,
 * and device pixels, where y grows downward. Slots ending in _data fill a table, and the slot of
 * the same name without the suffix runs once per row. The first slots cover the editor's zoomed
 * and scrolled view, the later ones the page size by orientation and the printer's shifted origin.
 * No window or printer is opened.
 */
#include "model/template.h"
#include "render/coordinates.h"
#include "twipstest.h"

#include <QTest>

class TestCoordinates : public QObject
{
    Q_OBJECT
private slots:
    void editorMapping_data();
    void editorMapping();
    void deviceBackToTwips();
    void scrollExtent_data();
    void scrollExtent();
    void pageRect_data();
    void pageRect();
    void printerOffset_data();
    void printerOffset();
};

void TestCoordinates::editorMapping_data()
{
    // The expected pixel is 24 + twips / 1440 × 96 × zoom / 100 − scroll, with the sign of y
    // turned. The 24-pixel border does not grow with the zoom: one inch in is 24 + 192 = 216 at
    // 200% and 24 + 24 = 48 at 25%.
    QTest::addColumn<uint>("zoom");
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<TwipPoint>("twips");
    QTest::addColumn<QPointF>("device");
    QTest::newRow("100%, page corner") << 100u << QPoint() << TwipPoint{0, 0} << QPointF(24, 24);
    QTest::newRow("100%, letter's far corner")
        << 100u << QPoint() << TwipPoint{12240, -15840} << QPointF(840, 1080);
    QTest::newRow("200%, page corner") << 200u << QPoint() << TwipPoint{0, 0} << QPointF(24, 24);
    QTest::newRow("200%, one inch in")
        << 200u << QPoint() << TwipPoint{1440, -1440} << QPointF(216, 216);
    QTest::newRow("25%, one inch in")
        << 25u << QPoint() << TwipPoint{1440, -1440} << QPointF(48, 48);
    // Before scrolling the point is at 24 + 96 = 120 both ways; taking off 10 and 100 leaves 110
    // and 20.
    QTest::newRow("scrolled") << 100u << QPoint(10, 100) << TwipPoint{1440, -1440}
                              << QPointF(110, 20);
}

void TestCoordinates::editorMapping()
{
    QFETCH(uint, zoom);
    QFETCH(QPoint, scroll);
    QFETCH(TwipPoint, twips);
    QFETCH(QPointF, device);
    const ZoomMapping m(zoom, 96, 96, scroll);
    QCOMPARE(m.toDevice(twips), device);
}

void TestCoordinates::deviceBackToTwips()
{
    const ZoomMapping m(200, 96, 96);
    QCOMPARE(m.toTwips(QPointF(216, 216)), (TwipPoint{1440, -1440}));
    // A QRect built from two points includes both of them, so this one is 193 pixels wide, not
    // 192.
    QCOMPARE(m.toDevice(TwipRect{0, 0, 1440, -1440}), QRect(QPoint(24, 24), QPoint(216, 216)));
}

void TestCoordinates::scrollExtent_data()
{
    QTest::addColumn<uint>("zoom");
    QTest::addColumn<QSize>("extent");
    // Letter portrait: (12240 + 720) × (15840 + 720) twips at the zoom, in 96-dpi pixels.
    QTest::newRow("100%") << 100u << QSize(864, 1104);
    QTest::newRow("200%") << 200u << QSize(1728, 2208);
    QTest::newRow("50%") << 50u << QSize(432, 552);
    QTest::newRow("25%") << 25u << QSize(216, 276);
}

void TestCoordinates::scrollExtent()
{
    QFETCH(uint, zoom);
    QFETCH(QSize, extent);
    QCOMPARE(ZoomMapping::ScrollExtent(TwipRect{0, 0, 12240, -15840}, zoom, 96, 96), extent);
}

void TestCoordinates::pageRect_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<TwipRect>("rect");
    QTest::newRow("portrait") << false << TwipRect{0, 0, 12240, -15840};
    QTest::newRow("landscape") << true << TwipRect{0, 0, 15840, -12240};
}

void TestCoordinates::pageRect()
{
    QFETCH(bool, landscape);
    QFETCH(TwipRect, rect);
    Template doc;
    doc.orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
    QCOMPARE(PageRect(doc), rect);
}

void TestCoordinates::printerOffset_data()
{
    QTest::addColumn<int>("off");
    QTest::addColumn<double>("dpi");
    // Device pixel 0 is the first printable one, so the inch point maps to 600 − 75 = 525 here,
    // and adding the offset back gives 600.
    QTest::newRow("75 px at 600 dpi") << 75 << 600.0;
    QTest::newRow("no margin") << 0 << 600.0;
    QTest::newRow("an odd pixel at 300 dpi") << 1 << 300.0;
}

void TestCoordinates::printerOffset()
{
    QFETCH(int, off);
    QFETCH(double, dpi);
    DeviceGeometry g;
    g.offX = g.offY = off;
    g.dpiX = g.dpiY = dpi;
    // A point an inch from the page's top-left corner lands an inch from the physical sheet's,
    // whatever the printer cannot print round its edges.
    const QPointF onSheet = g.pageTransform().map(QPointF(1440, -1440)) + QPointF(off, off);
    QCOMPARE(onSheet, QPointF(dpi, dpi));
    // With a margin, the sheet's corner has negative device coordinates.
    QCOMPARE(g.pageTransform().map(QPointF(0, 0)), QPointF(g.sheetRect().topLeft()));
}

QTEST_APPLESS_MAIN(TestCoordinates)
#include "tst_coordinates.moc"
