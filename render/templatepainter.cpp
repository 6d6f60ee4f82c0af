#include "templatepainter.h"

#include "coordinates.h"
#include "fontmeasurer.h"

#include "model/cp1252.h"
#include "model/sequoradoc.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cstring>

namespace {

QColor fromColorRef(std::uint32_t cr)
{
    return QColor(int(cr & 0xFF), int((cr >> 8) & 0xFF), int((cr >> 16) & 0xFF));
}

// Text is set in a frame whose origin is its cell's top-left at p, x along the text and y down
// the cell, turned counter-clockwise by `rotation` degrees on the page.
void drawText(QPainter &painter, const QTransform &twips, TwipPoint p, int rotation,
              const QFont &font, const QString &text)
{
    QTransform local;
    local.translate(p.x, p.y);
    local.scale(1, -1);
    local.rotate(-rotation);
    painter.setTransform(local * twips);
    painter.setFont(font);
    painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), text);
    painter.setTransform(twips);
}

} // namespace

LOGFONT CaptionFont()
{
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = 200;
    lf.lfWeight = FW_MEDIUM;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfOutPrecision = 8;
    lf.lfQuality = 2;
    lf.lfPitchAndFamily = 0x22; // VARIABLE_PITCH | FF_SWISS
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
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

namespace {

// Whether a head, its outline or its caption may reach into the area. A head not yet measured
// (empty box) always may; the caption stands within a caption's size of the box.
bool mayReach(const HEADING &head, const TwipRect &area)
{
    const TwipRect &b = head.m_rectBox;
    if (b.isEmpty())
        return true;
    constexpr std::int32_t kCaptionX = 2000, kCaptionY = 600;
    return qint64(b.left) - kCaptionX < area.right && qint64(b.right) + kCaptionX > area.left &&
           qint64(b.bottom) - kCaptionY < area.top && qint64(b.top) + kCaptionY > area.bottom;
}

} // namespace

void DrawHeads(QPainter &painter, const CSequoraDoc &doc, qint64 index, const HeadDrawOptions &options)
{
    for (int i = 0; i < doc.GetHeadCount(); ++i)
        if (!options.visible || mayReach(*doc.GetHeadAt(i), *options.visible))
            DrawHead(painter, doc, index, i, options);
}

void DrawHead(QPainter &painter, const CSequoraDoc &doc, qint64 index, int i,
              const HeadDrawOptions &options)
{
    const HEADING &head = *doc.GetHeadAt(i);
    const QString label = Cp1252::toUnicode(head.FormatLabel(doc.GetHeadValue(index, head)));
    TwipPoint pos = head.m_ptPos;
    if (options.printer)
        pos = options.printer->correctForOffset(pos);

    const int rotation = head.Rotation();

    painter.save();
    const QTransform twips = painter.transform();
    const TwipRect &page = options.page;
    // The page rectangle itself, unshifted, also on paper.
    painter.setClipRect(QRectF(page.left, page.bottom, page.width(), page.height()),
                        Qt::IntersectClip);
    painter.setPen(fromColorRef(head.m_crText));
    drawText(painter, twips, pos, rotation, fontFromLogFont(TwipLogFont(head.m_lf, rotation)), label);

    if (!options.printing()) {
        if (options.isSelected && options.isSelected(i)) {
            painter.setPen(QPen(QColor(127, 127, 127), 0, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            const TwipRect &b = head.m_rectBox;
            painter.drawRect(QRectF(b.left, b.bottom, b.width(), b.height()));
        }
        if (options.captions) {
            const QString caption = i == 0 ? QStringLiteral("Master Head")
                                           : QStringLiteral("Head %1").arg(i + 1);
            const TwipSize size = FontMeasurer().measureText(CaptionFont(), caption.toLatin1());
            const TwipPoint at = PlaceCaption(size, head.m_rectBox, page);
            if (options.captionPlaced)
                options.captionPlaced(i, {at.x, at.y, at.x + size.cx, at.y - size.cy});
            painter.setPen(i == 0 ? QColor(255, 0, 0) : QColor(127, 127, 127));
            drawText(painter, twips, at, 0, fontFromLogFont(CaptionFont()), caption);
        }
    }
    painter.restore();
}
