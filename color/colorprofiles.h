#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <array>

// The colour profiles of print-ready output and of the ink's look on screen: the CMYK output
// profile (the user's, or the one for FOGRA39 coated paper made at build time) and sRGB.
namespace ColorProfiles
{
// The output profile's bytes (ICC, output class, CMYK).
QByteArray outputProfile();
// The output condition it stands for, as a PDF/X output intent names it: its identifier (e.g.
// "FOGRA39"), the registry's name and a line for the user. A profile of the user's own is the
// condition "Custom", named by the profile's description, in no registry.
struct Condition
{
    QString identifier;
    QString registry;
    QString info;
};
Condition outputCondition();
// Takes the ICC profile in `file` as the output profile from now on (for this process);
// false, with the reason, when it is not a CMYK output profile (nothing changes then). Empty:
// the default again. Thread-safe, as are the others.
bool setOutputProfile(const QString &file, QString *why);
QByteArray sRgbProfile();
// CMYK (0-1) as it prints on the output condition, shown on an sRGB screen.
QColor cmykToScreen(const std::array<double, 4> &cmyk);
} // namespace ColorProfiles
