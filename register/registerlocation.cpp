#include "registerlocation.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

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
    case Postgres:
        break;
    }
    // postgresql://user:secret@host/db?password=secret&host=/tmp: both forms of the password go.
    QString shown = target;
    static const QRegularExpression userInfo(
        QStringLiteral("^(postgres(?:ql)?://[^:@/?#]*):[^@/?#]*@"),
        QRegularExpression::CaseInsensitiveOption);
    shown.replace(userInfo, QStringLiteral("\\1@"));
    static const QRegularExpression query(QStringLiteral("([?&])password=[^&#]*&?"),
                                          QRegularExpression::CaseInsensitiveOption);
    shown.replace(query, QStringLiteral("\\1"));
    if (shown.endsWith(QLatin1Char('?')) || shown.endsWith(QLatin1Char('&')))
        shown.chop(1);
    return shown;
}
