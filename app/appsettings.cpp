#include "appsettings.h"

#include "render/units.h"

#include <QSettings>

namespace AppSettings {

void read(QSettings &settings)
{
    settings.beginGroup(QStringLiteral("Settings"));
    SetDisplayUnits(settings.value(QStringLiteral("Units"), UNITS_INCHES).toUInt());
    g_nViewFlags = settings.value(QStringLiteral("View"), VIEW_DEFAULT).toUInt();
    settings.endGroup();
}

void write(QSettings &settings)
{
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("View"), g_nViewFlags);
    settings.setValue(QStringLiteral("Units"), g_nUnits);
    settings.endGroup();
}

} // namespace AppSettings
