/*
 * Chooses the SQLite or PostgreSQL backend by the location's kind and leaves opening the target,
 * and filling in the error, to it.
 */
#include "dbconnection.h"

#include "pgconnection.h"
#include "sqliteconnection.h"

#include <QCoreApplication>

std::unique_ptr<DbConnection> DbConnection::open(const RegisterLocation &location, QString *error)
{
    switch (location.kind) {
    case RegisterLocation::Sqlite:
        return SqliteConnection::open(location.target, error);
    case RegisterLocation::Postgres:
        return PgConnection::open(location.target, error);
    case RegisterLocation::Invalid:
        if (error)
            *error = location.problem();
        return nullptr;
    case RegisterLocation::None:
        break;
    }
    // Reached for None, or a value outside the enum: a null return from here carries a message
    // too, if error is given.
    if (error)
        *error = QCoreApplication::translate("NumberRegister", "no register was asked for");
    return nullptr;
}
