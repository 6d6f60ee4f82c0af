#include "dialogs/printpreview.h"
#include "testenv.h"
#include "testpdf.h"
#include "testtemplate.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>

class TestPrintPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void hugeJobOpensAtOnce();
    void blankSheetsShowBlank();
    void twoPagesAreRemembered();
};

static DeviceGeometry letterAt(double dpi)
{
    DeviceGeometry g;
    g.dpiX = g.dpiY = dpi;
    g.physW = int(8.5 * dpi);
    g.physH = int(11 * dpi);
    return g;
}

void TestPrintPreview::hugeJobOpensAtOnce()
{
    QSettings().setValue("Settings/PreviewPages", 1);
    Template doc = newTemplate();
    doc.totalPages = 9999999;
    CPrintPreview preview(doc, letterAt(300));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *label = preview.findChild<QLabel *>("sheetLabel");
    QCOMPARE(label->text(), QStringLiteral("Sheet 1 of 9999999"));
    auto *next = preview.findChild<QPushButton *>("nextButton");
    auto *prev = preview.findChild<QPushButton *>("prevButton");
    QVERIFY(!prev->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(preview.currentSheet(), qint64(3));
    QTest::mouseClick(prev, Qt::LeftButton);
    QCOMPARE(label->text(), QStringLiteral("Sheet 2 of 9999999"));
    QTest::mouseClick(preview.findChild<QPushButton *>("zoomInButton"), Qt::LeftButton);
    QCOMPARE(preview.zoomState(), 1);
}

void TestPrintPreview::blankSheetsShowBlank()
{
    // Sheet 1 printed over a background, sheet 2 blank (Skip 1).
    QSettings().setValue("Settings/PreviewPages", 2);
    Template doc = newTemplate();
    doc.skip = 1;
    doc.pdf = makeTestPdf({{612, 792}});
    CPrintPreview preview(doc, letterAt(300));
    preview.resize(1000, 700);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QWidget *canvas = preview.findChild<QWidget *>("previewCanvas");
    const QImage shot = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Find the two white sheets along a line through their middle.
    auto darkIn = [&](int x0, int x1) {
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = x0; x < x1; ++x)
                dark += qGray(shot.pixel(x, y)) < 40 ? 1 : 0;
        return dark;
    };
    const int half = shot.width() / 2;
    QVERIFY(darkIn(0, half) > 100); // the square of the background and the number
    QCOMPARE(darkIn(half, shot.width()), 0);
}

void TestPrintPreview::twoPagesAreRemembered()
{
    QSettings().setValue("Settings/PreviewPages", 1);
    Template doc = newTemplate();
    CPrintPreview preview(doc, letterAt(300));
    QCOMPARE(preview.pagesShown(), 1);
    preview.togglePages();
    QCOMPARE(QSettings().value("Settings/PreviewPages").toInt(), 2);
    CPrintPreview again(doc, letterAt(300));
    QCOMPARE(again.pagesShown(), 2);
}

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
