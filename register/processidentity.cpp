#include "processidentity.h"

#include <QFile>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

namespace {

QString readFirstLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readLine()).trimmed();
}

// Field 22 of /proc/PID/stat; the command name before it (field 2) may hold spaces and
// parentheses, so the fields are counted after its last ')'.
QString startTimeOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return QString();
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // fields[0] is field 3, the state: a zombie has died already.
    if (!fields.isEmpty() && fields[0] == "Z")
        return QString();
    return fields.size() > 19 ? QString::fromLatin1(fields[19]) : QString();
}

} // namespace

const ProcessIdentity &ProcessIdentity::current()
{
    static const ProcessIdentity identity = [] {
        ProcessIdentity p;
        p.workstation = QSysInfo::machineHostName();
        if (const passwd *pw = getpwuid(geteuid()))
            p.user = QString::fromLocal8Bit(pw->pw_name);
        else
            p.user = QString::number(geteuid());
        p.pid = getpid();
        p.startTime = startTimeOf(p.pid);
        p.bootId = readFirstLine(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return p;
    }();
    return identity;
}

bool ProcessIdentity::alive(const QString &workstation, qint64 pid, const QString &startTime,
                            const QString &bootId)
{
    const ProcessIdentity &me = current();
    if (workstation != me.workstation)
        return true;
    if (bootId != me.bootId)
        return false;
    if (pid == me.pid && startTime == me.startTime)
        return true;
    const QString now = startTimeOf(pid);
    return !now.isEmpty() && now == startTime;
}
