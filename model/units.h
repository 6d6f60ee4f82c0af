#pragma once

#include <cstdint>
#include <optional>

// Every conversion between lengths in one place: twips (1440 an inch), points (20 twips), inches,
// millimetres and the units the user sees.

constexpr double TwipsToInches(double twips)
{
    return twips / 1440.0;
}
constexpr double TwipsToPoints(double twips)
{
    return twips / 20.0;
}
constexpr double InchesToTwips(double inches)
{
    return inches * 1440.0;
}
constexpr double PointsToInches(double points)
{
    return points / 72.0;
}

// The units lengths are shown and typed in. The values are what the settings file stores (and
// what the units box carries), so they never change.
enum class DisplayUnits : std::uint32_t
{
    Inches = 32809,
    Millimeters = 32810
};

// The units a stored value names; none for any other value.
std::optional<DisplayUnits> DisplayUnitsFromValue(std::uint32_t value);

// Conversions between twips and display units (single precision, as the fields show them); a
// value that names no units (a number cast unchecked) converts to 0.
std::int32_t UnitsToTwips(DisplayUnits units, float value);
float TwipsToUnits(DisplayUnits units, std::int32_t twips);
// A paper dimension in tenths of a millimetre, as printers report paper sizes.
float PaperToUnits(DisplayUnits units, std::int16_t tenthsOfMm);
// Inches as display units (single precision, as the fields show them).
float InchesToUnits(DisplayUnits units, double inches);
