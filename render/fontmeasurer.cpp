#include "fontmeasurer.h"

#include "model/cp1252.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>

QFont fontFromLogFont(const LOGFONT &lf, double *scale)
{
    QFont font(QString::fromLatin1(lf.lfFaceName, qsizetype(strnlen(lf.lfFaceName, 32))));
    // Height 0 takes a default; a negative height is the character height, as files store it.
    // The record comes from TwipLogFont, which bounds it.
    const int height = lf.lfHeight == 0 ? 240 : std::abs(lf.lfHeight);
    const int pixels = std::min(height, kMaxFontPixelSize);
    font.setPixelSize(pixels);
    if (scale)
        *scale = double(height) / pixels;
    const int weight = lf.lfWeight <= 0 ? 400 : std::clamp(lf.lfWeight, 1, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality));
    return font;
}

TwipSize FontMeasurer::measureText(const LOGFONT &lfTwips, const QByteArray &text) const
{
    double scale = 1;
    const QFontMetricsF fm(fontFromLogFont(lfTwips, &scale));
    const double width = fm.horizontalAdvance(Cp1252::toUnicode(text)) * scale;
    const double height = (fm.ascent() + fm.descent()) * scale;
    return {std::int32_t(std::lround(width)), std::int32_t(std::lround(height))};
}
