#include "templatepainter.h"

#include "coordinates.h"
#include "fontmeasurer.h"

#include "model/cp1252.h"
#include "model/sequoradoc.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

QColor fromColorRef(std::uint32_t cr)
{
    return QColor(int(cr & 0xFF), int((cr >> 8) & 0xFF), int((cr >> 16) & 0xFF));
}

// A font made for a record, with its ascent. Making a QFont and resolving its metrics costs more
// than drawing a head, and heads mostly share a few fonts, so the last ones made are kept.
struct TwipFont
{
    LOGFONT lf;
    QFont font;
    QFontMetricsF metrics;
    double scale; // font and metrics at 1/scale of the record's height (see kMaxFontPixelSize)
};

const TwipFont &twipFont(const LOGFONT &lfTwips)
{
    static std::vector<TwipFont> fonts;
    for (const TwipFont &f : fonts)
        if (std::memcmp(&f.lf, &lfTwips, sizeof lfTwips) == 0)
            return f;
    if (fonts.size() >= 64)
        fonts.clear();
    double scale = 1;
    QFont font = fontFromLogFont(lfTwips, &scale);
    fonts.push_back({lfTwips, font, QFontMetricsF(font), scale});
    return fonts.back();
}

// A caption's size, measured as FontMeasurer measures; a caption's text depends on its index alone,
// so each is measured once.
TwipSize captionSize(int i, const QString &caption)
{
    static std::vector<TwipSize> sizes;
    if (size_t(i) >= sizes.size())
        sizes.resize(size_t(i) + 1);
    if (sizes[size_t(i)] == TwipSize()) {
        const QFontMetricsF &fm = twipFont(CaptionFont()).metrics;
        sizes[size_t(i)] = {std::int32_t(std::lround(fm.horizontalAdvance(caption))),
                            std::int32_t(std::lround(fm.ascent() + fm.descent()))};
    }
    return sizes[size_t(i)];
}

// Text is set in a frame whose origin is its cell's top-left at p, x along the text and y down
// the cell, turned counter-clockwise by `rotation` degrees on the page.
QTransform textFrame(TwipPoint p, int rotation)
{
    QTransform local;
    local.translate(p.x, p.y);
    local.scale(1, -1);
    local.rotate(-rotation);
    return local;
}

void drawText(QPainter &painter, const QTransform &twips, const QTransform &frame, const QFont &font, double ascent,
              const QString &text, bool keepLayout = false)
{
    painter.setTransform(frame * twips);
    painter.setFont(font);
    // A static text draws no underline or strikeout: such heads are laid out afresh.
    if (!keepLayout || font.underline() || font.strikeOut()) {
        painter.drawText(QPointF(0, ascent), text);
    } else {
        // The editor shows the same texts paint after paint: their layout is kept.
        static QHash<QByteArray, QStaticText> layouts;
        const QByteArray key = font.key().toUtf8() + '\x1f' + text.toUtf8();
        auto it = layouts.find(key);
        if (it == layouts.end()) {
            if (layouts.size() > 4096)
                layouts.clear();
            QStaticText st(text);
            st.setTextFormat(Qt::PlainText);
            st.setPerformanceHint(QStaticText::AggressiveCaching);
            it = layouts.insert(key, st);
        }
        painter.drawStaticText(QPointF(0, 0), *it);
    }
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

namespace {

// One head, the painter clipped to the page and mapping twips; leaves the transform as it was.
void drawHead(QPainter &painter, const CSequoraDoc &doc, qint64 index, int i, const HeadDrawOptions &options)
{
    const HEADING &head = *doc.GetHeadAt(i);
    const HeadText text = HeadTextOf(doc, index, i, options.printer);
    const QTransform twips = painter.transform();
    painter.setPen(text.color);
    drawText(painter, twips, text.frame, text.font, text.ascent, Cp1252::toUnicode(text.label), !options.printing());
    if (options.printing())
        return;
    if (options.isSelected && options.isSelected(i)) {
        // A crisp dotted line on whole device pixels, drawn without the twips transform: the raster
        // engine's fastest path.
        const TwipRect &b = head.m_rectBox;
        const QRect r = twips.mapRect(QRectF(b.left, b.bottom, b.width(), b.height())).toRect();
        const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.resetTransform();
        painter.setPen(QPen(QColor(127, 127, 127), 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setTransform(twips);
        painter.setRenderHint(QPainter::Antialiasing, smooth);
    }
    if (options.captions) {
        const QString caption = i == 0 ? QStringLiteral("Master Head") : QStringLiteral("Head %1").arg(i + 1);
        const TwipSize size = captionSize(i, caption);
        const TwipPoint at = PlaceCaption(size, head.m_rectBox, options.page);
        if (options.captionPlaced)
            options.captionPlaced(i, {at.x, at.y, at.x + size.cx, at.y - size.cy});
        painter.setPen(i == 0 ? QColor(255, 0, 0) : QColor(127, 127, 127));
        const TwipFont &f = twipFont(CaptionFont());
        drawText(painter, twips, textFrame(at, 0), f.font, f.metrics.ascent(), caption, true);
    }
}

} // namespace

HeadText HeadTextOf(const CSequoraDoc &doc, qint64 index, int i, const DeviceGeometry *printer)
{
    const HEADING &head = *doc.GetHeadAt(i);
    TwipPoint pos = head.m_ptPos;
    if (printer)
        pos = printer->correctForOffset(pos);
    const int rotation = head.Rotation();
    const TwipFont &f = twipFont(TwipLogFont(head.m_lf, rotation));
    // A font set smaller than the record asks (a very tall head) is enlarged by the frame.
    const QTransform frame = QTransform::fromScale(f.scale, f.scale) * textFrame(pos, rotation);
    return {frame, f.font, f.metrics.ascent(), head.FormatLabel(doc.GetHeadValue(index, head)),
            fromColorRef(head.m_crText)};
}

void DrawHeads(QPainter &painter, const CSequoraDoc &doc, qint64 index, const HeadDrawOptions &options)
{
    painter.save();
    // The page rectangle itself, unshifted, also on paper.
    const TwipRect &page = options.page;
    painter.setClipRect(QRectF(page.left, page.bottom, page.width(), page.height()), Qt::IntersectClip);
    for (int i = 0; i < doc.GetHeadCount(); ++i)
        if (!options.visible || mayReach(*doc.GetHeadAt(i), *options.visible))
            drawHead(painter, doc, index, i, options);
    painter.restore();
}
