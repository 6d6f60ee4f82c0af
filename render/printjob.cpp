/*
 * Rasterises a template's PDF background once and paints it under the heads of each sheet that is
 * not blank. PrintSheets prepares a PrintBackground before it starts the painter, then calls
 * DrawSheet for the sheets in order. For printing, the image lives in a mapped temporary file that
 * the PrintBackground owns, so that object must outlive the drawing. A page that is missing or
 * cannot be cached leaves the image null, and draw() then does nothing.
 */
#include "printjob.h"

#include "templatepainter.h"

#include "model/sequoradoc.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryFile>
#include <cmath>
#include <cstring>

namespace {

// Uses the same "PrintJob" context as the vector export, so both share their translations.
QString tr(const char *text)
{
    return QCoreApplication::translate("PrintJob", text);
}

// The rows (or, for a page turned 90 or 270 degrees, the columns) of the displayed page that
// show the strip y1..y2 of the unturned media box (PDF units, y up from its bottom edge).
QRect bandPixels(int rotation, double y1, double y2, double height, double scale, QSize image)
{
    // The small addend keeps a product that should be whole from flooring one pixel low. A strip
    // ends at px(y) - 1 where its neighbour starts at px(y), so strips neither overlap nor leave
    // gaps. Unturned, 792 units high at 300 dpi, the strip 0..72 covers rows 3000 to 3299.
    auto px = [scale](double units) { return int(std::floor(units * scale + 1e-9)); };
    QRect r;
    switch (rotation) {
    case 90:
        r = QRect(QPoint(px(y1), 0), QPoint(px(y2) - 1, image.height() - 1));
        break;
    case 180:
        r = QRect(QPoint(0, px(y1)), QPoint(image.width() - 1, px(y2) - 1));
        break;
    case 270:
        r = QRect(QPoint(px(height - y2), 0), QPoint(px(height - y1) - 1, image.height() - 1));
        break;
    default:
        r = QRect(QPoint(0, px(height - y2)), QPoint(image.width() - 1, px(height - y1) - 1));
        break;
    }
    return r.intersected(QRect(QPoint(0, 0), image));
}

// The rectangle must lie within the image, since nothing is clipped here; bandPixels has already
// done so.
void fill(QImage &image, const QRect &r, QRgb colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line + r.left(), line + r.right() + 1, colour);
    }
}

} // namespace

DeviceGeometry GeometryOf(const QPageLayout &layout, int resolution)
{
    const QRect full = layout.fullRectPixels(resolution);
    const QRect paint = layout.paintRectPixels(resolution);
    DeviceGeometry g;
    g.dpiX = g.dpiY = resolution;
    // Both rectangles are measured from the paper's corner, so the difference is the margin: a
    // quarter inch at 600 dpi gives 150.
    g.offX = paint.left() - full.left();
    g.offY = paint.top() - full.top();
    g.physW = full.width();
    g.physH = full.height();
    return g;
}

PrintBackground::PrintBackground() = default;

PrintBackground::~PrintBackground()
{
    clear();
}

// Called first by both prepare methods, so one object can be prepared again for another page.
void PrintBackground::clear()
{
    m_image = QImage(); // it may point into the cache file's mapping
    if (m_cache) {
        m_cache->close();
        m_cache->remove();
        m_cache.reset();
    }
}

QString PrintBackground::cacheFileName() const
{
    return m_cache ? m_cache->fileName() : QString();
}

// Tries ever taller bands and returns the last that fitted, or 9 when none does. A page 14400
// units wide at 2400 dpi takes 1,920,000 bytes a row: 27 units need 900 rows, about 1.73 billion
// bytes, but 36 need 1200 rows and pass the limit, so 27 is chosen.
int PrintBackground::BandHeight(double widthUnits, double dpiX, double dpiY)
{
    // The largest band whose bitmap stays within the limit; 72 units when all fit.
    constexpr double kLimit = 2097152000.0;
    const double rowBytes = 4.0 * std::trunc(widthUnits / 72.0) * dpiX;
    int chosen = 9;
    for (int d = 9; d <= 63; d += 9) {
        if (rowBytes * std::ceil(d / 72.0 * dpiY) > kLimit)
            return chosen;
        chosen = d;
    }
    return 72;
}

// A height of 841.89 with bands of 72 gives 11 whole bands and one for the rest, 12.
int PrintBackground::BandCount(double heightUnits, int band)
{
    const int whole = int(heightUnits / band);
    return whole + ((int(heightUnits) % band) != 0 ? 1 : 0);
}

// Returns false only when the user cancelled. Without a usable page or cache it returns true with
// no image, and the job prints the heads alone.
bool PrintBackground::prepareForPrinter(const PdfPage &page, const DeviceGeometry &device,
                                        PrintProgress *progress)
{
    clear();
    m_preview = false;
    if (!page.IsValid())
        return true;

    // Limits the bitmap on fine devices; m_dpi keeps the value so that draw() can scale back up.
    const double dpi = std::min(device.dpiX, kMaxPrintDpi);
    const int rotation = page.rotation();
    const QSizeF media = page.sizeInches() * 72.0;
    const double height = media.height();
    const int band = BandHeight(media.width(), dpi, dpi);
    const QSize size = page.pixelSize(dpi, dpi);
    if (size.isEmpty())
        return true;

    // The page is assembled in the cache file and drawn from its mapping, so only one band's
    // bitmap is on the heap at a time, however large the page at the printer's resolution.
    auto cache = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/SQ2XXXXXX.tmp"));
    // Widened before multiplying: 30000 by 40000 pixels need 4.8 billion bytes, beyond a 32-bit
    // int.
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    uchar *memory = nullptr;
    // Asking for the name gives the file its "SQ2" name in the folder (Qt starts it unnamed).
    if (cache->open() && !cache->fileName().isEmpty() && cache->resize(bytes))
        memory = cache->map(0, bytes);
    if (!memory) {
        // No cache: the sheets print without background, as when the file cannot be made.
        cache->remove();
        return true;
    }
    cache->setAutoRemove(true);
    m_cache = std::move(cache);
    QImage image(memory, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);

    if (progress)
        progress->setRange(BandCount(height, band));
    const double scale = dpi / 72.0;
    double y1 = 0, y2 = 0;
    int i = 0;
    bool cancelled = false;
    do {
        // Strips run from the bottom of the media box upwards, and the last takes what remains: at
        // height 841.89 and band 72 it is 792 to 841.89.
        if (y2 + band >= height) {
            y1 = y2;
            y2 = height;
        } else {
            y1 = double(i) * band;
            y2 = double(i + 1) * band;
            ++i;
        }
        const QRect r = bandPixels(rotation, y1, y2, height, scale, size);
        if (!r.isEmpty()) {
            try {
                const QImage strip = page.renderBand(dpi, dpi, r).convertToFormat(QImage::Format_RGB32);
                for (int row = 0; row < r.height() && row < strip.height(); ++row)
                    std::memcpy(image.scanLine(r.top() + row) + r.left() * 4, strip.constScanLine(row),
                                size_t(std::min(r.width(), strip.width())) * 4);
            } catch (const PdfError &e) {
                // Only the strip that failed turns white; the others keep their content and the
                // job continues.
                fill(image, r, qRgb(255, 255, 255));
                if (progress)
                    progress->reportError(e.message());
            }
        }
        if (progress) {
            progress->step();
            cancelled = progress->cancelled();
        }
    } while (y2 < height && !cancelled);

    if (cancelled) {
        clear();
        return false;
    }
    // Assigned only when the page is complete. With a second reference to the pixels, scanLine()
    // would detach and copy the whole page to the heap instead of writing to the mapping.
    m_image = image;
    m_anchorTop = rotation == 90 || rotation == 270;
    m_dpi = dpi;
    return true;
}

void PrintBackground::prepareForPreview(const PdfPage &page, PrintProgress *progress)
{
    clear();
    m_preview = true;
    if (!page.IsValid())
        return;
    // A failed render leaves the image null, so the preview shows no background.
    try {
        m_image = page.render(page.pixelSize(kPreviewDpi, kPreviewDpi));
    } catch (const PdfError &e) {
        if (progress)
            progress->reportError(e.message());
    }
}

void PrintBackground::draw(QPainter &painter, const DeviceGeometry &device) const
{
    if (m_image.isNull())
        return;
    const QRect sheet = device.sheetRect();
    QRectF target;
    if (m_preview) {
        target = sheet; // stretched over the whole sheet
    } else {
        // Converts from the raster's resolution to the device's: 5100 pixels made at 600 dpi are
        // drawn 10200 wide at 1200 dpi.
        const QSizeF size(m_image.width() * device.dpiX / m_dpi, m_image.height() * device.dpiY / m_dpi);
        // At its natural size: an upright page from the sheet's bottom-left corner, a turned
        // one from its top-left.
        const double top = m_anchorTop ? sheet.top() : sheet.top() + sheet.height() - size.height();
        target = QRectF(QPointF(sheet.left(), top), size);
    }
    painter.drawImage(target, m_image);
}

void DrawSheet(QPainter &painter, const CSequoraDoc &doc, const DeviceGeometry &geometry, qint64 sheet,
               const PrintBackground *background)
{
    const qint64 index = doc.SheetIndex(sheet);
    if (index < 0)
        return; // a blank sheet: neither background nor heads
    painter.save();
    if (background)
        background->draw(painter, geometry);
    // Set after the background, which is placed in device pixels. It is combined with the
    // painter's current transform, so a caller's own scaling still applies.
    painter.setTransform(geometry.twipsTransform(), true);
    HeadDrawOptions options;
    options.page = PageRect(doc);
    options.printer = &geometry;
    DrawHeads(painter, doc, index, options);
    painter.restore();
}

JobResult PrintSheets(const CSequoraDoc &doc, QPagedPaintDevice &device, const DeviceGeometry &geometry,
                      qint64 from, qint64 to, PrintProgress *progress, QString *error)
{
    // Prepared before the painter begins, so cancelling during the bands leaves the device
    // untouched.
    PrintBackground background;
    if (!background.prepareForPrinter(doc.GetPdfPage(), geometry, progress))
        return JobResult::Cancelled;

    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = tr("The printer could not be started.");
        return JobResult::Failed;
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    for (qint64 sheet = from; sheet <= to; ++sheet) {
        // begin() has already opened the first page, so a new one is needed only from the second
        // sheet on.
        if (sheet > from && !device.newPage()) {
            painter.end();
            if (error)
                *error = tr("A new page could not be started.");
            return JobResult::Failed;
        }
        DrawSheet(painter, doc, geometry, sheet, &background);
        if (progress) {
            // Reports sheet numbers, not counts: the range 5 to 8 starts with 5 of 8.
            progress->sheetDone(sheet, to);
            if (progress->cancelled()) {
                painter.end();
                return JobResult::Cancelled;
            }
        }
    }
    // Ending the painter can fail too, so Done is returned only after it succeeds.
    if (!painter.end()) {
        if (error)
            *error = tr("The job could not be completed.");
        return JobResult::Failed;
    }
    return JobResult::Done;
}
