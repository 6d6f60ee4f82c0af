#include "sheetpainter.h"

#include "drawingcache.h"
#include "fontmeasurer.h"
#include "rastercache.h"
#include "symbol.h"

#include "model/cp1252.h"
#include "model/units.h"
#include "pdf/bandrenderer.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

void drawText(QPainter &painter, const QFont &font, double ascent, const QString &text,
              DrawingCache *layouts)
{
    painter.setFont(font);
    // A static text draws no underline or strikeout: such heads are laid out afresh.
    const QStaticText *layout =
        layouts && !font.underline() && !font.strikeOut() ? layouts->layout(font, text) : nullptr;
    if (layout)
        painter.drawStaticText(QPointF(0, 0), *layout);
    else
        painter.drawText(QPointF(0, ascent), text);
}

QRectF pageRectF(const TwipRect &page)
{
    return QRectF(page.left, page.bottom, page.width(), page.height());
}

// The pixels of the whole displayed page (`image`, at `scale` pixels a unit along the media
// box's height) that show the strip y1..y2 of the unturned media box (PDF units, y up from its
// bottom edge): rows, or for a page turned 90 or 270 degrees columns. A strip that reaches an
// edge of the page reaches the image's edge, so every pixel belongs to a band however the page's
// size rounds.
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

// The dotted outline's dots, one pixel on and two off along every edge, as a tiled brush: filling
// four one-pixel strips with it costs a fraction of stroking a dotted pen.
const QBrush &outlineDots()
{
    static const QBrush dots = [] {
        QImage tile(3, 3, QImage::Format_ARGB32_Premultiplied);
        tile.fill(Qt::transparent);
        for (int x = 0; x < 3; ++x)
            tile.setPixel(x, (3 - x) % 3, qRgb(127, 127, 127));
        return QBrush(tile);
    }();
    return dots;
}

} // namespace

namespace {

// A symbol in the head's colour, bars and text line as shapes.
void paintSymbol(QPainter &painter, const SheetHead &h, const SymbolShape &symbol,
                 const QTransform &pageToDevice)
{
    const QTransform cell =
        QTransform::fromTranslate(-h.align * symbol.size.width(), 0) * h.cell * pageToDevice;
    painter.setTransform(QTransform::fromScale(symbol.unit, symbol.unit) * cell);
    for (const QRectF &bar : symbol.bars)
        painter.fillRect(bar, h.color);
    painter.setTransform(cell);
    for (const SymbolShape::Text &text : symbol.texts) {
        QFont font(h.font); // the head's face, weight and slant, as the PDF has them
        font.setPixelSize(std::max(1, qRound(text.size)));
        font.setUnderline(false);
        font.setStrikeOut(false);
        painter.setFont(font);
        painter.setPen(h.color);
        const double advance = QFontMetricsF(font).horizontalAdvance(text.text);
        painter.drawText(QPointF(text.startX(advance), text.baseline.y()), text.text);
    }
}

} // namespace

bool PaintHeads(QPainter &painter, const SheetDescription &sheet, const QTransform &pageToDevice,
                qint64 index, DrawingCache *editorLayouts, QString *symbolFailure)
{
    return PaintHeads(painter, sheet, pageToDevice, sheet.placeOfIndex(index), editorLayouts,
                      symbolFailure);
}

bool PaintHeads(QPainter &painter, const SheetDescription &sheet, const QTransform &pageToDevice,
                const SheetPlace &place, DrawingCache *editorLayouts, QString *symbolFailure)
{
    const qint64 index = place.index;
    painter.save();
    painter.setTransform(pageToDevice);
    painter.setClipRect(pageRectF(sheet.page()), Qt::IntersectClip);
    const std::vector<SheetHead> &heads = sheet.heads();
    for (size_t i = 0; i < heads.size(); ++i) {
        const SheetHead &h = heads[i];
        if (!editorLayouts && !sheet.shows(index, i))
            continue; // a place past the tickets' count stays blank on paper
        if (h.kind != HeadKind::Text) {
            const SymbolShape symbol =
                MakeSymbol(h.kind, sheet.symbolData(place, i), h.humanReadable, h.symbolSize);
            if (symbol.isValid()) {
                paintSymbol(painter, h, symbol, pageToDevice);
                continue;
            }
            // On paper the label would pass for the symbol: no scanner could read the number.
            if (symbolFailure) {
                *symbolFailure = sheet.symbolFailure(index, i, symbol.error);
                painter.restore();
                return false;
            }
        }
        const QByteArray label = sheet.label(place, i);
        painter.setTransform(QTransform::fromTranslate(h.start(label), 0) * h.frame * pageToDevice);
        painter.setPen(h.color);
        drawText(painter, h.font, h.ascent, QString::fromUtf8(label), editorLayouts);
    }
    painter.restore();
    return true;
}

bool PaintSheet(QPainter &painter, const SheetDescription &sheet, const QTransform &pageToDevice,
                qint64 sheetNumber, const SheetRaster *background, QString *symbolFailure)
{
    const SheetPlace place = sheet.place(sheetNumber);
    if (place.index < 0)
        return true; // a blank sheet: neither background nor heads
    if (background)
        background->draw(painter, pageToDevice);
    if (!PaintHeads(painter, sheet, pageToDevice, place, nullptr, symbolFailure))
        return false;
    if (!sheet.cutMarks().isEmpty()) {
        painter.save();
        painter.setTransform(pageToDevice);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (const QRectF &mark : sheet.cutMarks())
            painter.drawRect(mark);
        painter.restore();
    }
    return true;
}

HeadFont CaptionFont()
{
    HeadFont font;
    font.family = QStringLiteral("Arial");
    font.height = 10;
    font.weight = 500;
    font.italic = true;
    font.underline = true;
    return font;
}

TwipPoint PlaceCaption(TwipSize caption, const TwipRect &box, const TwipRect &page)
{
    const std::int32_t h = std::abs(caption.cy);
    const std::int32_t py = -box.top < h ? box.bottom : box.top + h;
    std::int32_t px = box.left;
    if (qint64(box.left) + caption.cx > qint64(page.right) - page.left)
        px = box.right - caption.cx;
    return {px, py};
}

TwipRect CaptionRect(int index, const TwipRect &box, const TwipRect &page, DrawingCache *cache)
{
    std::optional<DrawingCache> own;
    if (!cache)
        cache = &own.emplace();
    const TwipSize size = cache->captionSize(index);
    const TwipPoint at = PlaceCaption(size, box, page);
    return {at.x, at.y, at.x + size.cx, at.y - size.cy};
}

void PaintHeadMarks(QPainter &painter, const SheetDescription &sheet,
                    const QTransform &pageToDevice, const std::function<bool(int)> &isSelected,
                    bool captions, DrawingCache &cache)
{
    painter.save();
    painter.resetTransform();
    painter.setClipRect(pageToDevice.mapRect(pageRectF(sheet.page())), Qt::IntersectClip);
    // The outlines' strips, filled at the end in one call.
    std::vector<QRect> strips;
    const CaptionFace &face = cache.captionFace();
    const double ascent = face.metrics.ascent(), line = face.metrics.lineWidth();
    for (const SheetHead &h : sheet.heads()) {
        if (isSelected && isSelected(h.head)) {
            // A crisp dotted line on whole device pixels.
            const QRect r =
                pageToDevice
                    .mapRect(QRectF(h.box.left, h.box.bottom, h.box.width(), h.box.height()))
                    .toRect();
            strips.insert(strips.end(), {QRect(r.left(), r.top(), r.width(), 1),
                                         QRect(r.left(), r.bottom(), r.width(), 1),
                                         QRect(r.left(), r.top(), 1, r.height()),
                                         QRect(r.right(), r.top(), 1, r.height())});
        }
        if (captions) {
            const TwipRect c = CaptionRect(h.head, h.box, sheet.page(), &cache);
            QTransform at;
            at.translate(c.left, c.top);
            at.scale(1, -1);
            painter.setTransform(at * pageToDevice);
            const QColor colour = h.head == 0 ? QColor(255, 0, 0) : QColor(127, 127, 127);
            painter.setPen(colour);
            drawText(painter, face.plain, ascent, cache.captionText(h.head), &cache);
            painter.fillRect(
                QRectF(0, ascent + face.metrics.underlinePos() - line / 2, c.width(), line),
                colour);
        }
    }
    if (!strips.empty()) {
        painter.resetTransform();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(outlineDots());
        painter.drawRects(strips.data(), int(strips.size()));
    }
    painter.restore();
}

SheetRaster::SheetRaster() = default;

SheetRaster::~SheetRaster() = default;

void SheetRaster::clear()
{
    m_image = QImage(); // it may point into the cache's mapping
    m_cache.reset();
    m_whole = QSize();
    m_held = QRect();
    m_tiles.clear();
    m_covers = false;
}

QString SheetRaster::cacheFileName() const
{
    return m_cache ? m_cache->fileName() : QString();
}

int SheetRaster::BandHeight(double widthUnits, double dpiX, double dpiY)
{
    // The largest band whose bitmap stays within the limit; 72 units when all fit.
    constexpr double kLimit = 2097152000.0;
    const double rowBytes = 4.0 * std::trunc(PointsToInches(widthUnits)) * dpiX;
    int chosen = 9;
    for (int d = 9; d <= 63; d += 9) {
        if (rowBytes * std::ceil(PointsToInches(d) * dpiY) > kLimit)
            return chosen;
        chosen = d;
    }
    return 72;
}

int SheetRaster::BandCount(double heightUnits, double band)
{
    // Saturated: the progress range of a page of any height.
    const double whole = std::trunc(heightUnits / band);
    if (whole >= std::numeric_limits<int>::max() - 1)
        return std::numeric_limits<int>::max();
    return int(whole) + (std::fmod(std::trunc(heightUnits), band) != 0 ? 1 : 0);
}

JobResult SheetRaster::prepareForPrinter(const SheetDescription &sheet,
                                         const QTransform &pageToDevice, const QRect &sheetPixels,
                                         double dpiX, double dpiY, PrintProgress *progress,
                                         QString *error)
{
    clear();
    const SheetBackground &bg = sheet.background();
    if (bg.isEmpty())
        return JobResult::Done;
    try {
        // The page's place on the device, and the raster of it at no more than kMaxPrintDpi: the
        // displayed page is rendered at whatever resolution makes it fill the template's page.
        const QRectF device = pageToDevice.mapRect(bg.area);
        const double kx = std::min(dpiX, kMaxPrintDpi) / dpiX;
        const double ky = std::min(dpiY, kMaxPrintDpi) / dpiY;
        const double renderX = device.width() * kx / PointsToInches(bg.shownPoints.width());
        const double renderY = device.height() * ky / PointsToInches(bg.shownPoints.height());
        const QSize whole = bg.page.pixelSize(renderX, renderY);
        // Page coordinates in pixels are ints, in Poppler too: a page beyond them cannot be
        // rasterised (pixelSize() saturates there).
        constexpr int kMaxPagePixels = 1 << 30;
        if (whole.width() > kMaxPagePixels || whole.height() > kMaxPagePixels) {
            if (progress) {
                const QSizeF inches(PointsToInches(sheet.pagePoints().width()),
                                    PointsToInches(sheet.pagePoints().height()));
                progress->reportError(
                    Tr::tr("The PDF page is too large to be printed (%1 × %2 inches); the sheets "
                           "print without it.")
                        .arg(inches.width(), 0, 'g', 3)
                        .arg(inches.height(), 0, 'g', 3));
            }
            return JobResult::Done;
        }
        if (whole.isEmpty())
            return JobResult::Done;
        // What lands on the sheet, in the raster's pixels: the rest is never printed. A ticket's
        // artwork, drawn again on every ticket, is held whole.
        const QRectF onSheet =
            bg.tiles.isEmpty() ? device.intersected(QRectF(sheetPixels)) : device;
        if (onSheet.isEmpty())
            return JobResult::Done;
        const double px = whole.width() / device.width(), py = whole.height() / device.height();
        // Edges within a thousandth of a pixel of a whole one are that one: the page's rounding to
        // whole pixels must not add a row.
        const auto low = [](double v) { return int(std::floor(v + 1e-3)); };
        const auto high = [](double v) { return int(std::ceil(v - 1e-3)); };
        const QRect visible = QRect(QPoint(low((onSheet.left() - device.left()) * px),
                                           low((onSheet.top() - device.top()) * py)),
                                    QPoint(high((onSheet.right() - device.left()) * px) - 1,
                                           high((onSheet.bottom() - device.top()) * py) - 1))
                                  .intersected(QRect(QPoint(), whole));
        if (visible.isEmpty())
            return JobResult::Done;

        auto cache = std::make_unique<RasterCache>();
        QString cause;
        if (!cache->create(visible.size(), &cause)) {
            if (error)
                *error =
                    Tr::tr("The PDF background could not be prepared for printing: %1").arg(cause);
            return JobResult::Failed;
        }
        if (!assembleBands(bg.page, renderX, renderY, whole, visible, cache->image(), progress))
            return JobResult::Cancelled;
        m_cache = std::move(cache);
        m_image = m_cache->image();
        m_page = bg.area;
        m_tiles = bg.tiles;
        m_covers = bg.tiles.isEmpty() && bg.area == pageRectF(sheet.page());
        m_whole = whole;
        m_held = visible;
    } catch (const PdfError &e) {
        clear();
        if (progress)
            progress->reportError(e.message());
    }
    return JobResult::Done;
}

bool SheetRaster::assembleBands(const PdfPage &page, double dpiX, double dpiY, QSize whole,
                                const QRect &visible, QImage &image, PrintProgress *progress)
{
    const int rotation = page.rotation();
    const bool turned = rotation == 90 || rotation == 270;
    const QSizeF media = page.sizeInches() * 72.0;
    const double height = media.height();
    // The media box's height runs down the displayed page, or across it when the page is turned.
    const double along = turned ? dpiX : dpiY, across = turned ? dpiY : dpiX;
    const double scale = along / 72.0;
    // Bands of at least 72 pixels: a page stretched from a far larger media box is rendered at a
    // small fraction of a dot per unit.
    const double band = std::max<double>(BandHeight(media.width(), across, along), 72.0 / scale);
    // Band i is the strip from i × band up to (i + 1) × band or the page's top edge. Only the
    // bands that reach the part of the page on the sheet are rendered: a page far larger than
    // the sheet (a damaged media box) costs no more than the sheet.
    const qint64 count = qint64(std::ceil(height / band - 1e-9));
    const bool fromTop = rotation == 0 || rotation == 270;
    const double p0 = turned ? visible.left() : visible.top();
    const double p1 = turned ? visible.right() + 1 : visible.bottom() + 1;
    const double u0 =
        fromTop ? height - p1 / scale : p0 / scale; // the strip of the sheet, in units
    const double u1 = fromTop ? height - p0 / scale : p1 / scale;
    const qint64 first =
        std::clamp<qint64>(qint64(std::floor(u0 / band)) - 1, 0, std::max<qint64>(count - 1, 0));
    const qint64 last =
        std::clamp<qint64>(qint64(std::ceil(u1 / band)) + 1, first, std::max<qint64>(count - 1, 0));
    PdfBandRenderer renderer(page);
    if (progress)
        progress->setRange(first == 0 && last == count - 1 ? BandCount(height, band)
                                                           : int(last - first + 1));
    for (qint64 i = first; i <= last; ++i) {
        const double y1 = double(i) * band;
        const double y2 = std::min(double(i + 1) * band, height);
        const QRect r = bandPixels(rotation, y1, y2, height, scale, whole).intersected(visible);
        if (!r.isEmpty()) {
            const QRect target = r.translated(-visible.topLeft());
            // White wherever the renderer gives less than asked (or nothing), never the cache's
            // zeros.
            fill(image, target, qRgb(255, 255, 255));
            try {
                // Waiting for a band keeps the user interface running and the Cancel button (or
                // an interrupt) answered, however long the band takes.
                const QImage rendered = renderer.render(dpiX, dpiY, r, [progress] {
                    if (!progress)
                        return false;
                    progress->processEvents();
                    return progress->cancelled();
                });
                if (progress && progress->cancelled())
                    return false;
                const QImage strip = rendered.convertToFormat(QImage::Format_RGB32);
                const int rows = std::min(r.height(), strip.height());
                const size_t bytes = size_t(std::min(r.width(), strip.width())) * 4;
                for (int row = 0; row < rows; ++row)
                    std::memcpy(image.scanLine(target.top() + row) + target.left() * 4,
                                strip.constScanLine(row), bytes);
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

void SheetRaster::prepareForPreview(const SheetDescription &sheet, PrintProgress *progress,
                                    double ratio)
{
    clear();
    if (sheet.background().isEmpty())
        return;
    // At most a few thousand pixels a side, whatever the page's size.
    ratio = std::clamp(ratio, 1.0, 4.0);
    const QSizeF inches(PointsToInches(sheet.pagePoints().width()),
                        PointsToInches(sheet.pagePoints().height()));
    // The cap holds in device pixels: a large page on a dense screen is no larger a picture.
    const double longest = std::max(inches.width(), inches.height()) * kPreviewDpi * ratio;
    const double dpi =
        kPreviewDpi * ratio * (longest > kMaxPreviewSide ? kMaxPreviewSide / longest : 1);
    const QSize pixels(std::max(1, int(std::lround(inches.width() * dpi))),
                       std::max(1, int(std::lround(inches.height() * dpi))));
    try {
        prepareWhole(sheet, pixels, ratio);
    } catch (const PdfError &e) {
        clear();
        if (progress)
            progress->reportError(e.message());
    }
}

void SheetRaster::prepareWhole(const SheetDescription &sheet, QSize pixels, double ratio)
{
    clear();
    const SheetBackground &bg = sheet.background();
    if (bg.isEmpty() || pixels.isEmpty())
        return;
    // The pixels are the page's; a ticket's artwork takes its share of them, drawn once or
    // repeated.
    const QRectF page = pageRectF(sheet.page());
    const QSize own(
        std::max(1, int(std::lround(pixels.width() * bg.area.width() / page.width()))),
        std::max(1, int(std::lround(pixels.height() * bg.area.height() / page.height()))));
    QImage image = bg.page.render(own);
    image.setDevicePixelRatio(ratio);
    m_image = image;
    m_page = bg.area;
    m_tiles = bg.tiles;
    m_covers = bg.tiles.isEmpty() && bg.area == page;
    m_whole = image.size();
    m_held = QRect(QPoint(), image.size());
}

void SheetRaster::draw(QPainter &painter, const QTransform &pageToDevice, const QRectF &clip) const
{
    if (m_image.isNull())
        return;
    if (m_tiles.isEmpty()) {
        drawAt(painter, pageToDevice, clip);
        return;
    }
    for (const QPointF &offset : m_tiles)
        drawAt(painter, QTransform::fromTranslate(offset.x(), offset.y()) * pageToDevice, clip);
}

void SheetRaster::drawAt(QPainter &painter, const QTransform &pageToDevice,
                         const QRectF &clip) const
{
    const QRectF device = pageToDevice.mapRect(m_page);
    const double sx = device.width() / m_whole.width(), sy = device.height() / m_whole.height();
    QRectF target(device.left() + m_held.left() * sx, device.top() + m_held.top() * sy,
                  m_held.width() * sx, m_held.height() * sy);
    QRectF source(QPointF(0, 0), QSizeF(m_image.size()));
    if (!clip.isNull()) {
        // Only the part being repainted is copied.
        const QRectF part = target.intersected(clip);
        if (part.isEmpty())
            return;
        const double ix = m_image.width() / target.width(), iy = m_image.height() / target.height();
        source = QRectF((part.left() - target.left()) * ix, (part.top() - target.top()) * iy,
                        part.width() * ix, part.height() * iy);
        target = part;
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(target, m_image, source);
    painter.restore();
}
