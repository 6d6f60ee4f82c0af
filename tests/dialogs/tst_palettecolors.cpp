/*
 * Checks three colour functions against fixed expectations: a contrast ratio, the background
 * derived from a palette for a rejected field, and the recolouring of ink in an image. The first
 * two run from tables, where Qt Test calls each slot once per row of the function with the same
 * name plus _data. The field test itself relies on the contrast function, so a fault there can
 * show up in both. The ink test builds a one-row image and compares the result pixel by pixel.
 */
#include "dialogs/palettecolors.h"
#include "testpalette.h"

#include <QImage>
#include <QStyle>
#include <QTest>

// The colours that follow the palette: a rejected field's, and the pictures' ink.
class TestPaletteColors : public QObject
{
    Q_OBJECT
private slots:
    void contrastRatio_data();
    void contrastRatio();
    void rejectedFieldBase_data();
    void rejectedFieldBase();
    void inkTakesTheNewColour();
};

void TestPaletteColors::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // The ratio's upper end: (1 + 0.05) / (0 + 0.05) = 21. The swapped row below requires that the
    // order of the arguments does not matter.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same") << QColor(53, 53, 53) << QColor(53, 53, 53) << 1.0;
    // Falls just under the 4.5 that rejectedFieldBase demands, so the 0.01 tolerance must stay
    // tight enough to tell the two apart.
    QTest::newRow("#777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
}

void TestPaletteColors::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(ratio)));
}

void TestPaletteColors::rejectedFieldBase_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("dark");
    // The palette is taken by value, so changing Base and Text here leaves the shared light
    // palette as it was for later rows.
    const auto with = [](QPalette p, QColor base, QColor text) {
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::Text, text);
        return p;
    };
    const QPalette light = QApplication::style()->standardPalette();
    QTest::newRow("light") << light << false;
    QTest::newRow("dark") << darkPalette() << true;
    QTest::newRow("light, grey text") << with(light, Qt::white, QColor(90, 90, 90)) << false;
    QTest::newRow("dark, dim text")
        << with(darkPalette(), QColor(20, 20, 20), QColor(150, 150, 150)) << true;
    QTest::newRow("high contrast, yellow on black")
        << with(darkPalette(), Qt::black, QColor(255, 255, 0)) << true;
    QTest::newRow("high contrast, black on white") << with(light, Qt::white, Qt::black) << false;
}

// Readable, red and distinct from the field's own Base; today's pink where it reads.
void TestPaletteColors::rejectedFieldBase()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, dark);
    const QColor base = RejectedFieldBase(palette);
    const QColor text = palette.color(QPalette::Text);
    QVERIFY2(ContrastRatio(base, text) >= 4.5, qPrintable(base.name()));
    QVERIFY2(base.red() > base.green() && base.red() > base.blue(), qPrintable(base.name()));
    // Compares rgb() values, so two colours that differ only in how QColor stores them still count
    // as equal.
    QVERIFY2(base.rgb() != palette.color(QPalette::Base).rgb(), qPrintable(base.name()));
    QCOMPARE(base.lightness() < 128, dark);
    // Text of lightness 60 or more is exempt: grey 90 on this pink reaches only about 4.1, below
    // the 4.5 required above, so that row needs another colour.
    if (!dark && text.lightness() < 60)
        QCOMPARE(base, QColor(224, 192, 192));
}

// A row of pixels as the pictures have them: the ink, its edge against a fill, the fill, the ink
// faded against transparency, a coloured accent and the accent's edge against the fill.
void TestPaletteColors::inkTakesTheNewColour()
{
    const QRgb ink = qRgb(40, 52, 72), fill = qRgb(220, 235, 250), accent = qRgb(200, 60, 40);
    // Integer division rounds down: ink and fill meet at (130, 143, 161), and the new colour and
    // fill at (227, 235, 242).
    const auto halfway = [](QRgb a, QRgb b, int alpha = 255) {
        return qRgba((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2,
                     (qBlue(a) + qBlue(b)) / 2, alpha);
    };
    // ARGB32 is not premultiplied, so the faded ink keeps its exact colour beside alpha 90.
    QImage picture(7, 1, QImage::Format_ARGB32);
    const QList<QRgb> drawn{ink,
                            halfway(ink, fill),
                            fill,
                            qRgba(40, 52, 72, 90),
                            accent,
                            halfway(accent, fill),
                            qRgba(0, 0, 0, 0)};
    for (int x = 0; x < drawn.size(); ++x)
        picture.setPixel(x, 0, drawn[x]);

    const QColor light(235, 235, 235);
    const QImage recoloured = RecolourInk(picture, light);
    QCOMPARE(recoloured.size(), picture.size());
    const QList<QRgb> expected{
        light.rgb(),           halfway(light.rgb(), fill), fill, qRgba(235, 235, 235, 90), accent,
        halfway(accent, fill), qRgba(0, 0, 0, 0)};
    for (int x = 0; x < expected.size(); ++x) {
        const QRgb got = recoloured.pixel(x, 0), want = expected[x];
        const int off =
            std::max({std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                      std::abs(qBlue(got) - qBlue(want))});
        // Colour channels may be off by 2 to allow for rounding in blends, but alpha must match
        // exactly.
        QVERIFY2(off <= 2 && qAlpha(got) == qAlpha(want),
                 qPrintable(QStringLiteral("pixel %1: %2, not %3")
                                .arg(x)
                                .arg(QColor::fromRgba(got).name(QColor::HexArgb),
                                     QColor::fromRgba(want).name(QColor::HexArgb))));
    }
}

QTEST_MAIN(TestPaletteColors)
#include "tst_palettecolors.moc"
