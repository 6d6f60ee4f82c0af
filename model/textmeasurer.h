#pragma once

#include "logfont.h"
#include "twips.h"

#include <QByteArray>

// Measures text for the heads' boxes. The font record's height is already in twips (the
// stored points times 20); the answer is the unrotated advance width and cell height in twips.
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;
    virtual TwipSize measureText(const LOGFONT &lfTwips, const QByteArray &text) const = 0;
};
