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
    return {QDir::cleanPath(dir + QStringLiteral("/" SQ_DATA_FROM_BIN "/sequora/translations")),
            dir + QStringLiteral("/translations")};
}

bool localeTranslates(const QString &lcAll, const QString &lcMessages, const QString &lang)
{
    const QString &locale = !lcAll.isEmpty() ? lcAll : !lcMessages.isEmpty() ? lcMessages : lang;
    return !(locale.isEmpty() || locale == QLatin1String("C") ||
             locale.startsWith(QLatin1String("C.")) || locale == QLatin1String("POSIX"));
}

QString install(QCoreApplication *app, const QStringList &folders)
{
    if (!localeTranslates(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
                          qEnvironmentVariable("LANG")))
        return {};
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
    // Qt's own dialogs format sizes, dates and file types by the default locale: the language
    // shown, not another of the user's list (LANGUAGE=fr:de shows German), in the user's country
    // where it speaks that language.
    const QLocale shown(own->language());
    if (locale.language() != shown.language())
        QLocale::setDefault(shown);

    // Qt's standard dialogs (file chooser, print dialog, message box buttons) in the same
    // language; Qt's translations are a separate package and may be missing.
    auto *qt = new QTranslator(app);
    if (qt->load(shown, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app->installTranslator(qt);
    else
        delete qt;
    return own->language();
}

} // namespace Translations
