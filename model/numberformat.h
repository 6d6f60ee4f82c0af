#pragma once

#include <QtGlobal>
#include <string>

// How a head writes its number: the numerals, the zero padding and a check character.

// A check character appended to the number, computed from its decimal digits.
enum class CheckDigit
{
    None,
    Luhn,     // the payment-card rule
    Mod10_31, // EAN/UPC: weights 3 and 1 from the right
    Mod11,    // weights 2, 3, 4 … from the right, as ISBN-10; 10 is written X
    Mod7,     // the number's remainder by 7
    Mod9      // the number's remainder by 9
};

enum class Numerals
{
    Decimal,
    Letters, // 1 = A … 26 = Z, 27 = AA: no digits
    Series // the padded number after a letter that advances every 10^digits: A0001 … A9999, B0000
};

// The check character of a non-negative number.
char CheckCharacter(CheckDigit rule, quint64 value);

// Appends the number as a head shows it. Numbers below zero (a descending run past 0) and numbers
// of the letter forms whose letters would not fit are written as plain decimals without a check.
void AppendNumber(std::string &out, qint64 value, Numerals numerals, bool zeroPad, int digits,
                  CheckDigit check);
