// The number register's cost to a job: reserve + finish on SQLite (and on PostgreSQL when
// SQ_PG_URI names a database), each beside one durable write transaction on a connection of its
// own to the same database; then listing a series of 100,000 jobs and reserving against them.
// Usage: bench_register [FOLDER]   (FOLDER: where the SQLite files go; a temporary one by default)
#include "register/dbconnection.h"
#include "register/numberregister.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

namespace {

RegisterClaim continueClaim(const QString &series, qint64 count)
{
    RegisterClaim c;
    c.seriesId = series;
    c.destination = QStringLiteral("bench");
    c.sheets = QStringLiteral("1-10");
    c.continueNumbering = true;
    c.numbers = [count](std::optional<qint64> next) {
        const qint64 first = next.value_or(1);
        return QList<NumberRun>{NumberRun{first, first + count - 1, 1}};
    };
    return c;
}

QString newSeries(NumberRegister &reg)
{
    QString error;
    return reg
        .series(QUuid::createUuid().toString(QUuid::WithoutBraces), QStringLiteral("bench"),
                QString(), &error)
        ->id;
}

// Milliseconds a job: reserve and finish, `n` times.
double jobs(NumberRegister &reg, const QString &series, int n)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
        QString error;
        std::optional<RegisterOverlap> overlap;
        const std::optional<Reservation> r =
            reg.reserve(continueClaim(series, 10), &overlap, &error);
        if (!r || !reg.finish(r->job, r->numbers, QStringLiteral("1-10"), QStringLiteral("bench"),
                              &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return -1;
        }
    }
    return double(t.nsecsElapsed()) / 1e6 / n;
}

// Milliseconds for one write transaction of one row, the floor of any durable record.
double reference(const RegisterLocation &location, int n)
{
    QString error;
    std::unique_ptr<DbConnection> db = DbConnection::open(location, &error);
    if (!db)
        return -1;
    db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS bench_reference (n BIGINT)"));
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
        db->begin();
        db->exec(QStringLiteral("INSERT INTO bench_reference (n) VALUES ($1)"), {qint64(i)});
        db->commit();
    }
    return double(t.nsecsElapsed()) / 1e6 / n;
}

void costOfAJob(const RegisterLocation &location, const char *name)
{
    QString error;
    std::unique_ptr<NumberRegister> reg = NumberRegister::open(location, &error);
    if (!reg) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return;
    }
    const QString series = newSeries(*reg);
    jobs(*reg, series, 5); // warm
    const double job = jobs(*reg, series, 100);
    const double floor = reference(location, 100);
    std::printf("%-10s reserve + finish: %6.2f ms a job; one write transaction: %6.2f ms "
                "(%.1f times)\n",
                name, job, floor, job / floor);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();

    costOfAJob(RegisterLocation::parse(folder + QStringLiteral("/cost.sqlite")), "SQLite");
    const QString uri = qEnvironmentVariable("SQ_PG_URI");
    if (!uri.isEmpty())
        costOfAJob(RegisterLocation::parse(uri), "PostgreSQL");

    // 100,000 jobs, written where a commit costs nothing (tmpfs when there is one), since the
    // figure is of reading them.
    QTemporaryDir fast(QDir(QStringLiteral("/dev/shm")).exists()
                           ? QStringLiteral("/dev/shm/bench_register-XXXXXX")
                           : QDir::tempPath() + QStringLiteral("/bench_register-XXXXXX"));
    QString error;
    std::unique_ptr<NumberRegister> reg =
        NumberRegister::open(RegisterLocation::parse(fast.filePath("big.sqlite")), &error);
    if (!reg) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QString series = newSeries(*reg);
    const double early = jobs(*reg, series, 100);
    QElapsedTimer fill;
    fill.start();
    jobs(*reg, series, 100000 - 100);
    std::printf("SQLite     100,000 jobs written in %.1f s\n", fill.elapsed() / 1000.0);
    const double late = jobs(*reg, series, 100);
    std::printf("SQLite     reserve + finish after 100 jobs: %.2f ms; after 100,000: %.2f ms\n",
                early, late);
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const QList<RegisterJob> list = reg->jobs(series, &error);
        std::printf("SQLite     listing %lld jobs: %lld ms (goal: under 200 ms)\n",
                    qlonglong(list.size()), qlonglong(t.elapsed()));
    }
    QElapsedTimer t;
    t.start();
    const RegisterVerdict v = reg->verify(series);
    std::printf("SQLite     verifying %lld records: %lld ms, %s\n", qlonglong(v.records),
                qlonglong(t.elapsed()), v.intact ? "intact" : "broken");
    t.restart();
    const QList<RegisterGap> gaps = reg->gaps(series, &error);
    std::printf("SQLite     gaps of 100,000 jobs: %lld ms (%lld gaps)\n", qlonglong(t.elapsed()),
                qlonglong(gaps.size()));
    return 0;
}
