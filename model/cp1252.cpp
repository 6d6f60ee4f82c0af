/*
 * Converts text between Windows-1252 bytes and Unicode, one byte to one UTF-16 code unit. Both
 * directions share the table for 0x80 to 0x9F, and bytes outside that range equal their code
 * points. The UTF-8 path uses a second table, derived once from the first, so appending long text
 * needs only a lookup per byte.
 */
#include "cp1252.h"

#include <array>

namespace {

// 0x80..0x9F; the five bytes Windows leaves undefined map to the C1 controls of the same value,
// so every byte survives a round trip.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t toUnit(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
}

// Returns -1 when the code unit has no Windows-1252 byte.
int toByte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // Euro, 0x20AC, is found at index 0 and gives 0x80. U+0080 itself is not in the table, so it
    // has no byte and yields -1.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

// The UTF-8 form of each of the 256 bytes. Three bytes suffice because toUnit stays below 0x10000:
// 0x80 becomes 0x20AC, stored as E2 82 AC with length 3.
struct Utf8Table
{
    std::array<std::array<char, 4>, 256> bytes{};
    std::array<unsigned char, 256> length{};
    Utf8Table()
    {
        for (int b = 0; b < 256; ++b) {
            const char32_t u = toUnit(static_cast<unsigned char>(b));
            auto &o = bytes[b];
            if (u < 0x80) {
                o[0] = char(u);
                length[b] = 1;
            } else if (u < 0x800) {
                o[0] = char(0xC0 | (u >> 6));
                o[1] = char(0x80 | (u & 0x3F));
                length[b] = 2;
            } else {
                o[0] = char(0xE0 | (u >> 12));
                o[1] = char(0x80 | ((u >> 6) & 0x3F));
                o[2] = char(0x80 | (u & 0x3F));
                length[b] = 3;
            }
        }
    }
};

const Utf8Table &utf8Table()
{
    // Built on the first call; C++ guarantees one initialisation even with concurrent callers.
    static const Utf8Table table;
    return table;
}

} // namespace

namespace Cp1252 {

QString toUnicode(const QByteArray &bytes)
{
    // The string starts uninitialised, so the loop must write each of its units.
    QString s(bytes.size(), Qt::Uninitialized);
    QChar *out = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(toUnit(static_cast<unsigned char>(bytes[i])));
    return s;
}

void appendUtf8(std::string &out, const char *bytes, std::size_t n)
{
    const Utf8Table &t = utf8Table();
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80)
            out.push_back(char(b));
        else
            out.append(t.bytes[b].data(), t.length[b]);
    }
}

QByteArray fromUnicode(const QString &text, bool *ok)
{
    QByteArray out;
    out.reserve(text.size());
    bool all = true;
    // This walks code units, so a character outside the basic plane is a surrogate pair and
    // becomes two question marks.
    for (QChar c : text) {
        const int b = toByte(c.unicode());
        if (b < 0) {
            all = false;
            out.append('?');
        } else {
            out.append(char(b));
        }
    }
    if (ok)
        *ok = all;
    return out;
}

bool canEncode(const QString &text)
{
    bool ok = false;
    fromUnicode(text, &ok);
    return ok;
}

QByteArray fromUtf16Le(const QByteArray &utf16)
{
    // Halving drops an odd last byte: 5 bytes give 2 units. Units without a Windows-1252 byte
    // become '?' with no report to the caller.
    QString s(utf16.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = QChar(char16_t(static_cast<unsigned char>(utf16[2 * i]) |
                              (static_cast<unsigned char>(utf16[2 * i + 1]) << 8)));
    return fromUnicode(s);
}

} // namespace Cp1252
