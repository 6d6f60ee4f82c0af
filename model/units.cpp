/*
 * Converts lengths between twips, printer paper sizes, inches and display units, computing in
 * double and narrowing to single precision or whole twips only at the end.
 */
#include "units.h"

#include "model/twips.h"

namespace {

// 25.4 held in single precision: the conversions have always used that value.
constexpr double kMmPerInch = double(25.4f);

} // namespace

std::optional<DisplayUnits> DisplayUnitsFromValue(std::uint32_t value)
{
    // The enum has a fixed underlying type, so casting an unlisted number is well defined and
    // matches no case.
    switch (DisplayUnits(value)) {
    case DisplayUnits::Inches:
    case DisplayUnits::Millimeters:
        return DisplayUnits(value);
    }
    return std::nullopt;
}

std::int32_t UnitsToTwips(DisplayUnits units, float value)
{
    switch (units) {
    case DisplayUnits::Inches:
        return SaturatedTwips(InchesToTwips(double(value)));
    case DisplayUnits::Millimeters:
        // Adding 0.5 before the cut toward zero rounds positive lengths to the nearest twip: 10 mm
        // gives 566.93, then 567.43, so 567.
        return SaturatedTwips(InchesToTwips(double(value)) / kMmPerInch + 0.5);
    }
    return 0;
}

float TwipsToUnits(DisplayUnits units, std::int32_t twips)
{
    switch (units) {
    case DisplayUnits::Inches:
        return float(TwipsToInches(twips));
    case DisplayUnits::Millimeters:
        return float(TwipsToInches(twips) * kMmPerInch);
    }
    return 0.0f;
}

float PaperToUnits(DisplayUnits units, std::int16_t p)
{
    // An inch is 254 tenths of a millimetre, so 2100 gives about 8.27 inches or 210 mm.
    switch (units) {
    case DisplayUnits::Inches:
        return float(p / 254.0);
    case DisplayUnits::Millimeters:
        return float(p / 10.0);
    }
    return 0.0f;
}

float InchesToUnits(DisplayUnits units, double inches)
{
    return units == DisplayUnits::Millimeters ? float(inches * kMmPerInch) : float(inches);
}
