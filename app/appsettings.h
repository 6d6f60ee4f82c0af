#pragma once

#include "render/viewflags.h"

class QSettings;

// The program's settings ("Corvane" / "Sequora Pro"): QCoreApplication must carry those names.
namespace AppSettings {

// "Settings"/"Units" (a value other than inches or millimetres is ignored) and "Settings"/"View".
void read(QSettings &settings);
// "View" first, then "Units".
void write(QSettings &settings);

} // namespace AppSettings
