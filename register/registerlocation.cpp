#include "registerlocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace {
const char kSettingKey[] = "register/location";
} // namespace

RegisterLocation RegisterLocation::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return defaultLocation();
    if (t.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return {None, QString()};
    if (t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
        return {Postgres, t};
    static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    static const QRegularExpression keywords(
        QStringLiteral("(^|\\s)(host|hostaddr|port|dbname|user|password|passfile|service|"
                       "sslmode|connect_timeout|options|application_name)\\s*="));
    if (otherScheme.match(t).hasMatch() || keywords.match(t).hasMatch())
        return {Invalid, t};
    // A file keeps its absolute path: the journal finds its register by it from any folder.
    return {Sqlite, QFileInfo(t).absoluteFilePath()};
}

RegisterLocation RegisterLocation::defaultLocation()
{
    return {Sqlite, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                        QStringLiteral("/register.sqlite")};
}

RegisterLocation RegisterLocation::resolve(const QString &commandLine, const QString &setting)
{
    if (!commandLine.trimmed().isEmpty())
        return parse(commandLine);
    const QString env = qEnvironmentVariable("SEQUORA_REGISTER");
    if (!env.trimmed().isEmpty())
        return parse(env);
    return parse(setting);
}

QString RegisterLocation::displayName() const
{
    switch (kind) {
    case None:
        return QStringLiteral("none");
    case Sqlite:
        return QDir::toNativeSeparators(target);
    case Invalid:
        return target.contains(QLatin1Char('='))
                   ? QCoreApplication::translate("NumberRegister", "a key=value connection string")
                   : target.section(QStringLiteral("://"), 0, 0) + QStringLiteral("://…");
    case Postgres:
        break;
    }
    // postgresql://user:secret@host/db?password=secret&host=/tmp: both forms of the password go,
    // read as libpq reads them: the user info runs to the first '@' before any '/' (a password
    // may hold '?' or '#'), query keys are %-decoded.
    QString shown = target;
    const qsizetype start = shown.indexOf(QStringLiteral("://")) + 3;
    qsizetype at = start;
    while (at < shown.size() && shown[at] != QLatin1Char('@') && shown[at] != QLatin1Char('/'))
        ++at;
    qsizetype rest = start;
    if (at < shown.size() && shown[at] == QLatin1Char('@')) {
        const qsizetype colon = shown.indexOf(QLatin1Char(':'), start);
        if (colon >= 0 && colon < at) {
            shown.remove(colon, at - colon);
            at = colon;
        }
        rest = at + 1;
    }
    const qsizetype query = shown.indexOf(QLatin1Char('?'), rest);
    if (query < 0)
        return shown;
    QStringList kept;
    for (const QString &p : shown.mid(query + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const QString key = QUrl::fromPercentEncoding(p.section(QLatin1Char('='), 0, 0).toUtf8());
        if (key.trimmed().compare(QLatin1String("password"), Qt::CaseInsensitive) != 0)
            kept << p;
    }
    shown.truncate(query);
    if (!kept.isEmpty())
        shown += QLatin1Char('?') + kept.join(QLatin1Char('&'));
    return shown;
}

QString RegisterLocation::problem() const
{
    if (kind != Invalid)
        return QString();
    return QCoreApplication::translate(
        "NumberRegister",
        "it is neither a file nor a PostgreSQL connection URI (postgresql://server/database); "
        "give a shared register as such a URI");
}

QString RegisterLocation::windowSetting()
{
    return QSettings().value(QLatin1String(kSettingKey)).toString();
}

void RegisterLocation::setWindowSetting(const QString &text)
{
    if (text.isEmpty())
        QSettings().remove(QLatin1String(kSettingKey));
    else
        QSettings().setValue(QLatin1String(kSettingKey), text);
}
