/*
 * Reads the old tab-separated job records and finds how far one template's numbering went. Each
 * call of read() parses the file anew, and an unopenable file gives an empty list. The index from
 * Furthest holds only for the list it was given.
 */
#include "printhistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace PrintHistory {

QString fileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/history.tsv");
}

QList<PrintRecord> read()
{
    QList<PrintRecord> records;
    QFile file(fileName());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return records;
    while (!file.atEnd()) {
        const QStringList f =
            QString::fromUtf8(file.readLine()).chopped(1).split(QLatin1Char('\t'));
        if (f.size() < 6)
            continue;
        PrintRecord r;
        r.time = QDateTime::fromString(f[0], Qt::ISODate);
        r.templatePath = f[1];
        r.destination = f[2];
        r.sheets = f[3];
        // c starts true because the step is optional: a line of six fields keeps step 1, but a
        // step that is no number drops the line.
        bool a = false, b = false, c = true;
        r.first = f[4].toLongLong(&a);
        r.last = f[5].toLongLong(&b);
        if (f.size() > 6)
            r.step = f[6].toLongLong(&c);
        r.reprint = f.size() > 7 && f[7] == QLatin1String("reprint");
        if (f.size() > 8)
            r.numbers = f[8];
        if (r.time.isValid() && a && b && c)
            records.append(r);
    }
    return records;
}

qsizetype Furthest(const QList<PrintRecord> &records, const QString &templatePath)
{
    qsizetype furthest = -1;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const PrintRecord &r = records[i];
        if (r.templatePath.isEmpty() || r.templatePath != templatePath)
            continue;
        // The highest last number wins, not the newest job: with 100, 250, 40 the answer is index
        // 1. On equal numbers and times the later entry wins.
        if (furthest < 0 || r.last > records[furthest].last ||
            (r.last == records[furthest].last && r.time >= records[furthest].time))
            furthest = i;
    }
    return furthest;
}

} // namespace PrintHistory
