#pragma once

class DisplaySettings;
class QSettings;

// The program's settings ("Corvane" / "Sequora Pro"): QCoreApplication must carry those names.
namespace AppSettings {

// "Settings"/"Units" (a value other than inches or millimetres is ignored) and "Settings"/"View".
void read(QSettings &settings, DisplaySettings &display);
// "View" first, then "Units".
void write(QSettings &settings, const DisplaySettings &display);

} // namespace AppSettings
