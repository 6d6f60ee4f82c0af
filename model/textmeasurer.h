#pragma once

#include "headfont.h"
#include "twips.h"

#include <QByteArray>
#include <QString>

struct Head;

// Measures text for the heads' boxes: the unrotated advance width and cell height in twips.
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;
    virtual TwipSize measureText(const HeadFont &font, const QString &text) const = 0;
    // The size of a symbol head's symbol for `value`, quiet zones included; for data the
    // symbology cannot encode, the size of the label drawn in its place (empty when the measurer
    // knows no symbols).
    virtual TwipSize measureSymbol(const Head &head, qint64 value) const
    {
        Q_UNUSED(head)
        Q_UNUSED(value)
        return {};
    }
};

// The font's height in twips, as drawn: the points times 20, bounded so that a damaged file
// cannot ask for a font of absurd size (2^20 twips is a letter over 18 metres high; beyond that
// font engines give up). 0 takes 12 points. Always positive.
std::int32_t FontHeightTwips(const HeadFont &font);
