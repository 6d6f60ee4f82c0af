#pragma once

#include "registerlocation.h"

#include <QList>
#include <QString>

// A job's end that could not be written into its register (server down, disk full), kept in a
// file of its own in the user's data folder (register-journal/) until the next open of the same
// register writes it. The file names the register by a hash of its location without its password.
struct JournalEntry
{
    QString file; // where it is kept
    qint64 job = 0;
    QString issued; // NumberRuns::encode
    QString sheets;
    QString destination;
    QString time; // when the job ended, as the record keeps it
    QString workstation;
    QString user;
    qint64 pid = 0;
    QString startTime;
    QString bootId;
    // Which register, series and reservation it belongs to: a register restored from a backup or
    // made again reuses job ids, and the end must not be written onto another job. Empty in
    // entries of older versions, which the process identity above stands for.
    QString registerId;
    QString seriesId;
    QString reserveHash;
};

namespace RegisterJournal {

QString folder();
// Writes the entry and syncs it to the disk before returning; false with *error when even that
// fails.
bool write(const RegisterLocation &location, JournalEntry entry, QString *error);
// The entries kept for the register at `location`, oldest first.
QList<JournalEntry> entries(const RegisterLocation &location);
bool remove(const JournalEntry &entry);

} // namespace RegisterJournal
