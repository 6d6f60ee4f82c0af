#include "logfont.h"

#include <algorithm>

LOGFONT TwipLogFont(const LOGFONT &lf, int rotation)
{
    // 2^20 twips is a letter over 18 metres high; beyond that font engines give up.
    constexpr std::int64_t kMaxHeight = 1 << 20;
    LOGFONT t = lf;
    t.lfHeight = std::int32_t(std::clamp<std::int64_t>(std::int64_t(lf.lfHeight) * 20, -kMaxHeight, kMaxHeight));
    t.lfEscapement = t.lfOrientation = -10 * rotation;
    return t;
}
