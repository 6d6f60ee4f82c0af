#include "pgconnection.h"

#include "loadedlibrary.h"

#include <QCoreApplication>
#include <libpq-fe.h>

namespace {

// libpq, loaded when the first connection to a PostgreSQL register is made: a run on the SQLite
// register, or on none, does not load it and the libraries it brings (Kerberos, LDAP, TLS) at
// start. Loaded once and kept for the process.
struct LibPq
{
    decltype(&::PQclear) clear = nullptr;
    decltype(&::PQconnectdb) connectdb = nullptr;
    decltype(&::PQerrorMessage) errorMessage = nullptr;
    decltype(&::PQexec) exec = nullptr;
    decltype(&::PQexecParams) execParams = nullptr;
    decltype(&::PQfinish) finish = nullptr;
    decltype(&::PQgetisnull) getisnull = nullptr;
    decltype(&::PQgetlength) getlength = nullptr;
    decltype(&::PQgetvalue) getvalue = nullptr;
    decltype(&::PQntuples) ntuples = nullptr;
    decltype(&::PQresultErrorField) resultErrorField = nullptr;
    decltype(&::PQresultErrorMessage) resultErrorMessage = nullptr;
    decltype(&::PQresultStatus) resultStatus = nullptr;
    decltype(&::PQsetNoticeProcessor) setNoticeProcessor = nullptr;
    decltype(&::PQstatus) status = nullptr;
    decltype(&::PQtransactionStatus) transactionStatus = nullptr;
    QString error; // why it cannot be loaded; empty when it is
};

const LibPq &pq()
{
    static const LibPq loaded = [] {
        LibPq lib;
        LoadedLibrary so("libpq.so.5");
        so.get(lib.clear, "PQclear");
        so.get(lib.connectdb, "PQconnectdb");
        so.get(lib.errorMessage, "PQerrorMessage");
        so.get(lib.exec, "PQexec");
        so.get(lib.execParams, "PQexecParams");
        so.get(lib.finish, "PQfinish");
        so.get(lib.getisnull, "PQgetisnull");
        so.get(lib.getlength, "PQgetlength");
        so.get(lib.getvalue, "PQgetvalue");
        so.get(lib.ntuples, "PQntuples");
        so.get(lib.resultErrorField, "PQresultErrorField");
        so.get(lib.resultErrorMessage, "PQresultErrorMessage");
        so.get(lib.resultStatus, "PQresultStatus");
        so.get(lib.setNoticeProcessor, "PQsetNoticeProcessor");
        so.get(lib.status, "PQstatus");
        so.get(lib.transactionStatus, "PQtransactionStatus");
        if (!so.error().isEmpty()) {
            lib = LibPq();
            lib.error = so.error();
        }
        return lib;
    }();
    return loaded;
}

// The types of the parameters, so that "$2 - $3" is arithmetic on integers.
constexpr Oid kInt8 = 20;
constexpr Oid kText = 25;

class PgRow : public DbRow
{
public:
    PgRow(PGresult *result, int row) : m_result(result), m_row(row) {}
    QString text(int column) const override
    {
        return QString::fromUtf8(pq().getvalue(m_result, m_row, column),
                                 pq().getlength(m_result, m_row, column));
    }
    qint64 integer(int column) const override
    {
        return QByteArray(pq().getvalue(m_result, m_row, column)).toLongLong();
    }
    bool isNull(int column) const override { return pq().getisnull(m_result, m_row, column); }
    QByteArrayView bytes(int column) const override
    {
        return QByteArrayView(pq().getvalue(m_result, m_row, column),
                              pq().getlength(m_result, m_row, column));
    }

private:
    PGresult *m_result;
    int m_row;
};

void quiet(void *, const char *) {}

QString trimmed(const char *message)
{
    return QString::fromUtf8(message).trimmed();
}

} // namespace

PgConnection::~PgConnection()
{
    if (m_conn)
        pq().finish(m_conn);
}

std::unique_ptr<PgConnection> PgConnection::open(const QString &uri, QString *error)
{
    std::unique_ptr<PgConnection> c(new PgConnection);
    c->m_uri = uri.toUtf8();
    // A server that is off the network would hold the job for minutes (TCP's own timeout).
    // Nor would one that vanished while a job waits for its answer: keepalives find it out.
    auto add = [&](const QByteArray &key, const QByteArray &value) {
        if (!c->m_uri.contains(key + '='))
            c->m_uri += (c->m_uri.contains('?') ? "&" : "?") + key + '=' + value;
    };
    add("connect_timeout", "10");
    add("keepalives", "1");
    add("keepalives_idle", "30");
    add("keepalives_interval", "10");
    add("keepalives_count", "3");
    if (!c->connect(error))
        return nullptr;
    return c;
}

bool PgConnection::connect(QString *error)
{
    if (m_conn)
        pq().finish(m_conn);
    m_inTransaction = false;
    if (!pq().connectdb) {
        setError(Unavailable, pq().error);
        if (error)
            *error = pq().error;
        return false;
    }
    m_conn = pq().connectdb(m_uri.constData());
    if (pq().status(m_conn) != CONNECTION_OK) {
        const QString message = trimmed(pq().errorMessage(m_conn));
        pq().finish(m_conn);
        m_conn = nullptr;
        setError(Unavailable, message);
        if (error)
            *error = message;
        return false;
    }
    // "relation already exists, skipping" and the like are not for the user.
    pq().setNoticeProcessor(m_conn, quiet, nullptr);
    // A session that holds a series' row (a psql left open) would hold every job of the series
    // indefinitely; a lock_timeout the URI's options give stays.
    PGresult *r = pq().exec(m_conn, "SELECT CASE WHEN current_setting('lock_timeout') = '0' THEN "
                                    "set_config('lock_timeout', '30s', false) END");
    const bool set = pq().resultStatus(r) == PGRES_TUPLES_OK;
    pq().clear(r);
    if (!set) {
        const QString message = trimmed(pq().errorMessage(m_conn));
        setError(Unavailable, message);
        if (error)
            *error = message;
        pq().finish(m_conn);
        m_conn = nullptr;
        return false;
    }
    return true;
}

bool PgConnection::ensureConnected()
{
    if (m_conn && pq().status(m_conn) == CONNECTION_OK)
        return true;
    return connect(nullptr);
}

bool PgConnection::reconnected(PGresult **result)
{
    // A server restarted since the last statement: the connection breaks at the next one. Outside
    // a transaction nothing was done on it, so the statement may go again on a new connection.
    if (m_inTransaction || pq().status(m_conn) == CONNECTION_OK)
        return false;
    pq().clear(*result);
    *result = nullptr;
    return connect(nullptr); // when it cannot be made, connect() says why
}

bool PgConnection::exec(const QString &sql, const QList<QVariant> &params,
                        const std::function<void(const DbRow &)> &row)
{
    clearError();
    if (!m_conn) {
        setError(Unavailable, QCoreApplication::translate("NumberRegister", "not connected"));
        return false;
    }
    QList<QByteArray> values;
    QList<const char *> pointers;
    QList<Oid> types;
    values.reserve(params.size());
    for (const QVariant &v : params) {
        if (v.isNull()) {
            values.append(QByteArray());
            pointers.append(nullptr);
            types.append(0);
            continue;
        }
        const bool number = v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
        values.append(number ? QByteArray::number(v.toLongLong()) : v.toString().toUtf8());
        pointers.append(values.last().constData());
        types.append(number ? kInt8 : kText);
    }
    PGresult *result =
        pq().execParams(m_conn, sql.toUtf8().constData(), int(params.size()), types.constData(),
                        pointers.constData(), nullptr, nullptr, 0);
    if (reconnected(&result))
        result = pq().execParams(m_conn, sql.toUtf8().constData(), int(params.size()),
                                 types.constData(), pointers.constData(), nullptr, nullptr, 0);
    else if (!m_conn)
        return false;
    const ExecStatusType status = pq().resultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const QByteArray state = pq().resultErrorField(result, PG_DIAG_SQLSTATE);
        Failure f = Other;
        if (state == "40001" || state == "40P01")
            f = Retry;
        else if (state == "55P03") {
            pq().clear(result);
            setError(Unavailable, QCoreApplication::translate(
                                      "NumberRegister",
                                      "the series is locked by another job or session; try again "
                                      "when it has ended"));
            return false;
        } else if (pq().status(m_conn) != CONNECTION_OK || state.startsWith("08") ||
                   state.startsWith("53") || state.startsWith("57") || state == "25006" ||
                   state.isEmpty())
            f = Unavailable;
        setError(f, trimmed(result ? pq().resultErrorMessage(result) : pq().errorMessage(m_conn)));
        pq().clear(result);
        return false;
    }
    if (row) {
        const int n = pq().ntuples(result);
        for (int i = 0; i < n; ++i)
            row(PgRow(result, i));
    }
    pq().clear(result);
    return true;
}

bool PgConnection::execScript(const QString &sql)
{
    clearError();
    if (!m_conn) {
        setError(Unavailable, QCoreApplication::translate("NumberRegister", "not connected"));
        return false;
    }
    PGresult *result = pq().exec(m_conn, sql.toUtf8().constData());
    if (reconnected(&result))
        result = pq().exec(m_conn, sql.toUtf8().constData());
    else if (!m_conn)
        return false;
    const ExecStatusType status = pq().resultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok) {
        const QByteArray state = pq().resultErrorField(result, PG_DIAG_SQLSTATE);
        setError(state == "40001" || state == "40P01"                      ? Retry
                 : pq().status(m_conn) != CONNECTION_OK || state.isEmpty() ? Unavailable
                                                                           : Other,
                 trimmed(result ? pq().resultErrorMessage(result) : pq().errorMessage(m_conn)));
    }
    pq().clear(result);
    return ok;
}

bool PgConnection::begin()
{
    if (!ensureConnected())
        return false;
    m_inTransaction = execScript(QStringLiteral("BEGIN"));
    return m_inTransaction;
}

bool PgConnection::beginRead()
{
    if (!ensureConnected())
        return false;
    m_inTransaction = execScript(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    return m_inTransaction;
}

bool PgConnection::commit()
{
    // Still in the transaction while COMMIT is on its way: a connection that breaks now is not
    // made again to send it there (where no transaction exists, and COMMIT would "succeed").
    // Whether the server committed is then unknown, and the failure says Unavailable.
    const bool ok = execScript(QStringLiteral("COMMIT"));
    if (!ok && (!m_conn || pq().status(m_conn) != CONNECTION_OK))
        setError(Unavailable, errorMessage());
    m_inTransaction = false;
    return ok;
}

void PgConnection::rollback()
{
    if (m_conn && pq().status(m_conn) == CONNECTION_OK &&
        pq().transactionStatus(m_conn) != PQTRANS_IDLE) {
        PGresult *r = pq().exec(m_conn, "ROLLBACK");
        pq().clear(r);
    }
    m_inTransaction = false;
}
