#pragma once

#include "dbconnection.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

// The register in an SQLite file: WAL, a busy timeout, synchronous commits, prepared statements
// kept for the life of the connection.
class SqliteConnection : public DbConnection
{
public:
    ~SqliteConnection() override;
    static std::unique_ptr<SqliteConnection> open(const QString &file, QString *error);

    Dialect dialect() const override { return Sqlite; }
    bool exec(const QString &sql, const QList<QVariant> &params = {},
              const std::function<void(const DbRow &)> &row = {}) override;
    bool execScript(const QString &sql) override;
    bool begin() override;
    bool beginRead() override;
    bool commit() override;
    void rollback() override;
    bool ensureConnected() override { return m_db != nullptr; }

private:
    SqliteConnection() = default;
    void fail(int code);

    sqlite3 *m_db = nullptr;
    QHash<QString, sqlite3_stmt *> m_statements;
    int m_lastCode = 0; // of the last failure
};
