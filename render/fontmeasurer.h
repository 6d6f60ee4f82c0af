#pragma once

#include "model/textmeasurer.h"

#include <QFont>

// Font engines fail on large text: FreeType's ascent overflows past 2^14 pixels and from 2^16
// pixels Qt has no face at all (boxes, an invalid QRawFont). Taller text is set at this size
// and scaled up.
constexpr int kMaxFontPixelSize = 16384;

// The Qt font for a head's font on a twip surface: one pixel is one twip, so the height in twips
// is the pixel size, at most kMaxFontPixelSize; *scale (1 or more) is what the font's measures
// and drawing are multiplied by to reach the font's height. Kerning is off so that what is
// measured is what is drawn, character by character.
QFont twipFontFor(const HeadFont &font, double *scale = nullptr);

// Measures head labels with Qt's font metrics, in twips (needs a QGuiApplication).
class FontMeasurer : public TextMeasurer
{
public:
    TwipSize measureText(const HeadFont &font, const QString &text) const override;
    TwipSize measureSymbol(const Head &head, qint64 value) const override;
};
