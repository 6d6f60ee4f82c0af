// One template, four pictures: the editor's, the preview's, the printout's and the export's must
// show the same sheet. The background is a page of another size and turned, so that it is
// stretched to fill the template's page and placed by its rotation.
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "frame/mainframe.h"
#include "imagecompare.h"
#include "print/printjob.h"
#include "print/vectorexport.h"
#include "render/displaysettings.h"
#include "render/fontmeasurer.h"
#include "render/sheetpainter.h"
#include "testenv.h"
#include "testpdf.h"
#include "testtemplate.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

namespace {

// A 5 × 4 inch page at 96 dpi.
constexpr int kWidth = 480, kHeight = 384;

QImage rendered(const QByteArray &pdf)
{
    const PdfPage page(PdfContent::open(pdf), 1);
    return page.render(QSize(kWidth, kHeight)).convertToFormat(QImage::Format_RGB32);
}

bool dark(QRgb c)
{
    return qGray(c) < 80;
}

} // namespace

class TestSameSheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void everyPathShowsTheEditorsPicture_data();
    void everyPathShowsTheEditorsPicture();
};

void TestSameSheet::everyPathShowsTheEditorsPicture_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QRect>("square"); // the background's corner square, in page pixels
    // A 300 × 500 point page turned 90 degrees shows as 500 × 300 and fills 360 × 288 points:
    // its 72-point square, at the media box's lower-left, lands at the top-left, 69 × 92 pixels.
    QTest::newRow("turned 90") << 90 << QRect(0, 0, 69, 92);
    // Turned 270, the square stands at the bottom-right.
    QTest::newRow("turned 270") << 270 << QRect(kWidth - 69, kHeight - 92, 69, 92);
    // Upright, a 300 × 500 page is stretched 1.2 × 0.576 times: the square is 115 × 53 pixels.
    QTest::newRow("upright") << 0 << QRect(0, kHeight - 53, 115, 53);
}

void TestSameSheet::everyPathShowsTheEditorsPicture()
{
    QFETCH(int, rotation);
    QFETCH(QRect, square);
    Template t = newTemplate();
    t.paperCode = 0;
    t.paper = {7200, 5760};
    t.totalPages = 1;
    t.pdf = makeTestPdf({{300, 500, rotation}});
    t.pdfFileName = QStringLiteral("bg.pdf");
    t.pdfPage = 1;
    Head &master = t.heads[0];
    master.pos = {2880, -2880};
    master.font.height = -36 * 20;
    t.heads.append(t.newHead());
    Head &turned = t.heads[1];
    turned.pos = {4320, -1440};
    turned.rotation = 30;
    turned.font.underline = true;
    turned.color = QColor(0xC0, 0, 0);
    const FontMeasurer measurer;
    for (Head &head : t.heads)
        head.measure(measurer, t.headValue(0, head));

    // The editor at 100 %: the page's top-left at a quarter inch.
    DisplaySettings display;
    display.toggleView(VIEW_HEAD_CAPTIONS); // the editor's marks are no part of the sheet
    EditorController controller;
    CMainFrame frame(&controller, display);
    controller.reset(t);
    frame.resize(1000, 800);
    frame.show();
    CSequoraView *view = frame.GetEditorView();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    controller.clearSelection();
    const QImage editor = view->viewport()
                              ->grab()
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32)
                              .copy(24, 24, kWidth, kHeight);

    // The preview's drawing: the page rasterised once, the sheet painted over it.
    const Template &doc = controller.tmpl();
    const SheetDescription sheet(doc);
    DeviceGeometry g;
    g.dpiX = g.dpiY = 96;
    g.physW = kWidth;
    g.physH = kHeight;
    SheetRaster raster;
    raster.prepareForPreview(sheet, nullptr);
    QImage preview(kWidth, kHeight, QImage::Format_RGB32);
    preview.fill(Qt::white);
    {
        QPainter p(&preview);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        PaintSheet(p, sheet, g.pageTransform(), 1, &raster);
    }

    // Printed through Qt on paper of the template's size, and exported as vectors.
    QBuffer printed;
    printed.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&printed);
        writer.setResolution(96);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(5, 4), QPageSize::Inch),
                                         QPageLayout::Portrait, QMarginsF()));
        QCOMPARE(
            PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), 96), 1, 1, nullptr, nullptr),
            JobResult::Done);
    }
    QBuffer exported;
    exported.open(QIODevice::WriteOnly);
    QString error;
    QCOMPARE(ExportVectorJob(doc, exported, 1, 1, nullptr, &error), JobResult::Done);

    const QList<std::pair<const char *, QImage>> pictures{{"preview", preview},
                                                          {"printed", rendered(printed.data())},
                                                          {"exported", rendered(exported.data())}};
    // The square where the one rule puts it, in the editor first.
    const auto squareIn = [&square](const QImage &image) {
        return dark(image.pixel(square.topLeft() + QPoint(3, 3))) &&
               dark(image.pixel(square.bottomRight() - QPoint(3, 3))) &&
               !dark(image.pixel(square.left() ? square.topLeft() + QPoint(-6, 3)
                                               : square.topRight() + QPoint(6, 3)));
    };
    QVERIFY(squareIn(editor));
    for (const auto &[name, picture] : pictures) {
        QVERIFY2(squareIn(picture), name);
        // Everything else within anti-aliasing and the rasterisers' own glyph shapes.
        const int differing = differingPixels(editor, picture);
        QVERIFY2(differing < kWidth * kHeight / 100,
                 qPrintable(QStringLiteral("%1: %2").arg(name).arg(differing)));
        const QRect editorInk = inkBox(editor, dark), ink = inkBox(picture, dark);
        QVERIFY2((editorInk.topLeft() - ink.topLeft()).manhattanLength() <= 4 &&
                     (editorInk.bottomRight() - ink.bottomRight()).manhattanLength() <= 4,
                 name);
    }
}

QTEST_MAIN(TestSameSheet)
#include "tst_samesheet.moc"
