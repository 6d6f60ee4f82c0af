#pragma once

#include <cstdint>

// View option bits kept in the settings (DisplaySettings holds them).
constexpr std::uint32_t VIEW_SETTINGS_PANEL = 4;
constexpr std::uint32_t VIEW_HEAD_CAPTIONS = 8;
constexpr std::uint32_t VIEW_FIELD_HELP = 16;
constexpr std::uint32_t VIEW_DEFAULT = 28;
