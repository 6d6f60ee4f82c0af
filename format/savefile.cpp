/*
 * Commits a save file after flushing it, and finds the error text for a failed write from Qt or
 * errno.
 */
#include "savefile.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>

QString WriteErrorString(const QFileDevice &file)
{
    // Read first, before the Qt calls below can change errno.
    const int cause = errno;
    static const QString unknown = QFile().errorString();
    const QString qt = file.errorString();
    return qt != unknown || cause == 0 ? qt : qt_error_string(cause);
}

bool CommitSaveFile(QSaveFile &file, QString *error)
{
    errno = 0;
    if (file.flush() && file.error() == QFileDevice::NoError && file.commit())
        return true;
    if (error)
        *error = WriteErrorString(file);
    file.cancelWriting();
    return false;
}
