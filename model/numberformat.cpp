#include "numberformat.h"

#include <algorithm>
#include <cstring>

namespace {

// Bijective base 26: 1 = A, 26 = Z, 27 = AA.
void appendLetters(std::string &out, quint64 n)
{
    // The largest 64-bit value needs 14 letters.
    char letters[16];
    int k = 0;
    while (n > 0) {
        // Makes the digits run from 0 to 25. 27 becomes 26, giving A and leaving 1, which gives
        // the second A.
        --n;
        letters[k++] = char('A' + n % 26);
        n /= 26;
    }
    while (k > 0)
        out.push_back(letters[--k]);
}

// As printf's "%0*lld" (zero-padded to `digits`; a negative width pads with spaces after it) or
// "%lld", without printf: its parsing of the format is most of a label's cost.
void appendDecimal(std::string &out, qint64 value, bool zeroPad, int digits)
{
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930"
        "31323334353637383940414243444546474849505152535455565758596061"
        "62636465666768697071727374757677787980818283848586878889909192"
        "93949596979899";
    // The whole number made here and appended at once: the widest is 255 blanks or zeros.
    // (The callers bound the width to 255; a wider one is cut to what the buffer holds.)
    char number[320];
    char *const end = number + sizeof number;
    const int width = zeroPad ? int(std::min<qint64>(qAbs(qint64(digits)), 280)) : 0;
    char *p = end;
    if (zeroPad && digits < 0)
        p -= width; // the blanks go after the digits: placed once the digits' length is known
    char *const digitsEnd = p;
    // Negated as unsigned: the most negative value has no positive counterpart.
    quint64 u = value < 0 ? 0 - quint64(value) : quint64(value);
    while (u >= 100) {
        const size_t pair = size_t(u % 100) * 2;
        u /= 100;
        *--p = kPairs[pair + 1];
        *--p = kPairs[pair];
    }
    if (u >= 10) {
        *--p = kPairs[u * 2 + 1];
        *--p = kPairs[u * 2];
    } else {
        *--p = char('0' + u);
    }
    const int length = int(digitsEnd - p) + (value < 0 ? 1 : 0);
    const int fill = width > length ? width - length : 0;
    if (zeroPad && digits > 0)
        for (int k = 0; k < fill; ++k)
            *--p = '0';
    if (value < 0)
        *--p = '-';
    if (zeroPad && digits < 0) {
        // Left-justified: the number, then its blanks, where the digits ended.
        std::memset(digitsEnd, ' ', size_t(fill));
        out.append(p, size_t(digitsEnd - p) + size_t(fill));
        return;
    }
    out.append(p, size_t(end - p));
}

} // namespace

char CheckCharacter(CheckDigit rule, quint64 value)
{
    switch (rule) {
    case CheckDigit::None:
        return 0;
    case CheckDigit::Mod7:
        return char('0' + value % 7);
    case CheckDigit::Mod9:
        return char('0' + value % 9);
    case CheckDigit::Luhn:
    case CheckDigit::Mod10_31:
    case CheckDigit::Mod11:
        break;
    }
    // The weights run from the rightmost digit, which sits next to the check character.
    quint64 sum = 0;
    quint64 v = value;
    int position = 0;
    // Runs at least once, so 0 counts as one digit.
    do {
        const quint64 d = v % 10;
        if (rule == CheckDigit::Luhn) {
            const quint64 doubled = position % 2 == 0 ? 2 * d : d;
            // Subtracting 9 adds the two digits of the product. For 18, 8 doubles to 16 and counts
            // 7; with the 1 the sum is 8 and the check 2.
            sum += doubled > 9 ? doubled - 9 : doubled;
        } else if (rule == CheckDigit::Mod10_31) {
            sum += position % 2 == 0 ? 3 * d : d;
        } else {
            sum += d * quint64(position + 2);
        }
        v /= 10;
        ++position;
    } while (v > 0);
    if (rule == CheckDigit::Mod11) {
        // The outer remainder turns 11 into 0. For 6 the sum is 12, which gives 10, written X.
        const quint64 c = (11 - sum % 11) % 11;
        return c == 10 ? 'X' : char('0' + c);
    }
    return char('0' + (10 - sum % 10) % 10);
}

void AppendNumber(std::string &out, qint64 value, Numerals numerals, bool zeroPad, int digits,
                  CheckDigit check)
{
    if (value < 0) {
        appendDecimal(out, value, zeroPad, digits);
        return;
    }
    switch (numerals) {
    case Numerals::Decimal:
        appendDecimal(out, value, zeroPad, digits);
        break;
    case Numerals::Letters:
        if (value == 0)
            out.push_back('0'); // no letter stands for zero
        else
            appendLetters(out, quint64(value));
        break;
    case Numerals::Series: {
        // Digits beyond 18 would overflow the block size; such a series is a decimal number.
        if (digits < 1 || digits > 18) {
            appendDecimal(out, value, zeroPad, digits);
            break;
        }
        quint64 block = 1;
        for (int i = 0; i < digits; ++i)
            block *= 10;
        // With 4 digits, 12345 is block 1, letter B, and the rest 2345: B2345.
        appendLetters(out, quint64(value) / block + 1);
        appendDecimal(out, qint64(quint64(value) % block), true, digits);
        break;
    }
    }
    // CheckDigit::None yields 0, which appends nothing.
    if (const char c = CheckCharacter(check, quint64(value)))
        out.push_back(c);
}
