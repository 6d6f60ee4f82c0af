#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translations {

QStringList defaultFolders()
{
    const QString dir = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(dir + QStringLiteral("/../share/sequora/translations")),
            dir + QStringLiteral("/translations")};
}

QString install(QCoreApplication *app, const QStringList &folders)
{
    const QLocale locale = QLocale::system();
    auto *own = new QTranslator(app);
    bool found = false;
    for (const QString &folder : folders) {
        // Tries "sequora_de_DE", "sequora_de", ... for each of the user's languages in turn.
        if (own->load(locale, QStringLiteral("sequora"), QStringLiteral("_"), folder)) {
            found = true;
            break;
        }
    }
    if (!found) {
        delete own;
        return {};
    }
    app->installTranslator(own);

    // Qt's standard dialogs (file chooser, print dialog, message box buttons) in the same
    // language; Qt's translations are a separate package and may be missing.
    auto *qt = new QTranslator(app);
    if (qt->load(QLocale(own->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app->installTranslator(qt);
    else
        delete qt;
    return own->language();
}

} // namespace Translations
