#include "dialogs/printpreview.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "frame/mainframe.h"
#include "render/displaysettings.h"
#include "testenv.h"
#include "testpdf.h"

#include <QPushButton>
#include <QSettings>
#include <QTest>

// Runs with a device pixel ratio of 2 (QT_SCALE_FACTOR): the page keeps its size in logical
// pixels, and the PDF background is rasterised at the screen's full density.
class TestHighDpi : public QObject
{
    Q_OBJECT
private slots:
    void pageKeepsItsLogicalSize();
    void previewBackgroundIsSharp();
};

void TestHighDpi::pageKeepsItsLogicalSize()
{
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    frame.resize(1000, 900);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    Template t;
    t.heads.append(t.newHead());
    t.pdf = makeTestPdf({{612, 792}});
    editor.reset(t);
    CSequoraView *view = frame.GetEditorView();
    QCOMPARE(view->devicePixelRatioF(), 2.0);
    QCOMPARE(view->scrollExtent(), QSize(864, 1104));
    QCOMPARE(view->mapping().toDevice(TwipPoint{1440, -1440}), QPointF(120, 120));
    QCOMPARE(view->screenCache().size(), QSize(1632, 2112));
    QCOMPARE(view->screenCache().devicePixelRatio(), 2.0);

    // The grab has twice the pixels; one inch in from the corner is at 240 device pixels.
    const QImage shot = view->viewport()->grab().toImage();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.width(), view->viewport()->width() * 2);
}

// The preview's background is rasterised at the screen's density: zoomed in, the edge of the
// page's black square turns from black to white in steep steps, where a raster at logical pixels,
// scaled up three and a half times, ramps over several device pixels (steps under 100 grey
// levels, against about 150 here).
void TestHighDpi::previewBackgroundIsSharp()
{
    QSettings().setValue("Settings/PreviewPages", 1);
    Template t;
    t.pdf = makeTestPdf({{612, 792}});
    DeviceGeometry letter;
    letter.dpiX = letter.dpiY = 300;
    letter.physW = 2550;
    letter.physH = 3300;
    CPrintPreview preview(t, letter);
    preview.resize(900, 700);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QTest::mouseClick(preview.findChild<QPushButton *>("zoomInButton"), Qt::LeftButton);
    QTest::mouseClick(preview.findChild<QPushButton *>("zoomInButton"), Qt::LeftButton);
    QWidget *canvas = preview.findChild<QWidget *>("previewCanvas");
    const QImage shot = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    // A row through the square, from the sheet's left edge across the square's right edge.
    int row = shot.height() - 1;
    while (row > 0 && qGray(shot.pixel(40, row)) > 64)
        --row;
    QVERIFY(row > 0);
    row -= 40;
    int edge = 40;
    while (edge < shot.width() - 8 && qGray(shot.pixel(edge, row)) < 32)
        ++edge;
    QVERIFY(edge > 100);
    int steepest = 0;
    for (int x = edge - 1; x < edge + 8; ++x)
        steepest = std::max(steepest, qGray(shot.pixel(x + 1, row)) - qGray(shot.pixel(x, row)));
    QVERIFY2(steepest >= 128, qPrintable(QString::number(steepest)));
}

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
