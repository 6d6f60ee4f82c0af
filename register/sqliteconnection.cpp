#include "sqliteconnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/vfs.h>

namespace {

// Long enough for eight jobs started at once on a slow disk; a reservation holds the lock for
// a few milliseconds.
constexpr int kBusyTimeoutMs = 30000;

class SqliteRow : public DbRow
{
public:
    explicit SqliteRow(sqlite3_stmt *statement) : m_statement(statement) {}
    QString text(int column) const override
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_statement, column)) : QString();
    }
    qint64 integer(int column) const override { return sqlite3_column_int64(m_statement, column); }
    bool isNull(int column) const override
    {
        return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
    }
    QByteArrayView bytes(int column) const override
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QByteArrayView(p, p ? sqlite3_column_bytes(m_statement, column) : 0);
    }

private:
    sqlite3_stmt *m_statement;
};

// The network file system `folder` is on ("NFS", "SMB", "sshfs"), empty for a local one. SQLite's
// locks do not hold there: two workstations would both take the same numbers.
QString networkFileSystem(const QString &folder)
{
    struct statfs st = {};
    if (::statfs(QFile::encodeName(folder).constData(), &st) != 0)
        return QString();
    switch (static_cast<unsigned long>(st.f_type)) {
    case 0x6969UL: // NFS_SUPER_MAGIC
        return QStringLiteral("NFS");
    case 0x517BUL:     // SMB_SUPER_MAGIC
    case 0xFF534D42UL: // CIFS_SUPER_MAGIC
    case 0xFE534D42UL: // SMB2_SUPER_MAGIC
        return QStringLiteral("SMB");
    case 0x65735546UL: { // FUSE: sshfs is one, most others are local
        QFile mounts(QStringLiteral("/proc/self/mounts"));
        if (!mounts.open(QIODevice::ReadOnly))
            return QString();
        const QString path = QFileInfo(folder).canonicalFilePath();
        QString best, type;
        for (const QByteArray &line : mounts.readAll().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() < 3)
                continue;
            const QString point =
                QString::fromLocal8Bit(f[1]).replace(QStringLiteral("\\040"), QStringLiteral(" "));
            if ((path == point || path.startsWith(point + QLatin1Char('/')) ||
                 point == QLatin1String("/")) &&
                point.size() > best.size()) {
                best = point;
                type = QString::fromLatin1(f[2]);
            }
        }
        return type == QLatin1String("fuse.sshfs") ? QStringLiteral("sshfs") : QString();
    }
    default:
        return QString();
    }
}

} // namespace

SqliteConnection::~SqliteConnection()
{
    for (sqlite3_stmt *s : std::as_const(m_statements))
        sqlite3_finalize(s);
    sqlite3_close_v2(m_db);
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString &file, QString *error)
{
    std::unique_ptr<SqliteConnection> c(new SqliteConnection);
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QCoreApplication::translate("NumberRegister", "cannot make the folder %1")
                         .arg(QDir::toNativeSeparators(folder));
        return nullptr;
    }
    const QString network = networkFileSystem(folder);
    if (!network.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate(
                         "NumberRegister",
                         "it is on a network file system (%1), where its locks do not hold; use a "
                         "PostgreSQL register for several workstations")
                         .arg(network);
        return nullptr;
    }
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &c->m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = c->m_db ? QString::fromUtf8(sqlite3_errmsg(c->m_db))
                             : QString::fromUtf8(sqlite3_errstr(rc));
        return nullptr;
    }
    sqlite3_extended_result_codes(c->m_db, 1);
    sqlite3_busy_timeout(c->m_db, kBusyTimeoutMs);
    // WAL: readers never wait for the writer. Switching to it needs the file to itself, and
    // SQLite does not call the busy handler for that: several jobs opening a new register at
    // once wait for each other here.
    QElapsedTimer waited;
    waited.start();
    while (!c->execScript(QStringLiteral("PRAGMA journal_mode=WAL")) &&
           (c->m_lastCode & 0xff) == SQLITE_BUSY && waited.elapsed() < kBusyTimeoutMs)
        sqlite3_sleep(5);
    // FULL: a commit is on the disk when it returns, since a number that was printed must stay
    // recorded through a power cut.
    if (c->failure() != NoFailure ||
        !c->execScript(QStringLiteral("PRAGMA synchronous=FULL; PRAGMA cache_size=-65536;"))) {
        if (error)
            *error = c->errorMessage();
        return nullptr;
    }
    return c;
}

void SqliteConnection::fail(int code)
{
    m_lastCode = code;
    Failure f = Other;
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOLFS:
        f = Unavailable;
        break;
    default:
        break;
    }
    setError(f, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

bool SqliteConnection::exec(const QString &sql, const QList<QVariant> &params,
                            const std::function<void(const DbRow &)> &row)
{
    clearError();
    sqlite3_stmt *s = m_statements.value(sql);
    if (!s) {
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &s, nullptr);
        if (rc != SQLITE_OK) {
            fail(rc);
            return false;
        }
        m_statements.insert(sql, s);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QByteArray name = "$" + QByteArray::number(i + 1);
        const int index = sqlite3_bind_parameter_index(s, name.constData());
        if (index == 0)
            continue; // a parameter this statement does not use
        const QVariant &v = params[i];
        int rc = SQLITE_OK;
        if (v.isNull())
            rc = sqlite3_bind_null(s, index);
        else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            rc = sqlite3_bind_int64(s, index, v.toLongLong());
        else {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(s, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            fail(rc);
            return false;
        }
    }
    const SqliteRow r(s);
    for (;;) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            if (row)
                row(r);
            continue;
        }
        if (rc == SQLITE_DONE)
            break;
        fail(rc);
        sqlite3_reset(s);
        return false;
    }
    sqlite3_reset(s);
    return true;
}

bool SqliteConnection::execScript(const QString &sql)
{
    clearError();
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        fail(rc);
        return false;
    }
    return true;
}

bool SqliteConnection::begin()
{
    return execScript(QStringLiteral("BEGIN IMMEDIATE"));
}

bool SqliteConnection::beginRead()
{
    // Deferred: in WAL mode the first read takes a snapshot that the transaction keeps.
    return execScript(QStringLiteral("BEGIN"));
}

bool SqliteConnection::commit()
{
    if (execScript(QStringLiteral("COMMIT")))
        return true;
    const Failure f = failure();
    const QString message = errorMessage();
    rollback();
    setError(f, message);
    return false;
}

void SqliteConnection::rollback()
{
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}
