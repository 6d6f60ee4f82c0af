#pragma once

#include <QString>

// Who writes a record: the workstation, the user, and the process, told apart from a later
// process that got the same pid (its start time) and from the same pid after a reboot (the boot
// id), so that a reservation whose process died can be told from one still printing.
struct ProcessIdentity
{
    QString workstation; // the host name
    QString user;        // the login name
    qint64 pid = 0;
    QString startTime; // in clock ticks after boot, from /proc/PID/stat
    QString bootId;

    static const ProcessIdentity &current();
    // Whether the process a record names still runs. Only known on this workstation: for one on
    // another workstation the answer is true (its process may well be printing).
    static bool alive(const QString &workstation, qint64 pid, const QString &startTime,
                      const QString &bootId);
};
