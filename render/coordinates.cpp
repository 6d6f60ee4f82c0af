/*
 * Builds the matrices that take page twips, y up, to device pixels, y down, for the zoomed editor
 * view and for a printer page. The point and rectangle conversions go through
 * ZoomMapping::transform(), so mouse positions and drawing agree. The scroll position is
 * subtracted inside that matrix, so a mapping is valid for one scroll position.
 */
#include "coordinates.h"

#include "model/template.h"

#include <cmath>

TwipRect PageRect(const Template &doc)
{
    const TwipSize page = doc.pageExtent();
    return {0, 0, page.cx, SaturatedTwips(-std::int64_t(page.cy))};
}

ZoomMapping::ZoomMapping(unsigned zoom, double dpiX, double dpiY, QPoint scroll)
    : m_nZoom(zoom), m_dpiX(dpiX), m_dpiY(dpiY), m_scroll(scroll)
{
}

QTransform ZoomMapping::transform() const
{
    // Divided in single precision, then widened: zoom 110 gives about 1.100000024, not 1.1.
    const double z = double(float(m_nZoom) / 100.0f);
    const double sx = m_dpiX / TWIPS_PER_INCH;
    const double sy = m_dpiY / TWIPS_PER_INCH;
    return QTransform(z * sx, 0, 0, -z * sy, PAGE_MARGIN * sx - m_scroll.x(),
                      PAGE_MARGIN * sy - m_scroll.y());
}

QPointF ZoomMapping::toDevice(TwipPoint p) const
{
    return transform().map(QPointF(p.x, p.y));
}

TwipPoint ZoomMapping::toTwips(QPointF device) const
{
    const QPointF t = transform().inverted().map(device);
    return {std::int32_t(t.x()), std::int32_t(t.y())};
}

QRect ZoomMapping::toDevice(const TwipRect &r) const
{
    const QPointF a = toDevice(TwipPoint{r.left, r.top});
    const QPointF b = toDevice(TwipPoint{r.right, r.bottom});
    // QRect's corner points are inclusive: edges at 10.2 and 12.5 cover columns 10 to 13, four
    // pixels.
    const QRectF f = QRectF(a, b).normalized();
    return QRect(QPoint(int(std::floor(f.left())), int(std::floor(f.top()))),
                 QPoint(int(std::ceil(f.right())), int(std::ceil(f.bottom()))));
}

QSize ZoomMapping::ScrollExtent(const TwipRect &page, unsigned zoom, double dpiX, double dpiY)
{
    const qint64 w = qint64(zoom) * (qint64(page.right) - page.left + 2 * PAGE_MARGIN) / 100;
    const qint64 h = qint64(zoom) * (qint64(page.top) - page.bottom + 2 * PAGE_MARGIN) / 100;
    // MulDiv rounds half away from zero.
    return QSize(int(std::llround(w * dpiX / TWIPS_PER_INCH)),
                 int(std::llround(h * dpiY / TWIPS_PER_INCH)));
}

QTransform DeviceGeometry::pageTransform() const
{
    return QTransform(dpiX / TWIPS_PER_INCH, 0, 0, -dpiY / TWIPS_PER_INCH, -offX, -offY);
}
