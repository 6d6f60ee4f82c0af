/*
 * Turns a head's number into its label or symbol data and works out the box the result covers on
 * the page. LabelFormat takes a copy of the head's format with the strings already in UTF-8, and
 * Head::label goes through it, so measured and printed text are built by the same code.
 * Head::measure gets a size from the measurer, lets placeBox set extent and box for the rotation,
 * and then shifts the box for the alignment.
 */
#include "head.h"

#include "cp1252.h"
#include "textmeasurer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The angle whose cosine and sine are the absolute cosine and sine of r.
int reducedAngle(int r)
{
    // Expects 1 to 359, as placeBox deals with 0 itself: 135 gives 45, 200 gives 20 and 300 gives
    // 60.
    if (r >= 1 && r <= 90)
        return r;
    if (r >= 91 && r <= 180)
        return 180 - r;
    if (r >= 181 && r <= 270)
        return r - 180;
    return 360 - r;
}

// The panel offers 1 to 7 digits; a damaged file may hold any width, which must not make one
// label gigabytes long.
constexpr int kMaxDigits = 255;

// The extent and the box of a label of size `text` whose start is at the head's position.
void placeBox(Head &head, const TwipSize &text)
{
    const TwipPoint &pos = head.pos;
    TwipSize &extent = head.extent;
    TwipRect &box = head.box;
    const int r = head.degrees();
    const double cx = text.cx;
    const double cy = text.cy;
    const std::int64_t x = pos.x;
    const std::int64_t y = pos.y;

    // With y up, the label hangs down from its position: the bottom is y less the height, and the
    // extent's height is negative.
    if (r == 0) {
        extent = {text.cx, -text.cy};
        box = {pos.x, pos.y, SaturatedTwips(x + text.cx), SaturatedTwips(y - text.cy)};
        return;
    }

    // This factor has float precision, while t below uses the full double; making them alike can
    // change a size where it is rounded.
    const double a = reducedAngle(r) * double(0.017453292f);
    const std::int32_t w = SaturatedTwips(cx * std::cos(a) + cy * std::sin(a));
    const std::int32_t h = SaturatedTwips(cx * std::sin(a) + cy * std::cos(a));
    extent = {w, -h};

    // (dx, dy) leads from the label's start to its opposite corner, so half of it leads to the
    // middle of the box. A label of 1000 by 200 at 90 degrees from (0, 0) gives (200, 1000): the
    // middle is (100, 500), and the box spans 0 to 200 across and 0 to 1000 up.
    const double t = r * 0.017453292519943295;
    const std::int32_t dx = SaturatedTwips(cx * std::cos(t) + cy * std::sin(t));
    const std::int32_t dy = SaturatedTwips(cx * std::sin(t) - cy * std::cos(t));
    const std::int64_t mx = SaturatedTwips(double(2 * x + dx) * 0.5);
    const std::int64_t my = SaturatedTwips(double(2 * y + dy) * 0.5);
    const std::int64_t halfW = SaturatedTwips(w * 0.5);
    const std::int64_t halfH = SaturatedTwips(h * 0.5);
    box = {SaturatedTwips(mx - halfW), SaturatedTwips(my + halfH), SaturatedTwips(mx + halfW),
           SaturatedTwips(my - halfH)};
}

} // namespace

std::int32_t FontHeightTwips(const HeadFont &font)
{
    constexpr std::int64_t kMaxHeight = 1 << 20;
    // A point is 20 twips, and the sign of the height plays no part: -21 gives 420 twips, and 0
    // counts as 12 points, or 240.
    const std::int64_t points = font.height == 0 ? 12 : std::llabs(font.height);
    return std::int32_t(std::min<std::int64_t>(points * 20, kMaxHeight));
}

int Head::degrees() const
{
    // The remainder of a negative value is negative, hence the added turn: -90 becomes 270.
    return int((std::int64_t(rotation) % 360 + 360) % 360);
}

QString Head::label(qint64 value) const
{
    return QString::fromUtf8(LabelFormat(*this).format(value));
}

double Head::alignFactor() const
{
    return align == Alignment::Centre ? 0.5 : align == Alignment::Right ? 1.0 : 0.0;
}

QByteArray Head::symbolData(qint64 value) const
{
    std::string number;
    AppendNumber(number, value, numerals, zeroPad, qBound(-kMaxDigits, digits, kMaxDigits), check);
    QString text = data;
    // {label} is filled first, so a {number} that comes in with the label's preface or suffix is
    // filled by the next step too.
    text.replace(QLatin1String("{label}"), label(value));
    text.replace(QLatin1String("{number}"), QString::fromStdString(number));
    return text.toUtf8();
}

void Head::measure(const TextMeasurer &measurer, qint64 value)
{
    const TwipSize text = isSymbol() ? measurer.measureSymbol(*this, value)
                                     : measurer.measureText(font, label(value));
    placeBox(*this, text);
    // Centred or right-aligned, the label starts its width's half or whole before the position,
    // along the text.
    const double k = alignFactor();
    if (k == 0)
        return;
    const double t = degrees() * 0.017453292519943295;
    // Only the box moves, while the extent keeps the bare size. A centred label 1000 wide moves
    // 500 to the left at 0 degrees and 500 down at 90.
    const std::int32_t dx = SaturatedTwips(-k * text.cx * std::cos(t));
    const std::int32_t dy = SaturatedTwips(-k * text.cx * std::sin(t));
    box = {SaturatedTwips(std::int64_t(box.left) + dx), SaturatedTwips(std::int64_t(box.top) + dy),
           SaturatedTwips(std::int64_t(box.right) + dx),
           SaturatedTwips(std::int64_t(box.bottom) + dy)};
}

LabelFormat::LabelFormat(const Head &head)
    : m_preface(head.preface.toUtf8()), m_suffix(head.suffix.toUtf8()),
      m_spaceAfterPreface(head.spaceAfterPreface), m_spaceBeforeSuffix(head.spaceBeforeSuffix),
      m_zeroPad(head.zeroPad), m_digits(qBound(-kMaxDigits, head.digits, kMaxDigits)),
      m_numerals(head.numerals), m_check(head.check)
{
}

void LabelFormat::append(qint64 value, std::string &out) const
{
    append(value, m_preface, m_suffix, out);
}

void LabelFormat::append(qint64 value, const QByteArray &preface, const QByteArray &suffix,
                         std::string &out) const
{
    // Adds to what out already holds. The blanks depend on their flags alone, so an empty preface
    // still gets its blank.
    out.append(preface.constData(), size_t(preface.size()));
    if (m_spaceAfterPreface)
        out.push_back(' ');
    AppendNumber(out, value, m_numerals, m_zeroPad, m_digits, m_check);
    if (m_spaceBeforeSuffix)
        out.push_back(' ');
    out.append(suffix.constData(), size_t(suffix.size()));
}

void LabelFormat::appendSpacedNumber(qint64 value, std::string &out) const
{
    if (m_spaceAfterPreface)
        out.push_back(' ');
    AppendNumber(out, value, m_numerals, m_zeroPad, m_digits, m_check);
    if (m_spaceBeforeSuffix)
        out.push_back(' ');
}

void LabelFormat::appendNumber(qint64 value, std::string &out) const
{
    AppendNumber(out, value, m_numerals, m_zeroPad, m_digits, m_check);
}

QByteArray LabelFormat::format(qint64 value) const
{
    std::string s;
    append(value, s);
    return QByteArray(s.data(), qsizetype(s.size()));
}
