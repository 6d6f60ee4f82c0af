#include "sqlregister.h"

#include "numberruns.h"
#include "processidentity.h"
#include "registerrecord.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

// The register's audit: verification of the chain, export, and the import of the old history.

using namespace RegisterRows;

// Each in one read transaction: records written meanwhile by jobs would otherwise show as a
// series row that does not match its chain.
RegisterVerdict SqlRegister::verify(const QString &seriesId)
{
    if (!m_db->ensureConnected() || !m_db->beginRead()) {
        RegisterVerdict v;
        v.intact = false;
        v.message = describe(m_db->errorMessage());
        return v;
    }
    const RegisterVerdict v = verifyRead(seriesId);
    m_db->rollback();
    return v;
}

QByteArray SqlRegister::exportCsv(const QString &seriesId, QString *error)
{
    if (!m_db->ensureConnected() || !m_db->beginRead()) {
        if (error)
            *error = describe(m_db->errorMessage());
        return {};
    }
    const QByteArray out = exportCsvRead(seriesId, error);
    m_db->rollback();
    return out;
}

QByteArray SqlRegister::exportJson(const QString &seriesId, QString *error)
{
    if (!m_db->ensureConnected() || !m_db->beginRead()) {
        if (error)
            *error = describe(m_db->errorMessage());
        return {};
    }
    const QByteArray out = exportJsonRead(seriesId, error);
    m_db->rollback();
    return out;
}

RegisterVerdict SqlRegister::verifyRead(const QString &seriesId)
{
    RegisterVerdict v;
    QList<SeriesRow> series;
    QHash<QString, QString> pathOf;
    const QString where = seriesId.isEmpty() ? QString() : QStringLiteral(" WHERE id = $1");
    if (!m_db->exec(QStringLiteral("SELECT id, name, last_seq, last_hash, longest_run, "
                                   "template_path FROM sq_series") +
                        where + QStringLiteral(" ORDER BY id"),
                    seriesId.isEmpty() ? QList<QVariant>() : QList<QVariant>{seriesId},
                    [&](const DbRow &r) {
                        series.append(
                            SeriesRow{r.text(0), r.text(1), r.integer(2), r.text(3), r.integer(4)});
                        pathOf.insert(r.text(0), r.text(5));
                    })) {
        v.intact = false;
        v.message = describe(m_db->errorMessage());
        return v;
    }
    if (!seriesId.isEmpty() && series.isEmpty()) {
        v.intact = false;
        v.seriesId = seriesId;
        v.message = describe(tr("it has no series %1").arg(seriesId));
        return v;
    }
    auto broken = [&](const SeriesRow &s, qint64 seq, const QString &what) {
        v.intact = false;
        v.seriesId = s.id;
        v.firstBroken = seq;
        v.message =
            describe(tr("series \"%1\" (%2): record %3 %4").arg(s.name, s.id).arg(seq).arg(what));
    };
    for (const SeriesRow &s : std::as_const(series)) {
        qint64 expected = 1;
        QString prev;
        bool ok = true;
        // What the index of blocking numbers must hold, from the records: (job, kind) to the
        // numbers and the record that put them there.
        QMap<std::pair<qint64, QString>, std::pair<QString, qint64>> index;
        // The name and path the chain gives the series: its create record's (series made before
        // it was written have none), then each rename's name.
        std::optional<QString> name, path;
        qint64 nameSeq = 0;
        const bool read = readRecords(QStringLiteral("series = $1"), {s.id}, [&](const Record &r) {
            ++v.records;
            if (!ok)
                return;
            if ((r.kind == QLatin1String("create") && r.seq == 1) ||
                r.kind == QLatin1String("rename")) {
                name = r.reason;
                nameSeq = r.seq;
                if (r.kind == QLatin1String("create"))
                    path = r.templatePath;
            }
            const QString numbers = NumberRuns::encode(runsOf(r.numbers));
            if (r.kind == QLatin1String("reserve"))
                index[{r.job, QStringLiteral("reserved")}] = {numbers, r.seq};
            else if (r.kind == QLatin1String("finish"))
                index.remove({r.job, QStringLiteral("reserved")});
            if ((r.kind == QLatin1String("finish") || r.kind == QLatin1String("import")) &&
                !numbers.isEmpty())
                index[{r.job, QStringLiteral("issued")}] = {numbers, r.seq};
            else if (r.kind == QLatin1String("void"))
                index[{r.job, QStringLiteral("void")}] = {numbers, r.seq};
            if (r.seq != expected) {
                ok = false;
                broken(s, expected, tr("is missing"));
            } else if (r.prevHash != prev) {
                ok = false;
                broken(s, r.seq, tr("does not follow the record before it"));
            } else if (r.computeHash() != r.hash) {
                ok = false;
                broken(s, r.seq, tr("(job %1) was changed after it was written").arg(r.job));
            }
            prev = r.hash;
            ++expected;
        });
        if (!read) {
            v.intact = false;
            v.message = describe(m_db->errorMessage());
            return v;
        }
        if (!ok)
            return v;
        if (s.lastSeq > expected - 1) {
            broken(s, expected, tr("is missing"));
            return v;
        }
        if (s.lastSeq < expected - 1) {
            broken(s, s.lastSeq + 1, tr("was not written by the program"));
            return v;
        }
        if (s.lastHash != prev) {
            broken(s, s.lastSeq, tr("is not the one written last"));
            return v;
        }
        if ((name && *name != s.name) || (path && *path != pathOf.value(s.id))) {
            broken(s, nameSeq, tr("does not give the series' name and template"));
            return v;
        }
        // The index is what a new job is checked against: a row taken from it would let its
        // numbers be printed again.
        QMap<std::pair<qint64, QString>, QList<NumberRun>> found;
        if (!m_db->exec(QStringLiteral("SELECT job, kind, lo, hi, stride FROM sq_run WHERE "
                                       "series = $1"),
                        {s.id}, [&](const DbRow &r) {
                            found[{r.integer(0), r.text(1)}].append(
                                NumberRun{r.integer(2), r.integer(3), r.integer(4)});
                        })) {
            v.intact = false;
            v.message = describe(m_db->errorMessage());
            return v;
        }
        // A new job is checked against the runs that start at most the longest run's length
        // before it: a smaller value lets an overlapping job through.
        for (const QList<NumberRun> &runs : std::as_const(found))
            for (const NumberRun &run : runs)
                if (run.last - run.first > s.longestRun) {
                    broken(s, s.lastSeq, tr("does not match the series' longest run"));
                    return v;
                }
        qint64 first = 0;
        for (auto it = index.cbegin(); it != index.cend(); ++it)
            if (it->first != NumberRuns::encode(found.value(it.key())) &&
                (first == 0 || it->second < first))
                first = it->second;
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            if (!index.contains(it.key()) && first == 0)
                first = s.lastSeq; // numbers of no record: a row added behind the program's back
        if (first != 0) {
            broken(s, first, tr("does not match the index of the series' numbers"));
            return v;
        }
    }
    if (seriesId.isEmpty()) {
        qint64 strays = 0;
        m_db->exec(QStringLiteral("SELECT COUNT(*) FROM sq_record WHERE series NOT IN "
                                  "(SELECT id FROM sq_series)"),
                   {}, [&](const DbRow &r) { strays = r.integer(0); });
        if (strays > 0) {
            v.intact = false;
            v.message = describe(tr("%1 records belong to no series").arg(strays));
            return v;
        }
    }
    v.message = tr("Number register %1: %2 records of %3 series are as they were written.")
                    .arg(m_location.displayName())
                    .arg(v.records)
                    .arg(series.size());
    return v;
}

namespace {

const QStringList kExportFields{
    QStringLiteral("id"),          QStringLiteral("series"),  QStringLiteral("seq"),
    QStringLiteral("kind"),        QStringLiteral("job"),     QStringLiteral("time"),
    QStringLiteral("workstation"), QStringLiteral("user"),    QStringLiteral("pid"),
    QStringLiteral("pid_start"),   QStringLiteral("boot_id"), QStringLiteral("template"),
    QStringLiteral("destination"), QStringLiteral("sheets"),  QStringLiteral("numbers"),
    QStringLiteral("reprint_of"),  QStringLiteral("reason"),  QStringLiteral("prev_hash"),
    QStringLiteral("hash")};

QStringList fieldsOf(const SqlRegister::Record &r)
{
    return {QString::number(r.id),
            r.series,
            QString::number(r.seq),
            r.kind,
            QString::number(r.job),
            r.at,
            r.workstation,
            r.user,
            QString::number(r.pid),
            r.pidStart,
            r.bootId,
            r.templatePath,
            r.destination,
            r.sheets,
            r.numbers,
            QString::number(r.reprintOf),
            r.reason,
            r.prevHash,
            r.hash};
}

QByteArray csvField(const QString &s)
{
    QByteArray u = s.toUtf8();
    // A spreadsheet takes a cell starting with = + - @ for a formula (a destination or user name
    // "=HYPERLINK(…)" would run in the auditor's spreadsheet): such a cell is marked as text.
    // Numbers and runs ("-5", "-10--1") stay as they are.
    static const QRegularExpression plain(
        QStringLiteral("^-?\\d+(-(-?\\d+)(/\\d+)?)?(,-?\\d+(-(-?\\d+)(/\\d+)?)?)*$"));
    if (!u.isEmpty() && (QByteArrayView("=+@\t\r").contains(u.front()) ||
                         (u.front() == '-' && !plain.match(s).hasMatch())))
        u.prepend('\'');
    if (u.contains(',') || u.contains('"') || u.contains('\n') || u.contains('\r'))
        u = '"' + u.replace("\"", "\"\"") + '"';
    return u;
}

} // namespace

QByteArray SqlRegister::exportCsvRead(const QString &seriesId, QString *error)
{
    QByteArray out;
    for (const QString &f : kExportFields)
        out += (out.isEmpty() ? "" : ",") + f.toUtf8();
    out += "\r\n";
    const bool ok = readRecords(
        seriesId.isEmpty() ? QStringLiteral("1 = 1") : QStringLiteral("series = $1"),
        seriesId.isEmpty() ? QList<QVariant>() : QList<QVariant>{seriesId}, [&](const Record &r) {
            const QStringList f = fieldsOf(r);
            for (qsizetype i = 0; i < f.size(); ++i)
                out += (i ? "," : "") + csvField(f[i]);
            out += "\r\n";
        });
    if (!ok) {
        if (error)
            *error = describe(m_db->errorMessage());
        return {};
    }
    return out;
}

QByteArray SqlRegister::exportJsonRead(const QString &seriesId, QString *error)
{
    QJsonArray records;
    QJsonArray series;
    const QList<QVariant> params =
        seriesId.isEmpty() ? QList<QVariant>() : QList<QVariant>{seriesId};
    bool ok = m_db->exec(
        QStringLiteral("SELECT id, name, template_path, created, last_seq, "
                       "last_hash FROM sq_series") +
            (seriesId.isEmpty() ? QString() : QStringLiteral(" WHERE id = $1")) +
            QStringLiteral(" ORDER BY id"),
        params, [&](const DbRow &r) {
            series.append(QJsonObject{{QStringLiteral("id"), r.text(0)},
                                      {QStringLiteral("name"), r.text(1)},
                                      {QStringLiteral("template"), r.text(2)},
                                      {QStringLiteral("created"), r.text(3)},
                                      {QStringLiteral("last_seq"), QString::number(r.integer(4))},
                                      {QStringLiteral("last_hash"), r.text(5)}});
        });
    // Numbers as strings: JSON readers take numbers as doubles, exact only to 2^53.
    ok = ok &&
         readRecords(seriesId.isEmpty() ? QStringLiteral("1 = 1") : QStringLiteral("series = $1"),
                     params, [&](const Record &r) {
                         const QStringList f = fieldsOf(r);
                         QJsonObject o;
                         for (qsizetype i = 0; i < f.size(); ++i)
                             o.insert(kExportFields[i], f[i]);
                         records.append(o);
                     });
    if (!ok) {
        if (error)
            *error = describe(m_db->errorMessage());
        return {};
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("register"), m_location.displayName()},
                                     {QStringLiteral("exported"), nowText()},
                                     {QStringLiteral("series"), series},
                                     {QStringLiteral("records"), records}})
        .toJson();
}

namespace {

// The numbers of an old history line: its list of runs when it kept one whole, else its first
// and last numbers with its step (or every number between them, when the step does not reach
// the last: more numbers taken than printed rather than fewer).
QList<NumberRun> historyNumbers(const QStringList &f, bool *ok)
{
    bool a = false, b = false, c = true;
    const qint64 first = f[4].toLongLong(&a);
    const qint64 last = f[5].toLongLong(&b);
    qint64 step = f.size() > 6 && !f[6].isEmpty() ? f[6].toLongLong(&c) : 1;
    *ok = a && b && c && first <= last;
    if (!*ok)
        return {};
    if (f.size() > 8 && !f[8].isEmpty() && !f[8].contains(QChar(0x2026))) {
        QString text = f[8];
        static const QRegularExpression steps(QStringLiteral("(\\d+)-(\\d+) in steps of (\\d+)"));
        text.replace(steps, QStringLiteral("\\1-\\2/\\3"));
        if (const std::optional<QList<NumberRun>> runs = NumberRuns::parse(text, nullptr))
            return *runs;
    }
    if (step < 1 || (last - first) % step != 0)
        step = 1;
    return {NumberRun{first, last, step}};
}

} // namespace

bool SqlRegister::importHistory(const QString &historyFile, QString *error, qint64 *unreadable)
{
    if (unreadable)
        *unreadable = 0;
    QFile file(historyFile);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = describe(tr("cannot read %1: %2").arg(historyFile, file.errorString()));
        return false;
    }
    const ProcessIdentity &me = ProcessIdentity::current();
    // Once for each user's file: a shared register takes every workstation's history.
    const QString key =
        QStringLiteral("history-import:%1:%2:%3")
            .arg(me.workstation, me.user, QFileInfo(historyFile).absoluteFilePath());
    bool done = false;
    if (!m_db->ensureConnected() ||
        !m_db->exec(QStringLiteral("SELECT value FROM sq_meta WHERE key = $1"), {key},
                    [&](const DbRow &) { done = true; })) {
        if (error)
            *error = describe(m_db->errorMessage());
        return false;
    }
    if (done)
        return true;
    struct Line
    {
        QDateTime time;
        QString templatePath, destination, sheets;
        QList<NumberRun> numbers;
    };
    QList<Line> lines;
    qint64 bad = 0;
    // A full disk left half a line with the next record glued to it: the half is unreadable,
    // the record after it is whole and read on its own.
    static const QRegularExpression glued(QStringLiteral(
        "(?<=.)\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(?:[.,]\\d+)?(?:Z|[+-]\\d\\d:\\d\\d)?\\t"));
    QList<std::pair<QString, bool>> texts; // and whether it is a half line
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        if (raw.endsWith('\n'))
            raw.chop(1);
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.isEmpty())
            continue;
        QString text = QString::fromUtf8(raw);
        for (QRegularExpressionMatch m = glued.match(text); m.hasMatch(); m = glued.match(text)) {
            texts.append({text.left(m.capturedStart()), true});
            text = text.mid(m.capturedStart());
        }
        texts.append({text, false});
    }
    for (const auto &[text, half] : std::as_const(texts)) {
        const QStringList f = text.split(QLatin1Char('\t'));
        bool ok = !half && f.size() >= 6 && f.size() <= 9;
        Line l;
        if (ok) {
            l.time = QDateTime::fromString(f[0], Qt::ISODate);
            l.numbers = historyNumbers(f, &ok);
            ok = ok && l.time.isValid();
        }
        if (!ok) {
            ++bad;
            continue;
        }
        l.templatePath = f[1];
        l.destination = f[2];
        l.sheets = f[3];
        lines.append(l);
    }
    if (unreadable)
        *unreadable = bad;
    // One series for each template file, found again by its path when the template is printed.
    QHash<QString, QString> seriesOf;
    for (const Line &l : std::as_const(lines))
        if (!seriesOf.contains(l.templatePath)) {
            const std::optional<SeriesInfo> s =
                series(QString(),
                       l.templatePath.isEmpty() ? tr("Untitled templates")
                                                : QFileInfo(l.templatePath).completeBaseName(),
                       l.templatePath, error);
            if (!s)
                return false;
            seriesOf.insert(l.templatePath, s->id);
        }
    return transact(
        [&]() -> Step {
            // Claimed first: a second import of the file at once waits here, then finds it done.
            bool claimed = false;
            if (!m_db->exec(QStringLiteral("INSERT INTO sq_meta (key, value) VALUES ($1, $2) ON "
                                           "CONFLICT (key) DO NOTHING RETURNING key"),
                            {key, QStringLiteral("%1 lines, %2 unreadable, %3")
                                      .arg(lines.size())
                                      .arg(bad)
                                      .arg(nowText())},
                            [&](const DbRow &) { claimed = true; }))
                return Failed;
            if (!claimed)
                return Commit; // another process imported it meanwhile
            QHash<QString, SeriesRow> rows;
            for (const Line &l : std::as_const(lines)) {
                const QString id = seriesOf.value(l.templatePath);
                if (!rows.contains(id)) {
                    std::optional<SeriesRow> s = lockSeries(id);
                    if (!s)
                        return m_abort.isEmpty() ? Failed : Abort;
                    rows.insert(id, *s);
                }
                SeriesRow &s = rows[id];
                const std::optional<QList<Meeting>> met = meeting(id, l.numbers, s.longestRun);
                if (!met)
                    return Failed;
                Record r;
                r.kind = QStringLiteral("import");
                r.stamp(me);
                r.at = l.time.toUTC().toString(Qt::ISODateWithMs);
                r.pid = 0;
                r.pidStart.clear();
                r.templatePath = l.templatePath;
                r.destination = l.destination;
                r.sheets = l.sheets;
                r.numbers = NumberRuns::encode(l.numbers);
                for (const Meeting &m : *met)
                    if (r.reprintOf == 0 || m.job < r.reprintOf)
                        r.reprintOf = m.job;
                if (!append(r, s) || !addRuns(r, QStringLiteral("issued"), l.numbers, s))
                    return Failed;
            }
            return Commit;
        },
        error);
}
