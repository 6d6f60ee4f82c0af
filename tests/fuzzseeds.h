#pragma once

#include <QDir>
#include <QFile>

// Keeps a file a test made as a seed for the fuzz targets (scripts/fuzz.sh).
inline void saveFuzzSeed(const char *kind, const QString &name, const QByteArray &bytes)
{
    const QString dir = QStringLiteral(SQ_BINARY_DIR "/fuzz-seeds/") + QLatin1String(kind);
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}
