#pragma once

#include "registerlocation.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// One row of a result, read while the query runs.
class DbRow
{
public:
    virtual ~DbRow() = default;
    virtual QString text(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    // The column's UTF-8 bytes, valid until the next row.
    virtual QByteArrayView bytes(int column) const = 0;
};

// A connection to the register's database, SQLite or PostgreSQL: the same SQL with $1, $2…
// parameters (qint64, QString or a null QVariant) serves both. Not shared between threads.
class DbConnection
{
public:
    enum Dialect
    {
        Sqlite,
        Postgres
    };
    // Why the last statement failed.
    enum Failure
    {
        NoFailure,
        Retry,       // a serialisation failure or deadlock: the transaction may be run again
        Unavailable, // the database cannot be reached or written (server down, disk full,
                     // read-only)
        Other        // the statement itself (a constraint, a damaged file)
    };

    virtual ~DbConnection() = default;
    // nullptr with *error (naming the cause, not the location) when it cannot be opened.
    static std::unique_ptr<DbConnection> open(const RegisterLocation &location, QString *error);

    virtual Dialect dialect() const = 0;
    // Runs one statement; `row` is called for each row of its result.
    virtual bool exec(const QString &sql, const QList<QVariant> &params = {},
                      const std::function<void(const DbRow &)> &row = {}) = 0;
    // Statements without parameters, separated by semicolons.
    virtual bool execScript(const QString &sql) = 0;
    // A write transaction: SQLite takes its write lock at once (BEGIN IMMEDIATE), so that two
    // processes never both read and then write.
    virtual bool begin() = 0;
    // A read-only transaction: every statement until rollback() sees the database as it was at
    // the first, however many jobs are written meanwhile.
    virtual bool beginRead() = 0;
    virtual bool commit() = 0;
    virtual void rollback() = 0;
    // A connection that broke (a server restarted) is made again; false when it cannot be.
    virtual bool ensureConnected() = 0;

    QString errorMessage() const { return m_error; }
    Failure failure() const { return m_failure; }

protected:
    void setError(Failure failure, const QString &message)
    {
        m_failure = failure;
        m_error = message;
    }
    void clearError()
    {
        m_failure = NoFailure;
        m_error.clear();
    }

private:
    QString m_error;
    Failure m_failure = NoFailure;
};
