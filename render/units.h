#pragma once

#include <cstdint>
#include <optional>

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
