/*
 * Holds a partial edit of an ink and merges it into a head's ink and colour. Fields left unset
 * keep the head's own values, so one change can be applied to heads that differ.
 */
#include "inkchange.h"

#include "color/colorprofiles.h"

// Tests whether fields are set, not their values: a channel set to 0 is a change.
bool InkChange::isEmpty() const
{
    return !color && !kind && !cmyk[0] && !cmyk[1] && !cmyk[2] && !cmyk[3] && !spot && !overprint;
}

void InkChange::setInk(const Ink &ink)
{
    color.reset();
    kind = ink.kind;
    for (size_t i = 0; i < cmyk.size(); ++i)
        cmyk[i] = ink.cmyk[i];
    spot = ink.spot;
    overprint = ink.overprint;
}

void InkChange::applyTo(Ink &ink, QColor &headColor) const
{
    if (isEmpty())
        return;
    // The old ink is needed after ink is overwritten, for its look and for the comparison at the
    // end.
    const Ink before = ink;
    if (color)
        headColor = *color;
    if (kind && *kind != ink.kind) {
        if (*kind == Ink::Kind::Plain) {
            // The colour it showed goes on, unless one was chosen.
            if (!color)
                headColor = look(before, headColor);
            ink = Ink{Ink::Kind::Plain, {0, 0, 0, 0}, {}, ink.overprint};
        } else {
            // Starts from the head's colour, so channels left unset still match it.
            if (ink.kind == Ink::Kind::Plain)
                ink.cmyk = plainCmyk(headColor);
            if (*kind != Ink::Kind::Spot)
                ink.spot.clear();
            ink.kind = *kind;
        }
    }
    if (ink.kind != Ink::Kind::Plain) {
        for (size_t i = 0; i < cmyk.size(); ++i)
            if (cmyk[i])
                ink.cmyk[i] = std::clamp(*cmyk[i], 0.0, 1.0);
        if (spot && ink.kind == Ink::Kind::Spot)
            ink.spot = spot->trimmed();
    }
    if (overprint)
        ink.overprint = *overprint;
    // An unchanged ink leaves the head's colour alone.
    if (ink.kind != Ink::Kind::Plain && ink != before)
        headColor = look(ink, headColor);
}

std::array<double, 4> InkChange::plainCmyk(const QColor &color)
{
    const QColor c = color.toCmyk();
    return {c.cyanF(), c.magentaF(), c.yellowF(), c.blackF()};
}

QColor InkChange::look(const Ink &ink, const QColor &color)
{
    // As a head's colour holds it: 8 bits a channel.
    return ink.kind == Ink::Kind::Plain
               ? color
               : QColor::fromRgb(ColorProfiles::cmykToScreen(ink.cmyk).rgb());
}
