#include "colorprofiles.h"

#include <algorithm>

// A first cut: the plain CMYK to RGB arithmetic, until the profiles are in.
namespace ColorProfiles
{
QByteArray outputProfile() { return {}; }
Condition outputCondition() { return {}; }
bool setOutputProfile(const QString &, QString *why)
{
    if (why)
        *why = QStringLiteral("not yet");
    return false;
}
QByteArray sRgbProfile() { return {}; }
QColor cmykToScreen(const std::array<double, 4> &cmyk)
{
    auto channel = [&](double v) { return std::clamp((1 - v) * (1 - cmyk[3]), 0.0, 1.0); };
    return QColor::fromRgbF(channel(cmyk[0]), channel(cmyk[1]), channel(cmyk[2]));
}
} // namespace ColorProfiles
