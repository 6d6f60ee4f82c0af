/*
 * Stores a new value before announcing it, and stays silent when nothing changed, so slots read
 * current settings.
 */
#include "displaysettings.h"

#include <utility>

void DisplaySettings::setUnits(DisplayUnits units)
{
    if (units == m_units)
        return;
    m_units = units;
    emit unitsChanged(units);
}

void DisplaySettings::setViewFlags(std::uint32_t flags)
{
    const std::uint32_t changed = std::exchange(m_viewFlags, flags) ^ flags;
    if (changed)
        emit viewFlagsChanged(changed);
}
