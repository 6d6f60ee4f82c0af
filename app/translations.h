#pragma once

#include <QStringList>

class QCoreApplication;

// The program's messages in the user's language, with Qt's own for its standard dialogs.
namespace Translations {

// Where the program's .qm files are looked for: beside an installed program
// (<prefix>/share/sequora/translations) and in the build tree.
QStringList defaultFolders();

// Installs the translators for the system locale's UI languages, the first language that has a
// translation of the program winning; returns that language ("" for English).
QString install(QCoreApplication *app, const QStringList &folders = defaultFolders());

} // namespace Translations
