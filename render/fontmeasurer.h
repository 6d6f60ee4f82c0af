#pragma once

#include "model/logfont.h"
#include "model/textmeasurer.h"

#include <QFont>

// The Qt font for a font record on a twip surface: one pixel is one twip, so the record's
// height (already multiplied by 20) is the pixel size. Kerning is off so that what is measured
// is what is drawn, character by character.
QFont fontFromLogFont(const LOGFONT &lfTwips);

// Measures head labels with Qt's font metrics, in twips (needs a QGuiApplication).
class FontMeasurer : public TextMeasurer
{
public:
    TwipSize measureText(const LOGFONT &lfTwips, const QByteArray &text) const override;
};
