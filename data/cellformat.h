#pragma once

#include <QString>

// A spreadsheet number as the spreadsheet shows it through its number format code: General,
// fixed decimals, thousands separators, scaling, percent, scientific, literal text and sections
// (positive;negative;zero), dates and times from a day serial in the 1900 system (with its
// 29 February 1900) or the 1904 one. Shown with the conventions of an English spreadsheet: a
// decimal point, a comma between thousands, English month and day names. Fractions are shown
// as General.
namespace CellFormat {

// The code of a built-in number format of .xlsx by its id; empty for General and unknown ids.
QString builtinCode(int id);
QString format(double value, const QString &code, bool date1904 = false);
QString general(double value);

} // namespace CellFormat
