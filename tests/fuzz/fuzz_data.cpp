// libFuzzer target: a data file (CSV or TSV, or a zip package read as .xlsx and as .ods), opened
// and every row read.
#include "data/datasource.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool zip = bytes.startsWith("PK");
    for (const char *suffix : zip ? std::initializer_list<const char *>{"xlsx", "ods"}
                                  : std::initializer_list<const char *>{"csv"}) {
        const QString path = dir.filePath(QStringLiteral("input.") + QLatin1String(suffix));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
        file.close();
        QString error;
        const auto source = DataSource::open(path, QString(), &error);
        if (!source)
            continue;
        source->columns();
        for (qint64 i = 0; i < source->rowCount() && i < 100000; ++i)
            source->row(i, &error);
    }
    return 0;
}
