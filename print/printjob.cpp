/*
 * Draws a selection of sheets, one page each, on any paged paint device, and converts a page
 * layout into the geometry this drawing needs. The background is prepared first, then one painter
 * runs through all the ranges. Progress and cancelling are handled between sheets, and the result
 * is Done only after the painter has ended successfully.
 */
#include "printjob.h"

#include "render/drawingcache.h"
#include "render/sheetpainter.h"
#include "vectorexport.h"

#include "model/template.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>
#include <new>

namespace {

// Gives the free functions here a tr() in the PrintJob context; translations are looked up under
// that name.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

} // namespace

DeviceGeometry GeometryOf(const QPageLayout &layout, int resolution)
{
    const QRect full = layout.fullRectPixels(resolution);
    const QRect paint = layout.paintRectPixels(resolution);
    DeviceGeometry g;
    g.dpiX = g.dpiY = resolution;
    // The offsets are the unprintable margin in pixels: a paint area starting 50 pixels inside the
    // paper's left edge gives offX 50, while physW stays the full width.
    g.offX = paint.left() - full.left();
    g.offY = paint.top() - full.top();
    g.physW = full.width();
    g.physH = full.height();
    return g;
}

JobResult PrintSheets(const Template &doc, QPagedPaintDevice &device,
                      const DeviceGeometry &geometry, const SheetSelection &selection,
                      PrintProgress *progress, QString *error)
{
    DrawingCache drawing;
    const SheetDescription sheets(doc, drawing);
    const QTransform pageToDevice = geometry.pageTransform();
    SheetRaster background;
    const JobResult prepared = background.prepareForPrinter(
        sheets, pageToDevice, geometry.sheetRect(), geometry.dpiX, geometry.dpiY, progress, error);
    // The painter has not begun yet, so a cancel or failure here leaves the device without a page.
    if (prepared != JobResult::Done)
        return prepared;

    // Ending the painter writes the page, which needs memory too: when memory runs out, it is
    // ended here, not by its destructor while the failure unwinds (a second failure there would
    // end the process), and a painter that cannot even end is left as it is.
    auto painter = std::make_unique<QPainter>();
    const auto outOfMemory = [&] {
        try {
            painter->end();
        } catch (const std::bad_alloc &) {
            painter.release();
        }
        if (error)
            *error = Tr::tr("Not enough memory to make the job.");
        return JobResult::Failed;
    };
    // The painter is declared outside the try so that it still exists when the handler at the end
    // calls outOfMemory.
    try {
        if (!painter->begin(&device)) {
            if (error)
                *error = Tr::tr("The printer could not be started.");
            return JobResult::Failed;
        }
        // Lossless rendering keeps a PDF device from storing images as JPEG.
        painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
        // Counts sheets, not sheet numbers: for "37-40, 88" the total is 5, and sheet 88 is
        // reported as 5 of 5.
        const qint64 total = selection.count();
        qint64 done = 0;
        for (const SheetSelection::Range &range : selection.ranges()) {
            for (qint64 sheet = range.first; sheet <= range.last; ++sheet) {
                // begin() has already opened the first page, so five sheets take four newPage()
                // calls.
                if (done > 0 && !device.newPage()) {
                    painter->end();
                    if (error)
                        *error = Tr::tr("A new page could not be started.");
                    return JobResult::Failed;
                }
                QString symbolFailure;
                if (!PaintSheet(*painter, sheets, pageToDevice, sheet, &background,
                                &symbolFailure)) {
                    painter->end();
                    if (error)
                        *error = symbolFailure;
                    return JobResult::Failed;
                }
                // Checked after painting, so the page with the failed rows is already drawn, but
                // it is not reported as done.
                if (sheets.rowsFailed()) {
                    painter->end();
                    if (error)
                        *error = DataFailure(sheets);
                    return JobResult::Failed;
                }
                ++done;
                if (progress) {
                    // The sheet is reported before the cancel is looked at, so a caller counting
                    // sheets includes the one just drawn. processEvents() comes between them to
                    // let a cancel request arrive. A cancel after the last sheet still gives
                    // Cancelled.
                    progress->sheetDone(done, total);
                    progress->processEvents();
                    if (progress->cancelled()) {
                        painter->end();
                        return JobResult::Cancelled;
                    }
                }
            }
        }
        // Ending writes out what is left of the job and can fail even when every sheet was
        // painted.
        if (!painter->end()) {
            if (error)
                *error = Tr::tr("The job could not be completed.");
            return JobResult::Failed;
        }
    } catch (const std::bad_alloc &) {
        return outOfMemory();
    }
    return JobResult::Done;
}
