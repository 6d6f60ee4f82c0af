#include "rastercache.h"

#include <QDir>
#include <cerrno>
#include <fcntl.h>

bool RasterCache::create(QSize size, QString *error)
{
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    m_file.setFileTemplate(QDir::tempPath() + QStringLiteral("/SQ2XXXXXX.tmp"));
    // Asking for the name gives the file its "SQ2" name in the folder (Qt starts it unnamed).
    if (!m_file.open() || m_file.fileName().isEmpty()) {
        *error = m_file.errorString();
        return false;
    }
    const int reserved = posix_fallocate(m_file.handle(), 0, bytes);
    uchar *memory = reserved == 0 ? m_file.map(0, bytes) : nullptr;
    const QString cause = reserved != 0 ? qt_error_string(reserved) : m_file.errorString();
    QFile::remove(m_file.fileName());
    // The name is free again; it must not be removed later when someone else may hold it.
    m_file.setAutoRemove(false);
    if (!memory) {
        *error = cause;
        return false;
    }
    m_image = QImage(memory, size.width(), size.height(), qsizetype(size.width()) * 4,
                     QImage::Format_RGB32);
    return true;
}
