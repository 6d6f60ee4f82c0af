#include "printhistory.h"

#include "model/template.h"
#include "model/ticketlayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A field may not hold the separators of the file.
QString field(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// A job of many ranges of sheets keeps its first runs: enough to find the sheets again.
constexpr qsizetype kRunsKept = 100;

} // namespace

namespace PrintHistory {

QString fileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/history.tsv");
}

PrintRecord record(const Template &doc, const SheetSelection &sheets, const QString &templatePath,
                   const QString &destination)
{
    PrintRecord r;
    r.time = QDateTime::currentDateTime();
    r.templatePath =
        templatePath.isEmpty() ? QString() : QFileInfo(templatePath).absoluteFilePath();
    r.destination = destination;
    r.sheets = sheets.toString();
    const QList<NumberRun> runs = NumbersOn(doc, sheets);
    // In order of their first numbers; a strided run may reach past the next one's.
    r.first = runs.isEmpty() ? 0 : runs.first().first;
    r.last = runs.isEmpty() ? 0 : runs.first().last;
    for (const NumberRun &run : runs)
        r.last = std::max(r.last, run.last);
    r.numbers = NumberRunsText(runs, kRunsKept);
    const std::optional<TicketLayout> tickets = StoredTickets(doc);
    const qint64 perSheet = tickets ? qint64(tickets->rows) * tickets->columns : 1;
    r.step = tickets && !tickets->cutAndStack ? doc.step / perSheet : doc.step;
    return r;
}

bool append(const PrintRecord &r, QString *error)
{
    const QString name = fileName();
    QDir().mkpath(QFileInfo(name).path());
    QFile file(name);
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        if (error)
            *error =
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(name), file.errorString());
        return false;
    }
    // A job that goes no further than the template's jobs before it is a reprint.
    PrintRecord kept = r;
    if (!r.templatePath.isEmpty())
        if (const std::optional<PrintRecord> furthest = lastOf(r.templatePath))
            kept.reprint = r.last <= furthest->last;
    const QStringList fields{kept.time.toString(Qt::ISODate),
                             field(kept.templatePath),
                             field(kept.destination),
                             kept.sheets,
                             QString::number(kept.first),
                             QString::number(kept.last),
                             QString::number(kept.step),
                             kept.reprint ? QStringLiteral("reprint") : QString(),
                             field(kept.numbers)};
    const QByteArray line = fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    if (file.write(line) != line.size() || !file.flush()) {
        if (error)
            *error =
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(name), file.errorString());
        return false;
    }
    return true;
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
        if (furthest < 0 || r.last > records[furthest].last ||
            (r.last == records[furthest].last && r.time >= records[furthest].time))
            furthest = i;
    }
    return furthest;
}

std::optional<PrintRecord> lastOf(const QString &templatePath)
{
    if (templatePath.isEmpty())
        return std::nullopt;
    const QString path = QFileInfo(templatePath).absoluteFilePath();
    const QList<PrintRecord> records = read();
    const qsizetype furthest = Furthest(records, path);
    return furthest < 0 ? std::nullopt : std::optional(records[furthest]);
}

} // namespace PrintHistory
