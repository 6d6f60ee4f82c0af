/*
 * Copies units and view flags between QSettings and DisplaySettings; each call closes the group it
 * opens, so the caller's current group is unchanged afterwards.
 */
#include "appsettings.h"

#include "render/displaysettings.h"

#include <QSettings>

namespace AppSettings {

void read(QSettings &settings, DisplaySettings &display)
{
    settings.beginGroup(QStringLiteral("Settings"));
    const QVariant stored =
        settings.value(QStringLiteral("Units"), std::uint32_t(DisplayUnits::Inches));
    // A missing key sets inches, while an unknown number leaves display's units as they were.
    if (const auto units = DisplayUnitsFromValue(stored.toUInt()))
        display.setUnits(*units);
    display.setViewFlags(settings.value(QStringLiteral("View"), VIEW_DEFAULT).toUInt());
    settings.endGroup();
}

void write(QSettings &settings, const DisplaySettings &display)
{
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("View"), display.viewFlags());
    settings.setValue(QStringLiteral("Units"), std::uint32_t(display.units()));
    settings.endGroup();
}

} // namespace AppSettings
