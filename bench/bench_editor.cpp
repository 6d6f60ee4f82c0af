// The editor's cost: opening a template with 200 heads over a one-page PDF background until the
// first paint, and repainting at 400 % while scrolling across the page, against Poppler's own
// rasterisation of the same page at 96 dpi. Usage: bench_editor PDF
#include "app/sequoradoc.h"
#include "benchsupport.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "format/sqtcodec.h"
#include "frame/mainframe.h"
#include "pdf/pdfcontent.h"
#include "render/displaysettings.h"
#include "render/fontmeasurer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>

// Counts the paints that reached the viewport, so the figures are of real repaints.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        paints += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QByteArray pdf;
    if (!readPdfArgument(argc, argv, "bench_editor", &pdf))
        return 2;
    QTemporaryDir dir;
    const QString sqt = dir.filePath("heads.sqt");
    {
        Template doc;
        doc.heads.append(doc.newHead());
        for (int i = 1; i < 200; ++i) {
            Head h = doc.newHead();
            h.pos = {180 + (i % 10) * 1100, -360 - (i / 10) * 700};
            h.seed = i * 100;
            h.rotation = (i * 37) % 360;
            doc.heads.append(h);
        }
        doc.pdf = pdf;
        doc.pdfFileName = QStringLiteral("bench.pdf");
        QString error;
        if (!SqtCodec::writeFile(sqt, doc, &error))
            return 1;
    }

    EditorController editor;
    CSequoraDoc doc(&editor);
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    showAndWait(frame);
    CSequoraView *view = frame.GetEditorView();
    PaintCounter counter;
    view->viewport()->installEventFilter(&counter);
    QElapsedTimer t;
    t.start();
    if (!doc.OnOpenDocument(sqt, nullptr))
        return 1;
    view->viewport()->repaint();
    std::printf("open 200 heads over a PDF until the first paint: %.1f ms\n",
                t.nsecsElapsed() / 1e6);

    view->OnApplyZoomLevel(false, 400);
    QScrollBar *bar = view->verticalScrollBar();
    const int frames = 200;
    const int step = std::max(1, bar->maximum() / frames);
    // Scrolling as the user does: the view moves what it shows and paints the strip uncovered.
    counter.paints = 0;
    t.restart();
    for (int i = 0; i < frames; ++i) {
        bar->setValue((i * step) % (bar->maximum() + 1));
        QApplication::processEvents();
    }
    const double perFrame = t.nsecsElapsed() / 1e6 / frames;
    const int scrollPaints = counter.paints;
    counter.paints = 0;
    t.restart();
    for (int i = 0; i < frames; ++i) {
        bar->setValue((i * step) % (bar->maximum() + 1));
        view->viewport()->repaint();
    }
    const double fullFrame = t.nsecsElapsed() / 1e6 / frames;
    std::printf("whole viewport repainted at 400 %%: %.2f ms per frame\n", fullFrame);
    counter.paints = scrollPaints;
    std::printf(
        "repaint at 400 %% while scrolling: %.2f ms per frame (%d paints, viewport %dx%d)\n",
        perFrame, counter.paints, view->viewport()->width(), view->viewport()->height());

    const PdfPage page = PdfPageOf(doc.tmpl().pdf, doc.tmpl().pdfPage);
    t.restart();
    const int renders = 5;
    for (int i = 0; i < renders; ++i)
        page.render(page.pixelSize(96, 96));
    const double raster = t.nsecsElapsed() / 1e6 / renders;
    std::printf("Poppler rasterising the page at 96 dpi: %.2f ms; a repaint costs %.2f of it\n",
                raster, perFrame / raster);
    return 0;
}
