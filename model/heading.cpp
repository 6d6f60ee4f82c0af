/*
 * Builds a head's label text, measures the box that text covers, and compares, copies and stores
 * heads. CalcExtent gets its text from FormatLabel and its angle from Rotation, and leaves the
 * result in m_sizeExtent and m_rectBox. Those two fields are a cache: CopyFrom and Serialize carry
 * them along, while IsEqual ignores them.
 */
#include "heading.h"

#include "archive.h"
#include "textmeasurer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The angle whose cosine and sine are the absolute cosine and sine of r.
int reducedAngle(int r)
{
    // Expects 0 to 359. 135 gives 45, 200 gives 20 and 300 gives 60; 0 falls through to 360, which
    // has the same cosine and sine.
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

} // namespace

HEADING::HEADING() = default;
HEADING::~HEADING() = default;

// With the default settings 42 becomes "No. 00042".
void HEADING::FormatLabel(qint64 value, std::string &out) const
{
    out.append(m_strPreface.constData(), m_strPreface.size());
    if (m_bSpaceAfterPreface)
        out.push_back(' ');
    // The widest padding plus 32 leaves room for the sign and the terminator, so snprintf never
    // truncates and n is the true length.
    char number[kMaxDigits + 32];
    // A negative width makes printf pad with spaces on the right instead of zeros: -5 turns 42
    // into "42" and three spaces.
    const int width = qBound(-kMaxDigits, m_nDigits, kMaxDigits);
    const int n = m_bZeroPad ? std::snprintf(number, sizeof number, "%0*lld", width, (long long)value)
                             : std::snprintf(number, sizeof number, "%lld", (long long)value);
    out.append(number, size_t(n));
    if (m_bSpaceBeforeSuffix)
        out.push_back(' ');
    out.append(m_strSuffix.constData(), m_strSuffix.size());
}

QByteArray HEADING::FormatLabel(qint64 value) const
{
    std::string s;
    FormatLabel(value, s);
    return QByteArray(s.data(), qsizetype(s.size()));
}

int HEADING::Rotation() const
{
    // The second step lifts negative remainders: -90 stays -90, then becomes 270.
    return int((std::int64_t(m_nRotation) % 360 + 360) % 360);
}

TwipRect HEADING::CalcExtent(const TextMeasurer &dc, qint64 value)
{
    const int r = Rotation();
    const TwipSize text = dc.measureText(TwipLogFont(m_lf, r), FormatLabel(value));
    const double cx = text.cx;
    const double cy = text.cy;
    const std::int64_t x = m_ptPos.x;
    const std::int64_t y = m_ptPos.y;

    if (r == 0) {
        m_sizeExtent = {text.cx, -text.cy};
        m_rectBox = {m_ptPos.x, m_ptPos.y, SaturatedTwips(x + text.cx), SaturatedTwips(y - text.cy)};
        return m_rectBox;
    }

    // This factor is rounded to float, the one for t is not; exchanging either can move a rounded
    // twip.
    const double a = reducedAngle(r) * double(0.017453292f);
    const std::int32_t w = SaturatedTwips(cx * std::cos(a) + cy * std::sin(a));
    const std::int32_t h = SaturatedTwips(cx * std::sin(a) + cy * std::cos(a));
    m_sizeExtent = {w, -h};

    const double t = r * 0.017453292519943295;
    // The vector from the anchor, the text's top left corner, to its opposite corner after
    // turning. Half of it leads to the centre of the box. A text of 1000 by 200 at 90 degrees
    // gives about (200, 1000), so the box rises from the anchor.
    const std::int32_t dx = SaturatedTwips(cx * std::cos(t) + cy * std::sin(t));
    const std::int32_t dy = SaturatedTwips(cx * std::sin(t) - cy * std::cos(t));
    const std::int64_t mx = SaturatedTwips(double(2 * x + dx) * 0.5);
    const std::int64_t my = SaturatedTwips(double(2 * y + dy) * 0.5);
    const std::int64_t halfW = SaturatedTwips(w * 0.5);
    const std::int64_t halfH = SaturatedTwips(h * 0.5);
    m_rectBox = {SaturatedTwips(mx - halfW), SaturatedTwips(my + halfH), SaturatedTwips(mx + halfW), SaturatedTwips(my - halfH)};
    return m_rectBox;
}

bool HEADING::IsEqual(const HEADING &o) const
{
    // The font is compared byte by byte, including what follows the face name's terminator.
    return m_nSeed == o.m_nSeed && m_ptPos == o.m_ptPos && m_strPreface == o.m_strPreface &&
           m_bSpaceAfterPreface == o.m_bSpaceAfterPreface && m_strSuffix == o.m_strSuffix &&
           m_bSpaceBeforeSuffix == o.m_bSpaceBeforeSuffix && m_bZeroPad == o.m_bZeroPad &&
           m_nDigits == o.m_nDigits && m_nRotation == o.m_nRotation &&
           std::memcmp(&m_lf, &o.m_lf, sizeof m_lf) == 0 && m_crText == o.m_crText;
}

void HEADING::CopyFrom(const HEADING &o)
{
    m_nSeed = o.m_nSeed;
    m_ptPos = o.m_ptPos;
    m_sizeExtent = o.m_sizeExtent;
    m_rectBox = o.m_rectBox;
    m_rectCaption = o.m_rectCaption;
    m_strPreface = o.m_strPreface;
    m_bSpaceAfterPreface = o.m_bSpaceAfterPreface;
    m_strSuffix = o.m_strSuffix;
    m_bSpaceBeforeSuffix = o.m_bSpaceBeforeSuffix;
    m_bZeroPad = o.m_bZeroPad;
    m_nDigits = o.m_nDigits;
    m_nRotation = o.m_nRotation;
    m_lf = o.m_lf;
    m_crText = o.m_crText;
}

void HEADING::Serialize(Archive &ar)
{
    // The order is the file format, for loading and storing alike. The fields before the strings
    // take 136 bytes, which the template's loader counts on.
    ar.i32(m_ptPos.x).i32(m_ptPos.y);
    ar.i32(m_sizeExtent.cx).i32(m_sizeExtent.cy);
    ar.rect(m_rectBox).rect(m_rectCaption);
    ar.i32(m_bSpaceBeforeSuffix).i32(m_bSpaceAfterPreface).i32(m_bZeroPad);
    ar.i32(m_nSeed).i32(m_nDigits).i32(m_nRotation);
    ar.block(&m_lf, sizeof m_lf);
    ar.u32(m_crText);
    ar.string(m_strPreface).string(m_strSuffix);
}
