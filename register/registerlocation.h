#pragma once

#include <QString>

// Where the number register lives: an SQLite file (the user's own by default), a PostgreSQL
// database shared by workstations (a libpq connection URI), or none at all.
struct RegisterLocation
{
    enum Kind
    {
        None,
        Sqlite,
        Postgres,
        Invalid // a mistyped URI or a key=value connection string: refused, never taken for a
                // file (two workstations would each make their own register)
    };
    Kind kind = Sqlite;
    QString target; // the SQLite file, or the connection URI

    // "none", "postgresql://…" or "postgres://…", another "scheme://" or a libpq key=value
    // string (Invalid), else a file; empty: the default file.
    static RegisterLocation parse(const QString &text);
    // The default: register.sqlite in the user's data folder.
    static RegisterLocation defaultLocation();
    // The command line's --register, else SEQUORA_REGISTER, else the window's setting, else the
    // default.
    static RegisterLocation resolve(const QString &commandLine, const QString &setting);
    // The window's setting (QSettings "register/location"; empty: the default), which the command
    // line follows too, so that a workstation set up for a shared register uses it everywhere.
    static QString windowSetting();
    static void setWindowSetting(const QString &text);
    // For messages and the register's own rows: the URI without its password.
    QString displayName() const;
    // Why an Invalid location is refused; empty for the others.
    QString problem() const;
};
