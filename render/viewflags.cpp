/*
 * Starts with all three view options on: 4 + 8 + 16.
 */
#include "viewflags.h"

std::uint32_t g_nViewFlags = VIEW_DEFAULT;
