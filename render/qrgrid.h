#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// A QR code's modules as libzint makes them, one 64-bit word a row (bit x is column x, set where
// dark), for symbols of at most 64 modules a side (versions 1 to 11, hundreds of characters).
// libzint chooses the mask by building all eight masked symbols and scoring each module by
// module, most of a symbol's cost; here libzint encodes once with mask 0, and the other seven are
// that grid XOR a per-version difference, scored a row word at a time by the same rules.
class QrGrid
{
public:
    static constexpr int kMaxSize = 64;

    enum class Result
    {
        Made,
        TooLarge,
        Failed
    };

    // Encodes `data` (UTF-8) with the mask libzint would choose itself. TooLarge for a symbol of
    // more than kMaxSize modules a side (then libzint is left to choose); Failed with libzint's
    // reason in `error` when the data cannot be encoded.
    Result encode(const QByteArray &data, QString *error);

    // Why `data` cannot be encoded, or empty: libzint's encoding with a mask given, and no more.
    static QString encodingError(const QByteArray &data);

    int size() const { return m_size; }
    int mask() const { return m_mask; }
    std::uint64_t row(int y) const { return m_rows[size_t(y)]; }
    bool dark(int y, int x) const { return (m_rows[size_t(y)] >> x) & 1; }

    // The penalty of ISO/IEC 18004's rules N1 to N4 for a masked symbol, as libzint scores it.
    static int penalty(const std::uint64_t *rows, int size);

private:
    int m_size = 0;
    int m_mask = -1;
    std::array<std::uint64_t, kMaxSize> m_rows{};
};
