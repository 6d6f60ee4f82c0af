#pragma once

#include "model/twips.h"

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTransform>

struct Template;

// Every mapping from page twips (origin at the page's top-left, y up) to a drawing surface.

// The editor leaves a quarter inch of work space round the page, not scaled by the zoom.
constexpr std::int32_t PAGE_MARGIN = 360;

// The page rectangle (0, 0, width, -height), turned for landscape.
TwipRect PageRect(const Template &doc);

// The editor's zoomed mapping at a screen's logical dpi, with the scroll position subtracted:
// device x = (z·x + 360)·dpiX/1440 − scrollX, device y = (360 − z·y)·dpiY/1440 − scrollY.
class ZoomMapping
{
public:
    ZoomMapping(unsigned zoom, double dpiX, double dpiY, QPoint scroll = QPoint());

    unsigned zoom() const { return m_nZoom; }
    QTransform transform() const; // twips → device pixels
    QPointF toDevice(TwipPoint p) const;
    // Truncated toward zero, as twips are everywhere.
    TwipPoint toTwips(QPointF device) const;
    // Twips rectangle → the device pixels it covers (at least one pixel each way).
    QRect toDevice(const TwipRect &r) const;

    // The scrolling area for the page: zoom × (page + both margins), in pixels.
    static QSize ScrollExtent(const TwipRect &page, unsigned zoom, double dpiX, double dpiY);

private:
    unsigned m_nZoom;
    double m_dpiX;
    double m_dpiY;
    QPoint m_scroll;
};

// A printer page as the print job sees it, in device pixels: the origin is the printable area's
// top-left corner, the sheet reaches from (-offX, -offY) over physW × physH.
struct DeviceGeometry
{
    double dpiX = 72;
    double dpiY = 72;
    int offX = 0;
    int offY = 0;
    int physW = 0;
    int physH = 0;

    QRect sheetRect() const { return QRect(-offX, -offY, physW, physH); }
    // Page twips (y up, origin at the sheet's top-left) → device pixels.
    QTransform pageTransform() const;
};
