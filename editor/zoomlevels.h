/*
 * Lists the zoom percentages on offer and computes the neighbouring one for stepping. The two
 * functions move by ZOOM_STEP and do not consult the table, so zooming in from 200 reaches 225,
 * which g_zoomLevels does not hold.
 */
#pragma once

#include <algorithm>
#include <array>

// The zoom levels the zoom box offers, 25 to 400 percent, with their labels.
struct ZoomLevel
{
    unsigned level;
    const char *label;
};

inline constexpr std::array<ZoomLevel, 10> g_zoomLevels{{{25, " 25%"},
                                                         {50, " 50%"},
                                                         {75, " 75%"},
                                                         {100, "100%"},
                                                         {125, "125%"},
                                                         {150, "150%"},
                                                         {175, "175%"},
                                                         {200, "200%"},
                                                         {300, "300%"},
                                                         {400, "400%"}}};

constexpr unsigned ZOOM_MIN = 25;
constexpr unsigned ZOOM_MAX = 400;
constexpr unsigned ZOOM_STEP = 25;
constexpr unsigned ZOOM_DEFAULT = 100;

// The next level above or below (multiples of 25 within the bounds).
constexpr unsigned ZoomInFrom(unsigned m)
{
    // Off-grid values snap to the next multiple: 110 gives 125, and 125 gives 150.
    return m >= ZOOM_MAX ? m : std::min(m - m % ZOOM_STEP + ZOOM_STEP, ZOOM_MAX);
}
constexpr unsigned ZoomOutFrom(unsigned m)
{
    if (m <= ZOOM_MIN)
        return m;
    // An off-grid value drops to the multiple below it, 110 to 100; an exact one loses a full
    // step, 100 to 75.
    return std::max(m % ZOOM_STEP ? m - m % ZOOM_STEP : m - ZOOM_STEP, ZOOM_MIN);
}
