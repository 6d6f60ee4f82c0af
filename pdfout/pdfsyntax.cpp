#include "pdfsyntax.h"

#include <cmath>

namespace PdfSyntax {

Fixed toFixed(double v)
{
    constexpr double kMost = 1e12;
    if (!std::isfinite(v))
        return 0;
    v = v > kMost ? kMost : v < -kMost ? -kMost : v;
    return Fixed(std::llround(v * double(kOne)));
}

void appendInteger(std::string &out, std::int64_t v)
{
        "93949596979899";
    char digits[24];
    char *end = digits + sizeof digits, *p = end;
    // Negated as unsigned: the most negative value has no positive counterpart.
    std::uint64_t u = v < 0 ? 0 - std::uint64_t(v) : std::uint64_t(v);
    // Two digits a division: every page's object numbers and offsets go through here.
    while (u >= 100) {
        const size_t pair = size_t(u % 100) * 2;
        u /= 100;
        *--p = kDigitPairs[pair + 1];
        *--p = kDigitPairs[pair];
    }
    if (u >= 10) {
        *--p = kDigitPairs[u * 2 + 1];
        *--p = kDigitPairs[u * 2];
    } else {
        *--p = char('0' + u);
    }
    if (v < 0)
        *--p = '-';
    out.append(p, size_t(end - p));
}

void appendFixed(std::string &out, Fixed v)
{
    const std::uint64_t u = v < 0 ? 0 - std::uint64_t(v) : std::uint64_t(v);
    std::uint64_t fraction = u % kOne;
    if (v < 0)
        out += '-';
    appendInteger(out, std::int64_t(u / kOne));
    if (!fraction)
        return;
    char digits[5] = {'.'};
    int n = 4;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --n;
    }
    for (int i = n; i > 0; --i) {
        digits[i] = char('0' + fraction % 10);
        fraction /= 10;
    }
    out.append(digits, size_t(n + 1));
}

void appendLiteral(std::string &out, std::string_view bytes)
{
    out += '(';
    for (const char c : bytes) {
        switch (c) {
        case '(':
        case ')':
        case '\\':
            out += '\\';
            out += c;
            break;
        // A reader takes any end of line in a string for a line feed: CR would come back as LF.
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    out += ')';
}

void appendName(std::string &out, std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    static constexpr std::string_view kDelimiters = "()<>[]{}/%#";
    out += '/';
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0)
            continue; // no name holds it, not even as #00
        if (u > 0x20 && u < 0x7F && kDelimiters.find(c) == std::string_view::npos) {
            out += c;
        } else {
            out += '#';
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
}

} // namespace PdfSyntax
