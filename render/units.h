#pragma once

#include <cstdint>

// Display units: the values stored in the settings and used as command ids of the units box.
constexpr std::uint32_t UNITS_INCHES = 32809;
constexpr std::uint32_t UNITS_MILLIMETERS = 32810;

// The display units of the program; starts in inches.
extern std::uint32_t g_nUnits;
// Sets the units; any value other than the two above is refused and the old value stays.
bool SetDisplayUnits(std::uint32_t units);

// Conversions between twips and the display units (single precision, as the fields show them).
std::int32_t UnitsToTwips(float value);
float TwipsToUnits(std::int32_t twips);
// A paper dimension in tenths of a millimetre, as printers report paper sizes.
float PaperToUnits(std::int16_t tenthsOfMm);
