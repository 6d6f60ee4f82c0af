#pragma once

#include <QtGlobal>

// What the user may set, in one place: the settings panel checks typed values against it, the
// ticket layout plans within it, and the command line and the file reader judge a template by it.
// A file may hold values beyond (older or damaged files); they are kept as stored.
struct Bound
{
    qint64 lowest;
    qint64 highest;
    constexpr bool holds(qint64 v) const { return v >= lowest && v <= highest; }
};

namespace Bounds {
inline constexpr Bound startNumber{0, 9999998};
inline constexpr Bound totalPages{1, 9999999};
inline constexpr Bound step{0, 9999998};
inline constexpr Bound copies{0, 9999998};
inline constexpr Bound skip{0, 9999998};
inline constexpr Bound seed{0, 9999999};
inline constexpr Bound digits{1, 7};
inline constexpr Bound rotation{0, 359};
// A symbol's bar height or side, in twips: up to 22 inches (0 takes the default).
inline constexpr Bound symbolSize{0, 31680};
// A head's position: from the page's left or top edge, in twips, up to the page's size less
// the head's own (checked against the page where it is set).
inline constexpr Bound position{0, 0x7FFFFFFF};
} // namespace Bounds
