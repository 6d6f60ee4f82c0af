#pragma once

#include <QStringList>

class QCoreApplication;

// The program's messages in the user's language, with Qt's own for its standard dialogs.
namespace Translations {

// Where the program's .qm files are looked for: beside an installed program
// (<prefix>/share/sequora/translations) and in the build tree.
QStringList defaultFolders();

// Whether the environment asks for messages in a language at all: as gettext has it, the first
// of LC_ALL, LC_MESSAGES and LANG that is set decides, and C or POSIX there means the program's
// own English whatever LANGUAGE says (scripts set LC_ALL=C for messages they can read).
bool localeTranslates(const QString &lcAll, const QString &lcMessages, const QString &lang);

// Installs the translators for the system locale's UI languages (LANGUAGE first), the first
// language that has a translation of the program winning; returns that language ("" for English).
QString install(QCoreApplication *app, const QStringList &folders = defaultFolders());

} // namespace Translations
