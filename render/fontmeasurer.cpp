/*
 * Turns a head's font into a Qt font set in twips and measures labels and symbols with it. Both
 * measurements rely on twipFontFor, directly or through the label fallback, and its scale must be
 * applied to whatever is measured with the font.
 */
#include "fontmeasurer.h"

#include "symbol.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

QFont twipFontFor(const HeadFont &f, double *scale)
{
    QFont font(f.family);
    const int height = FontHeightTwips(f);
    // A height of 20000 twips is set at 16384 pixels, with a scale of about 1.2207.
    const int pixels = std::min(height, kMaxFontPixelSize);
    font.setPixelSize(pixels);
    if (scale)
        *scale = double(height) / pixels;
    // Zero and negative weights mean normal, 400; others are held within Qt's 1 to 1000.
    font.setWeight(QFont::Weight(f.weight <= 0 ? 400 : std::clamp(f.weight, 1, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality));
    return font;
}

TwipSize FontMeasurer::measureText(const HeadFont &f, const QString &text) const
{
    double scale = 1;
    const QFontMetricsF fm(twipFontFor(f, &scale));
    const double width = fm.horizontalAdvance(text) * scale;
    const double height = (fm.ascent() + fm.descent()) * scale;
    return {std::int32_t(std::lround(width)), std::int32_t(std::lround(height))};
}

TwipSize FontMeasurer::measureSymbol(const Head &head, qint64 value) const
{
    const SymbolShape symbol =
        MakeSymbol(head.kind, head.symbolData(value), head.humanReadable, head.symbolSize);
    // Data the symbology cannot encode shows as the label, so that the head stays in reach.
    if (!symbol.isValid())
        return measureText(head.font, head.label(value));
    // Rounded up, so the extent never cuts off part of a bar.
    return {SaturatedTwips(std::ceil(symbol.size.width())),
            SaturatedTwips(std::ceil(symbol.size.height()))};
}
