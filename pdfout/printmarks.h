#pragma once

#include <QSizeF>
#include <string>

// Crop and registration marks around a trimmed page, for the press and the guillotine.
namespace PrintMarks {

// The room the marks take beyond the bleed on every side (10 mm), in points.
constexpr double kRoom = 10 * 72 / 25.4;

// The content of a form that draws the marks of a page whose trim box is (0, 0) to `trim`
// (points) with `bleed` points of bleed around it, in the colour space /CS0: crop marks along the
// trim lines at each corner and a target at the middle of each side, all outside the bleed, in
// 0.25 pt lines. The marks must print on every plate: /CS0 is the registration colour.
std::string content(QSizeF trim, double bleed);

// The colour space of the registration colour: every ink at its full strength, CMYK where the
// press has no plate of its own for it.
constexpr const char *kRegistration =
    "[/Separation /All /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
    "/C1 [1 1 1 1] /N 1 >>]";

} // namespace PrintMarks
