// Editing a large template: 500 heads over a one-page PDF, all selected and dragged across the
// page (time per mouse-move event, the repaint included), and 5,000 recorded nudges of one head
// (memory of the undo history and time per recorded step, against whole copies of the template).
// Usage: bench_editing PDF
#include "benchsupport.h"
#include "editor/sequoraview.h"
#include "frame/commandids.h"
#include "frame/mainframe.h"
#include "model/sequoradoc.h"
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

    CSequoraDoc doc;
    DisplaySettings display;
    CMainFrame frame(&doc, display);
    showAndWait(frame);

    doc.OnNewDocument();
    for (int i = 1; i < 500; ++i) {
        HEADING *h = doc.GetHeadAt(doc.AddHead());
        h->m_ptPos = {45 * (4 + (i % 20) * 12), -45 * (8 + (i / 20) * 12)};
        h->m_nSeed = i * 100;
        h->m_lf.lfHeight = -10;
    }
    doc.SetPdf(PdfContent::open(pdf), "bench.pdf", 1);
    for (int i = 0; i < doc.GetHeadCount(); ++i)
        doc.GetHeadAt(i)->CalcExtent(FontMeasurer(), doc.GetHeadValue(0, *doc.GetHeadAt(i)));
    CSequoraView *view = frame.GetEditorView();
    view->OnInitialUpdate();
    view->OnEditSelectAll();
    QApplication::processEvents();

    // Drag all 500 heads: press on the master head, then move 3 pixels at a time, right and back.
    QWidget *vp = view->viewport();
    const QPoint start = view->mapping().toDevice(doc.GetHeadAt(0)->m_ptPos).toPoint() + QPoint(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, start, vp->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &press);
    // A second argument makes the drag shorter (profiling under callgrind).
    const int moves = argc > 2 ? std::max(1, std::atoi(argv[2])) : 400;
    QElapsedTimer t;
    t.start();
    QPoint p = start;
    qint64 moveNs = 0;
    for (int i = 0; i < moves; ++i) {
        p.rx() += (i / 20) % 2 == 0 ? 3 : -3;
        QMouseEvent move(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QElapsedTimer m;
        m.start();
        QApplication::sendEvent(vp, &move);
        moveNs += m.nsecsElapsed();
        QApplication::processEvents(); // the paint the move asked for
    }
    std::printf("  of which handling the moves: %.2f ms\n", moveNs / 1e6 / moves);
    const double perMove = t.nsecsElapsed() / 1e6 / moves;
    QMouseEvent release(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(vp, &release);
    std::printf("drag of 500 selected heads over a PDF: %.2f ms per mouse move, repaint included (viewport %dx%d)\n",
                perMove, vp->width(), vp->height());

    // 5,000 nudges of one head, each recorded.
    view->selection().RemoveAll();
    view->selection().Add(250, doc.GetHeadAt(250));
    view->OnInitialUpdate();
    view->selection().RemoveAll();
    view->selection().Add(250, doc.GetHeadAt(250));
    const size_t before = heapInUse();
    const int nudges = 5000;
    qint64 pushNs = 0;
    for (int i = 0; i < nudges; ++i) {
        view->MoveSelection((i / 10) % 2 == 0 ? 45 : -45, 0);
        t.restart();
        view->PushUndo();
        pushNs += t.nsecsElapsed();
    }
    const size_t history = heapInUse() - before;
    const size_t copyBefore = heapInUse();
    {
        CSequoraDoc copy{CSequoraDoc::SnapshotTag()};
        copy.CopyValues(doc);
        const size_t whole = heapInUse() - copyBefore;
        std::printf("5,000 recorded nudges: %d steps, history %.1f MB, %.1f KB a step (a whole copy: %.1f KB), "
                    "%.3f ms per PushUndo\n",
                    view->undoHistory().GetStepCount(), history / 1e6, history / 1e3 / nudges, whole / 1e3,
                    pushNs / 1e6 / nudges);
    }
    return 0;
}
