#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How PDF spells numbers and strings, appended to a byte buffer without temporaries: the one
// place in the program that knows it. Real numbers are kept and written as fixed-point numbers
// of four decimals (a 1/10,000 point is far below any printer's dot), so that equal numbers stay
// equal when written and positions can be compared and subtracted exactly.
namespace PdfSyntax {

// "00" to "99" one after the other: numbers are written two digits at a time.
inline constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324"
                                      "25262728293031323334353637383940414243444546474849"
                                      "50515253545556575859606162636465666768697071727374"
                                      "75767778798081828384858687888990919293949596979899";

using Fixed = std::int64_t; // a number in units of 1/10,000

constexpr Fixed kOne = 10000;

// Rounds to four decimals; a value that is not finite is 0, one beyond ±10^12 is clamped there
// (no reader takes larger numbers, and this is no place to fail).
Fixed toFixed(double v);
inline double toDouble(Fixed v)
{
    return double(v) / double(kOne);
}

void appendInteger(std::string &out, std::int64_t v);
// The shortest spelling of a fixed-point number: "12", "-0.5", "0.0001".
void appendFixed(std::string &out, Fixed v);
inline void appendNumber(std::string &out, double v)
{
    appendFixed(out, toFixed(v));
}
// A literal string of bytes, escaped where a reader would read them otherwise.
void appendLiteral(std::string &out, std::string_view bytes);
// A name of any bytes (UTF-8 for a user's text): "/" and the bytes, those a reader would take
// for a delimiter, white space or no character spelled #xx. A zero byte, which no name can
// hold, is left out.
void appendName(std::string &out, std::string_view bytes);

} // namespace PdfSyntax
