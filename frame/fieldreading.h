#pragma once

#include <QString>
#include <optional>

// How the panel reads what was typed into its fields.

// An unsigned decimal number: leading blanks skipped, then only digits, at least one, within
// 32 bits. Anything else is no number.
std::optional<quint32> ReadUnsigned(const QString &text);

// A decimal number read as far as it goes ("0.7in" is 0.7, a text without a leading number 0):
// blanks, a sign, digits with a decimal point, an exponent. The decimal point is always '.'.
double ReadLenientDouble(const QString &text);

// A whole number read as far as it goes ("180°" is 180, no leading number 0), saturating.
qint64 ReadLenientInteger(const QString &text);
