// Editing a large template: 500 heads over a one-page PDF, all selected and dragged across the
// page (time per mouse-move event, the repaint included), and 5,000 nudges of one head, each an
// undo step of its own (memory of the undo stack and time per step, against a whole copy of the
// heads).
// Usage: bench_editing PDF
#include "benchsupport.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "frame/commandids.h"
#include "frame/mainframe.h"
#include "render/displaysettings.h"
#include "render/fontmeasurer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QByteArray pdf;
    if (!readPdfArgument(argc, argv, "bench_editing", &pdf))
        return 2;

    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    showAndWait(frame);

    const FontMeasurer measurer;
    Template t0;
    for (int i = 0; i < 500; ++i) {
        Head h = t0.newHead();
        if (i > 0) {
            h.pos = {45 * (4 + (i % 20) * 12), -45 * (8 + (i / 20) * 12)};
            h.seed = i * 100;
            h.font.height = -10;
        }
        h.measure(measurer, t0.headValue(0, h));
        t0.heads.append(h);
    }
    t0.pdf = pdf;
    t0.pdfFileName = QStringLiteral("bench.pdf");
    editor.reset(t0);
    CSequoraView *view = frame.GetEditorView();
    editor.selectAll();
    QApplication::processEvents();
    const Template &doc = editor.tmpl();

    // Drag all 500 heads: press on the master head, then move 3 pixels at a time, right and back.
    QWidget *vp = view->viewport();
    const QPoint start = view->mapping().toDevice(doc.heads[0].pos).toPoint() + QPoint(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, start, vp->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(vp, &press);
    // A second argument makes the drag shorter (profiling under callgrind).
    const int moves = argc > 2 ? std::max(1, std::atoi(argv[2])) : 400;
    QElapsedTimer t;
    t.start();
    QPoint p = start;
    qint64 moveNs = 0;
    for (int i = 0; i < moves; ++i) {
        p.rx() += (i / 20) % 2 == 0 ? 3 : -3;
        QMouseEvent move(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         {});
        QElapsedTimer m;
        m.start();
        QApplication::sendEvent(vp, &move);
        moveNs += m.nsecsElapsed();
        QApplication::processEvents(); // the paint the move asked for
    }
    std::printf("  of which handling the moves: %.2f ms\n", moveNs / 1e6 / moves);
    const double perMove = t.nsecsElapsed() / 1e6 / moves;
    QMouseEvent release(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(vp, &release);
    std::printf("drag of 500 selected heads over a PDF: %.2f ms per mouse move, repaint included "
                "(viewport %dx%d)\n",
                perMove, vp->width(), vp->height());

    // 5,000 nudges of one head, each a step of its own.
    const Template dragged = editor.tmpl();
    editor.reset(dragged); // the drag's step is not counted
    editor.setSelection({250});
    const size_t before = heapInUse();
    const int nudges = 5000;
    t.restart();
    for (int i = 0; i < nudges; ++i) {
        editor.moveSelection((i / 10) % 2 == 0 ? 45 : -45, 0, EditorController::Run::None);
        QApplication::processEvents(); // the repaint
    }
    const double perStep = t.nsecsElapsed() / 1e6 / nudges;
    const size_t history = heapInUse() - before;
    const size_t copyBefore = heapInUse();
    {
        QList<Head> copy = editor.tmpl().heads;
        copy.detach();
        const size_t whole = heapInUse() - copyBefore;
        std::printf("5,000 nudges: %d undo steps, stack %.1f MB, %.2f KB a step (a copy of the "
                    "heads: %.1f KB), "
                    "%.3f ms a nudge, repaint included\n",
                    int(editor.undoStack()->count()), history / 1e6, history / 1e3 / nudges,
                    whole / 1e3, perStep);
    }
    return 0;
}
