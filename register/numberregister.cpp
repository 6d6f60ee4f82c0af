/*
 * Builds a usable register in stages, connection, SqlRegister, migration, then journal replay,
 * giving up at the first of the earlier stages that fails, and maps job states to fixed,
 * untranslated words.
 */
#include "numberregister.h"

#include "sqlregister.h"

#include <QCoreApplication>

std::unique_ptr<NumberRegister> NumberRegister::open(const RegisterLocation &location,
                                                     QString *error)
{
    if (location.kind == RegisterLocation::None) {
        if (error)
            *error = QCoreApplication::translate("NumberRegister",
                                                 "No number register is in use (--register none).");
        return nullptr;
    }
    QString cause;
    std::unique_ptr<DbConnection> db = DbConnection::open(location, &cause);
    if (!db) {
        if (error)
            *error = QCoreApplication::translate("NumberRegister",
                                                 "Number register %1 cannot be opened: %2")
                         .arg(location.displayName(), cause);
        return nullptr;
    }
    auto reg = std::make_unique<SqlRegister>(location, std::move(db));
    // Any message here is left to migrate(), without the wording used above; returning destroys
    // the register, which was handed ownership of the connection.
    if (!reg->migrate(error))
        return nullptr;
    // Comes after migrate() has succeeded, and its outcome does not affect what is returned.
    reg->replayJournal();
    return reg;
}

QString RegisterStateName(RegisterJobState state)
{
    switch (state) {
    case RegisterJobState::Reserved:
        return QStringLiteral("reserved");
    case RegisterJobState::Issued:
        return QStringLiteral("issued");
    case RegisterJobState::Reprint:
        return QStringLiteral("reprint");
    case RegisterJobState::Released:
        return QStringLiteral("released");
    case RegisterJobState::Unfinished:
        return QStringLiteral("unfinished");
    case RegisterJobState::Void:
        return QStringLiteral("void");
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new state has no name here.
    return QString();
}
