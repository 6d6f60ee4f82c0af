/*
 * Converts lengths from twips or tenths of a millimetre into the display unit held in g_nUnits,
 * and back into twips, reading that unit at the time of each call.
 */
#include "units.h"

#include "model/twips.h"

std::uint32_t g_nUnits = UNITS_INCHES;

namespace {

// 25.4 held in single precision: the conversions have always used that value.
constexpr double kMmPerInch = double(25.4f);

} // namespace

bool SetDisplayUnits(std::uint32_t units)
{
    if (units != UNITS_INCHES && units != UNITS_MILLIMETERS)
        return false;
    g_nUnits = units;
    return true;
}

std::int32_t UnitsToTwips(float value)
{
    if (g_nUnits == UNITS_INCHES)
        return SaturatedTwips(double(value) * 1440);
    // Half a twip is added here but not for inches: 25.4 mm passes on about 1440.5.
    if (g_nUnits == UNITS_MILLIMETERS)
        return SaturatedTwips(double(value) * 1440 / kMmPerInch + 0.5);
    return 0;
}

float TwipsToUnits(std::int32_t twips)
{
    if (g_nUnits == UNITS_INCHES)
        return float(twips / 1440.0);
    if (g_nUnits == UNITS_MILLIMETERS)
        return float(twips / 1440.0 * kMmPerInch);
    return 0.0f;
}

float PaperToUnits(std::int16_t p)
{
    // An inch is 254 tenths of a millimetre, so 2159 gives 8.5.
    if (g_nUnits == UNITS_INCHES)
        return float(p / 254.0);
    if (g_nUnits == UNITS_MILLIMETERS)
        return float(p / 10.0);
    return 0.0f;
}
