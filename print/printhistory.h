#pragma once

#include "model/sheetselection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The print history of the program before the number register: one line a job in the user's
// data folder (history.tsv: UTF-8, tab-separated: time, template, printer or file, sheets, first
// and last number, step, "reprint" or nothing, the numbers printed as runs). No longer written;
// the register imports it once, and the Print History dialog still reads it.
struct PrintRecord
{
    QDateTime time;
    QString templatePath; // absolute; empty for a template never saved
    QString destination;  // the printer, or the file written
    QString sheets;       // "1-125", "37-40, 88"
    qint64 first = 0;     // the lowest and highest number printed
    qint64 last = 0;
    qint64 step = 1; // from one number to the next of the run, for Continue
    // A job that went no further than the template's jobs before it (a reprint after a jam):
    // shown as such; continuing from it would print numbers again.
    bool reprint = false;
    // The numbers printed, "37-40, 162-165, …" (a cut-and-stack reprint is a run a pile); empty in
    // records written before it was kept.
    QString numbers{};

    // The number after the last one printed.
    qint64 next() const { return last + std::max<qint64>(step, 1); }
};

namespace PrintHistory {

// The file, in the user's data folder.
QString fileName();
// Every record, oldest first; lines that cannot be read are left out.
QList<PrintRecord> read();
// Of the records of the saved template at `templatePath` (absolute), the index of the one that
// went furthest, the newest of equals: where its numbering continues, whatever was reprinted or
// printed in parts since; -1 for none.
qsizetype Furthest(const QList<PrintRecord> &records, const QString &templatePath);

} // namespace PrintHistory
