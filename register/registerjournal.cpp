#include "registerjournal.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The register's name without its password: a password changed since is the same register.
QString key(const RegisterLocation &location)
{
    const QByteArray id =
        QByteArray::number(int(location.kind)) + ':' + location.displayName().toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex().left(24));
}

bool syncedWrite(const QString &path, const QByteArray &data)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += n;
    }
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

namespace RegisterJournal {

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/register-journal");
}

bool write(const RegisterLocation &location, JournalEntry e, QString *error)
{
    const QString dir = folder();
    QDir().mkpath(dir);
    const QString base = QStringLiteral("%1-%2-%3")
                             .arg(key(location))
                             .arg(QDateTime::currentMSecsSinceEpoch(), 16, 10, QLatin1Char('0'))
                             .arg(e.job);
    const QJsonObject o{{QStringLiteral("register"), location.displayName()},
                        {QStringLiteral("job"), QString::number(e.job)},
                        {QStringLiteral("issued"), e.issued},
                        {QStringLiteral("sheets"), e.sheets},
                        {QStringLiteral("destination"), e.destination},
                        {QStringLiteral("time"), e.time},
                        {QStringLiteral("workstation"), e.workstation},
                        {QStringLiteral("user"), e.user},
                        {QStringLiteral("pid"), QString::number(e.pid)},
                        {QStringLiteral("startTime"), e.startTime},
                        {QStringLiteral("bootId"), e.bootId},
                        {QStringLiteral("registerId"), e.registerId},
                        {QStringLiteral("seriesId"), e.seriesId},
                        {QStringLiteral("reserveHash"), e.reserveHash}};
    const QByteArray data = QJsonDocument(o).toJson();
    // Written aside and renamed: a half-written entry is never read as a whole one.
    const QString temporary = dir + QLatin1Char('/') + base + QStringLiteral(".tmp");
    const QString final = dir + QLatin1Char('/') + base + QStringLiteral(".json");
    if (!syncedWrite(temporary, data) ||
        ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(final).constData()) !=
            0 ||
        !syncFolder(dir)) {
        if (error)
            *error = QString::fromLocal8Bit(strerror(errno));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

QList<JournalEntry> entries(const RegisterLocation &location)
{
    QList<JournalEntry> out;
    const QDir dir(folder());
    QStringList names =
        dir.entryList({key(location) + QStringLiteral("-*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : std::as_const(names)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        JournalEntry e;
        e.file = f.fileName();
        e.job = o.value(QStringLiteral("job")).toString().toLongLong();
        e.issued = o.value(QStringLiteral("issued")).toString();
        e.sheets = o.value(QStringLiteral("sheets")).toString();
        e.destination = o.value(QStringLiteral("destination")).toString();
        e.time = o.value(QStringLiteral("time")).toString();
        e.workstation = o.value(QStringLiteral("workstation")).toString();
        e.user = o.value(QStringLiteral("user")).toString();
        e.pid = o.value(QStringLiteral("pid")).toString().toLongLong();
        e.startTime = o.value(QStringLiteral("startTime")).toString();
        e.bootId = o.value(QStringLiteral("bootId")).toString();
        e.registerId = o.value(QStringLiteral("registerId")).toString();
        e.seriesId = o.value(QStringLiteral("seriesId")).toString();
        e.reserveHash = o.value(QStringLiteral("reserveHash")).toString();
        // An entry that cannot be read stays where it is, for a person to look at.
        if (e.job > 0)
            out.append(e);
    }
    return out;
}

bool remove(const JournalEntry &entry)
{
    return QFile::remove(entry.file);
}

} // namespace RegisterJournal
