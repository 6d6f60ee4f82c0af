#include "printjob.h"

#include "render/rastercache.h"
#include "render/templatepainter.h"

#include "model/sequoradoc.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PrintJob", text);
}

// The pixels of the whole displayed page (`image`, at `scale` pixels a unit) that show the strip
// y1..y2 of the unturned media box (PDF units, y up from its bottom edge): rows, or for a page
// turned 90 or 270 degrees columns. A strip that reaches an edge of the page reaches the
// image's edge, so every pixel belongs to a band however the page's size rounds.
QRect bandPixels(int rotation, double y1, double y2, double height, double scale, QSize image)
{
    const bool turned = rotation == 90 || rotation == 270;
    const int extent = turned ? image.width() : image.height();
    auto edge = [&](double units) {
        if (units <= 0)
            return 0;
        if (units >= height)
            return extent;
        // In double until bounded: a tall page's pixels may pass int's range.
        return int(std::min(std::floor(units * scale + 1e-9), double(extent)));
    };
    // The strip's edges counted from the image's first row (or column).
    const bool fromTop = rotation == 0 || rotation == 270;
    const int a = fromTop ? edge(height - y2) : edge(y1);
    const int b = fromTop ? edge(height - y1) : edge(y2);
    return turned ? QRect(a, 0, b - a, image.height()) : QRect(0, a, image.width(), b - a);
}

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
    g.offX = paint.left() - full.left();
    g.offY = paint.top() - full.top();
    g.physW = full.width();
    g.physH = full.height();
    return g;
}

PrintBackground::PrintBackground() = default;

PrintBackground::~PrintBackground() = default;

void PrintBackground::clear()
{
    m_image = QImage(); // it may point into the cache's mapping
    m_cache.reset();
}

QString PrintBackground::cacheFileName() const
{
    return m_cache ? m_cache->fileName() : QString();
}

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

int PrintBackground::BandCount(double heightUnits, int band)
{
    // Saturated: the progress range of a page of any height.
    const double whole = std::trunc(heightUnits / band);
    if (whole >= std::numeric_limits<int>::max() - 1)
        return std::numeric_limits<int>::max();
    return int(whole) + (std::fmod(std::trunc(heightUnits), band) != 0 ? 1 : 0);
}

JobResult PrintBackground::prepareForPrinter(const PdfPage &page, const DeviceGeometry &device,
                                             PrintProgress *progress, QString *error)
{
    clear();
    if (!page.IsValid())
        return JobResult::Done;
    try {
        const double dpi = std::min(device.dpiX, kMaxPrintDpi);
        const int rotation = page.rotation();
        const QSize whole = page.pixelSize(dpi, dpi);
        // Page coordinates in pixels are ints, in Poppler too: a page beyond them cannot be
        // rasterised (pixelSize() saturates there).
        constexpr int kMaxPagePixels = 1 << 30;
        if (whole.width() > kMaxPagePixels || whole.height() > kMaxPagePixels) {
            if (progress) {
                const QSizeF inches = page.sizeInches();
                progress->reportError(tr("The PDF page is too large to be printed (%1 × %2 inches); the sheets "
                                         "print without it.")
                                          .arg(inches.width(), 0, 'g', 3)
                                          .arg(inches.height(), 0, 'g', 3));
            }
            return JobResult::Done;
        }
        // What lands on the sheet, at the raster's resolution: the rest is never printed.
        const QSize sheet(int(std::ceil(device.physW * dpi / device.dpiX)),
                          int(std::ceil(device.physH * dpi / device.dpiY)));
        const QSize shown = whole.boundedTo(sheet);
        if (shown.isEmpty())
            return JobResult::Done;
        const bool anchorTop = rotation == 90 || rotation == 270;
        const QRect visible(QPoint(0, anchorTop ? 0 : whole.height() - shown.height()), shown);

        auto cache = std::make_unique<RasterCache>();
        QString cause;
        if (!cache->create(shown, &cause)) {
            if (error)
                *error = tr("The PDF background could not be prepared for printing: %1").arg(cause);
            return JobResult::Failed;
        }
        if (!assembleBands(page, rotation, dpi, whole, visible, cache->image(), progress))
            return JobResult::Cancelled;
        m_cache = std::move(cache);
        m_image = m_cache->image();
        m_anchorTop = anchorTop;
        m_dpi = dpi;
    } catch (const PdfError &e) {
        clear();
        if (progress)
            progress->reportError(e.message());
    }
    return JobResult::Done;
}

bool PrintBackground::assembleBands(const PdfPage &page, int rotation, double dpi, QSize whole,
                                    const QRect &visible, QImage &image, PrintProgress *progress)
{
    const QSizeF media = page.sizeInches() * 72.0;
    const double height = media.height();
    const int band = BandHeight(media.width(), dpi, dpi);
    const double scale = dpi / 72.0;
    // Band i is the strip from i × band up to (i + 1) × band or the page's top edge. Only the
    // bands that reach the part of the page on the sheet are rendered: a page far larger than
    // the sheet (a damaged media box) costs no more than the sheet.
    const qint64 count = qint64(std::ceil(height / band - 1e-9));
    const bool turned = rotation == 90 || rotation == 270;
    const bool fromTop = rotation == 0 || rotation == 270;
    const double p0 = turned ? visible.left() : visible.top();
    const double p1 = turned ? visible.right() + 1 : visible.bottom() + 1;
    const double u0 = fromTop ? height - p1 / scale : p0 / scale; // the strip of the sheet, in units
    const double u1 = fromTop ? height - p0 / scale : p1 / scale;
    const qint64 first = std::clamp<qint64>(qint64(std::floor(u0 / band)) - 1, 0, std::max<qint64>(count - 1, 0));
    const qint64 last = std::clamp<qint64>(qint64(std::ceil(u1 / band)) + 1, first, std::max<qint64>(count - 1, 0));
    if (progress)
        progress->setRange(first == 0 && last == count - 1 ? BandCount(height, band) : int(last - first + 1));
    for (qint64 i = first; i <= last; ++i) {
        const double y1 = double(i) * band;
        const double y2 = std::min(double(i + 1) * band, height);
        const QRect r = bandPixels(rotation, y1, y2, height, scale, whole).intersected(visible);
        if (!r.isEmpty()) {
            const QRect target = r.translated(-visible.topLeft());
            // White wherever the renderer gives less than asked (or nothing), never the cache's zeros.
            fill(image, target, qRgb(255, 255, 255));
            try {
                const QImage strip = page.renderBand(dpi, dpi, r).convertToFormat(QImage::Format_RGB32);
                const int rows = std::min(r.height(), strip.height());
                const size_t bytes = size_t(std::min(r.width(), strip.width())) * 4;
                for (int row = 0; row < rows; ++row)
                    std::memcpy(image.scanLine(target.top() + row) + target.left() * 4, strip.constScanLine(row),
                                bytes);
            } catch (const PdfError &e) {
                if (progress)
                    progress->reportError(e.message());
            }
        }
        if (progress) {
            progress->step();
            progress->processEvents();
            if (progress->cancelled())
                return false;
        }
    }
    return true;
}

void PrintBackground::prepareForPreview(const PdfPage &page, PrintProgress *progress)
{
    clear();
    if (!page.IsValid())
        return;
    try {
        // At most a few thousand pixels a side, whatever the page's size.
        const QSize atPreviewDpi = page.pixelSize(kPreviewDpi, kPreviewDpi);
        const int longest = std::max(atPreviewDpi.width(), atPreviewDpi.height());
        const double dpi = longest > kMaxPreviewSide ? kPreviewDpi * kMaxPreviewSide / longest : kPreviewDpi;
        const int rotation = page.rotation();
        m_image = page.render(page.pixelSize(dpi, dpi));
        m_anchorTop = rotation == 90 || rotation == 270;
        m_dpi = dpi;
    } catch (const PdfError &e) {
        clear();
        if (progress)
            progress->reportError(e.message());
    }
}

void PrintBackground::draw(QPainter &painter, const DeviceGeometry &device) const
{
    if (m_image.isNull())
        return;
    const QRect sheet = device.sheetRect();
    const QSizeF size(m_image.width() * device.dpiX / m_dpi, m_image.height() * device.dpiY / m_dpi);
    const double top = m_anchorTop ? sheet.top() : sheet.top() + sheet.height() - size.height();
    painter.drawImage(QRectF(QPointF(sheet.left(), top), size), m_image);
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
    PrintBackground background;
    const JobResult prepared = background.prepareForPrinter(doc.GetPdfPage(), geometry, progress, error);
    if (prepared != JobResult::Done)
        return prepared;

    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = tr("The printer could not be started.");
        return JobResult::Failed;
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    for (qint64 sheet = from; sheet <= to; ++sheet) {
        if (sheet > from && !device.newPage()) {
            painter.end();
            if (error)
                *error = tr("A new page could not be started.");
            return JobResult::Failed;
        }
        DrawSheet(painter, doc, geometry, sheet, &background);
        if (progress) {
            progress->sheetDone(sheet, to);
            progress->processEvents();
            if (progress->cancelled()) {
                painter.end();
                return JobResult::Cancelled;
            }
        }
    }
    if (!painter.end()) {
        if (error)
            *error = tr("The job could not be completed.");
        return JobResult::Failed;
    }
    return JobResult::Done;
}
