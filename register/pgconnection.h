#pragma once

#include "dbconnection.h"

#include <QByteArray>

struct pg_conn;
struct pg_result;

// The register in a PostgreSQL database, through libpq and a connection URI.
class PgConnection : public DbConnection
{
public:
    ~PgConnection() override;
    static std::unique_ptr<PgConnection> open(const QString &uri, QString *error);

    Dialect dialect() const override { return Postgres; }
    bool exec(const QString &sql, const QList<QVariant> &params = {},
              const std::function<void(const DbRow &)> &row = {}) override;
    bool execScript(const QString &sql) override;
    bool begin() override;
    bool beginRead() override;
    bool commit() override;
    void rollback() override;
    bool ensureConnected() override;

private:
    PgConnection() = default;
    bool connect(QString *error);
    // Whether a statement that failed on a broken connection may run again on a new one.
    bool reconnected(pg_result **result);

    QByteArray m_uri;
    pg_conn *m_conn = nullptr;
    bool m_inTransaction = false;
};
