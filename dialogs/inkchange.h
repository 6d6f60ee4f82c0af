#pragma once

#include "model/ink.h"

#include <QColor>
#include <array>
#include <optional>

// What the user changed of the ink of the selected heads, and only that: heads that differ keep
// what they do not share. A Process or Spot ink also sets the head's colour to its look, so that
// a program that knows only colours shows something close.
struct InkChange
{
    std::optional<QColor> color; // a screen colour chosen: the Plain ink
    std::optional<Ink::Kind> kind;
    std::array<std::optional<double>, 4> cmyk;
    std::optional<QString> spot;
    // Set: the overprint chosen; set to nullopt, the ink's default again (a preset).
    std::optional<std::optional<bool>> overprint;

    bool isEmpty() const;
    void setInk(const Ink &ink); // the whole ink, as a preset gives it
    void applyTo(Ink &ink, QColor &color) const;

    // A screen colour's CMYK mix without a profile: black becomes black ink alone.
    static std::array<double, 4> plainCmyk(const QColor &color);
    // How the ink looks on screen: its CMYK mix through the output profile, or the colour itself.
    static QColor look(const Ink &ink, const QColor &color);
};
