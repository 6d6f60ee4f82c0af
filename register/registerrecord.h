#pragma once

#include "dbconnection.h"
#include "sqlregister.h"

#include <QDateTime>

struct ProcessIdentity;

// One row of the register's records, as the chain of hashes covers it.
struct SqlRegister::Record
{
    qint64 id = 0;
    QString series;
    qint64 seq = 0;
    QString kind; // reserve, finish, void, rename, import
    qint64 job = 0;
    QString at;
    QString workstation;
    QString user;
    qint64 pid = 0;
    QString pidStart;
    QString bootId;
    QString templatePath;
    QString destination;
    QString sheets;
    QString numbers; // NumberRuns::encode: reserved, issued or voided
    qint64 reprintOf = 0;
    QString reason; // a void's reason; a rename's new name
    QString prevHash;
    QString hash;

    // Now, by this process.
    void stamp(const ProcessIdentity &p);
    // SHA-256 over every field but the hash, each with its length, so that no two records
    // share a form.
    QString computeHash() const;
};

// A series' row: the chain's last record, kept apart so that a deleted last record is found.
struct SqlRegister::SeriesRow
{
    QString id;
    QString name;
    qint64 lastSeq = 0;
    QString lastHash;
    qint64 longestRun = 0;
};

// What the register's two source files share.
namespace RegisterRows {

QString tr(const char *text);
// The columns of a record, in the order recordFrom() reads them.
extern const QString kRecordColumns;
SqlRegister::Record recordFrom(const DbRow &row);
QList<NumberRun> runsOf(const QString &encoded);
// The number after `n`; the highest number there is has none, and stays (a job continued from
// it meets it and is refused).
qint64 after(qint64 n);
// Times as the records keep them: UTC, ISO 8601 with milliseconds.
QString nowText();
QDateTime timeFrom(const QString &text);

} // namespace RegisterRows
