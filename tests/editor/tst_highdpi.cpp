#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "frame/mainframe.h"
#include "render/displaysettings.h"
#include "testenv.h"
#include "testpdf.h"

#include <QTest>

// Runs with a device pixel ratio of 2 (QT_SCALE_FACTOR): the page keeps its size in logical
// pixels, and the PDF background is rasterised at the screen's full density.
class TestHighDpi : public QObject
{
    Q_OBJECT
private slots:
    void pageKeepsItsLogicalSize();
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

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
