#pragma once

#include <cstdint>
#include <limits>

// Twip geometry: 1440 twips an inch, x to the right, y upwards from the page's top edge.
// Rectangles keep the Win32 meaning (left, top, right, bottom; right and bottom exclusive),
// which QRect's inclusive right()/bottom() would not.

struct TwipPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TwipPoint &, const TwipPoint &) = default;
};

struct TwipSize
{
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const TwipSize &, const TwipSize &) = default;
};

struct TwipRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return top - bottom; } // y up: top >= bottom
    bool isEmpty() const { return right <= left || top <= bottom; }
    friend bool operator==(const TwipRect &, const TwipRect &) = default;
};

constexpr int TWIPS_PER_INCH = 1440;

// Twips from a computed value: toward zero, saturating at the 32-bit range instead of
// overflowing (extreme values only come from damaged files).
constexpr std::int32_t SaturatedTwips(double v)
{
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (!(v > lo)) // NaN too
        return std::numeric_limits<std::int32_t>::min();
    if (v >= hi)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

constexpr std::int32_t SaturatedTwips(std::int64_t v)
{
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}
