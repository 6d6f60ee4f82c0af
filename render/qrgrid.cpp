#include "qrgrid.h"

#include <zint.h>

#include <bit>
#include <cmath>
#include <memory>
#include <mutex>

namespace {

using Rows = std::array<std::uint64_t, QrGrid::kMaxSize>;

constexpr int kMaxVersion = 11; // 17 + 4 × 11 = 61 modules; version 12 has 65

struct SymbolDeleter
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// libzint takes a mask as (mask + 1) << 8 in option_3; 0 lets it choose.
int maskOption(int mask)
{
    return (mask + 1) << 8;
}

std::uint64_t readRow(const zint_symbol &s, int y)
{
    std::uint64_t word = 0;
    for (int b = 0; b < (s.width + 7) / 8; ++b)
        word |= std::uint64_t(s.encoded_data[y][b]) << (8 * b);
    return word;
}

// What turns a version's symbol with mask 0 into the same symbol with mask m: the two masks'
// difference over the data modules and the format information's (the version information does
// not depend on the mask). Taken from libzint itself, so that its layout is the contract.
struct MaskDifferences
{
    std::array<Rows, 8> rows{};
    bool made = false;
};

const MaskDifferences &differences(int version)
{
    static std::array<MaskDifferences, kMaxVersion + 1> table;
    static std::array<std::once_flag, kMaxVersion + 1> once;
    std::call_once(once[size_t(version)], [version] {
        MaskDifferences &d = table[size_t(version)];
        std::array<Rows, 8> grids{};
        for (int mask = 0; mask < 8; ++mask) {
            Symbol s(ZBarcode_Create());
            if (!s)
                return;
            s->symbology = BARCODE_QRCODE;
            s->option_2 = version;
            s->option_3 = maskOption(mask);
            static const unsigned char one[] = "1";
            if (ZBarcode_Encode(s.get(), one, 1) >= ZINT_ERROR || s->width != 17 + 4 * version)
                return;
            for (int y = 0; y < s->rows; ++y)
                grids[size_t(mask)][size_t(y)] = readRow(*s, y);
        }
        for (int mask = 0; mask < 8; ++mask)
            for (size_t y = 0; y < Rows().size(); ++y)
                d.rows[size_t(mask)][y] = grids[size_t(mask)][y] ^ grids[0][y];
        d.made = true;
    });
    return table[size_t(version)];
}

// Shifts that bring light modules in from beyond the symbol's edge, as libzint counts them for
// the finder-like patterns.
std::uint64_t upLight(std::uint64_t w, int k)
{
    return (w << k) | ((std::uint64_t(1) << k) - 1);
}

std::uint64_t downLight(std::uint64_t w, int k)
{
    return (w >> k) | (~std::uint64_t(0) << (64 - k));
}

// Rule N1 for runs along a row: a run of n ≥ 5 costs n − 2, that is one for each of its n − 4
// windows of five and two for its start.
int rowRuns(std::uint64_t w)
{
    const std::uint64_t five = w & (w >> 1) & (w >> 2) & (w >> 3) & (w >> 4);
    return std::popcount(five) + 2 * std::popcount(five & ~(five << 1));
}

// Rule N3 along a row: 1:1:3:1:1 with four light modules before or after it.
int rowFinders(std::uint64_t d, std::uint64_t l, std::uint64_t lOut)
{
    const std::uint64_t p = d & (l >> 1) & (d >> 2) & (d >> 3) & (d >> 4) & (l >> 5) & (d >> 6);
    if (!p)
        return 0;
    const std::uint64_t before = upLight(l, 1) & upLight(l, 2) & upLight(l, 3) & upLight(l, 4);
    const std::uint64_t after =
        downLight(lOut, 7) & downLight(lOut, 8) & downLight(lOut, 9) & downLight(lOut, 10);
    return std::popcount(p & (before | after));
}

} // namespace

// Where the processor counts bits in one instruction, the scoring takes it (a third faster).
// Not under ThreadSanitizer: the clones' resolver runs, instrumented, while the program is loaded,
// before the sanitizer's runtime is up, and every program linking this crashed at its start.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("popcnt", "default")))
#endif
int QrGrid::penalty(const std::uint64_t *d, int size)
{
    const std::uint64_t full = size >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << size) - 1;
    std::uint64_t l[kMaxSize];
    for (int y = 0; y < size; ++y)
        l[y] = ~d[y] & full;
    // Rows beyond the symbol are light, for the finder-like patterns across rows.
    const auto light = [&](int y) { return y < 0 || y >= size ? full : l[y]; };

    int runs = 0, blocks = 0, finders = 0, darkModules = 0;
    for (int y = 0; y < size; ++y) {
        runs += rowRuns(d[y]) + rowRuns(l[y]);
        finders += rowFinders(d[y], l[y], l[y] | ~full);
        darkModules += std::popcount(d[y]);
        if (y + 1 < size) {
            const std::uint64_t sameDown = ~(d[y] ^ d[y + 1]);
            const std::uint64_t sameRight = ~(d[y] ^ (d[y] >> 1));
            blocks += std::popcount(sameDown & (sameDown >> 1) & sameRight & (full >> 1));
        }
    }
    // Across rows, a column of the word each: the same rules, row words ANDed.
    std::uint64_t darkBefore = 0, lightBefore = 0;
    for (int y = 0; y + 5 <= size; ++y) {
        const std::uint64_t dark = d[y] & d[y + 1] & d[y + 2] & d[y + 3] & d[y + 4];
        const std::uint64_t lite = l[y] & l[y + 1] & l[y + 2] & l[y + 3] & l[y + 4];
        runs += std::popcount(dark) + 2 * std::popcount(dark & ~darkBefore);
        runs += std::popcount(lite) + 2 * std::popcount(lite & ~lightBefore);
        darkBefore = dark;
        lightBefore = lite;
    }
    for (int y = 0; y + 7 <= size; ++y) {
        const std::uint64_t p =
            d[y] & l[y + 1] & d[y + 2] & d[y + 3] & d[y + 4] & l[y + 5] & d[y + 6];
        if (!p)
            continue;
        const std::uint64_t before = light(y - 1) & light(y - 2) & light(y - 3) & light(y - 4);
        const std::uint64_t after = light(y + 7) & light(y + 8) & light(y + 9) & light(y + 10);
        finders += std::popcount(p & (before | after));
    }
    // Rule N4 in libzint's own arithmetic, so that a tie breaks as it does.
    const double percentage = (100.0 * darkModules) / (size * size);
    const int deviation = int(std::fabs(percentage - 50.0) / 5.0);
    return runs + 3 * blocks + 40 * finders + 10 * deviation;
}

namespace {

// One symbol a thread, cleared for each use: making one clears 30 KB afresh. Null when memory
// ran out, with the reason in `error`.
zint_symbol *encodeWithMask0(const QByteArray &data, QString *error)
{
    thread_local Symbol reused;
    if (!reused)
        reused.reset(ZBarcode_Create());
    zint_symbol *s = reused.get();
    if (!s) {
        *error = QStringLiteral("out of memory");
        return nullptr;
    }
    ZBarcode_Clear(s);
    // Encoding data beyond Latin-1 sets the symbol's ECI, and the clear keeps it: the next data
    // would go in that character set (Latin-1 letters refused under ECI 9), not as libzint
    // chooses for it.
    s->eci = 0;
    s->height = 0;
    s->symbology = BARCODE_QRCODE;
    s->input_mode = UNICODE_MODE;
    s->option_3 = maskOption(0);
    if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(data.constData()),
                        int(data.size())) >= ZINT_ERROR) {
        *error = QString::fromUtf8(s->errtxt);
        return nullptr;
    }
    return s;
}

} // namespace

QString QrGrid::encodingError(const QByteArray &data)
{
    QString error;
    encodeWithMask0(data, &error);
    return error;
}

QrGrid::Result QrGrid::encode(const QByteArray &data, QString *error)
{
    const zint_symbol *s = encodeWithMask0(data, error);
    if (!s)
        return Result::Failed;
    const int version = (s->width - 17) / 4;
    if (s->width > kMaxSize || version > kMaxVersion || s->rows != s->width)
        return Result::TooLarge;
    const MaskDifferences &diff = differences(version);
    if (!diff.made)
        return Result::TooLarge;
    m_size = s->width;
    Rows base{}, masked{};
    for (int y = 0; y < m_size; ++y)
        base[size_t(y)] = readRow(*s, y);
    // The lowest penalty wins; of equal ones, the lowest mask, as libzint takes them.
    int best = -1, bestPenalty = 0;
    for (int mask = 0; mask < 8; ++mask) {
        for (int y = 0; y < m_size; ++y)
            masked[size_t(y)] = base[size_t(y)] ^ diff.rows[size_t(mask)][size_t(y)];
        const int p = penalty(masked.data(), m_size);
        if (best < 0 || p < bestPenalty) {
            best = mask;
            bestPenalty = p;
            m_rows = masked;
        }
    }
    m_mask = best;
    return Result::Made;
}
