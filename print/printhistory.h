#pragma once

#include "model/sheetselection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct Template;

// What was printed, one line a job in the user's data folder (history.tsv: UTF-8, tab-separated:
// time, template, printer or file, sheets, first and last number, step, "reprint" or nothing), so
// that an invoice book numbered over months continues where it stopped.
struct PrintRecord
{
    QDateTime time;
    QString templatePath; // absolute; empty for a template never saved
    QString destination;  // the printer, or the file written
    QString sheets;       // "1-125", "37-40, 88"
    qint64 first = 0;     // the lowest and highest number printed
    qint64 last = 0;
    qint64 step = 1; // from one number to the next of the run, for Continue
    // Sheets that stop short of the job's end (a reprint after a jam): continuing from it would
    // print the rest of the job again, so Continue passes over it.
    bool reprint = false;

    // The number after the last one printed.
    qint64 next() const { return last + std::max<qint64>(step, 1); }
};

namespace PrintHistory {

// The file, in the user's data folder.
QString fileName();
// The record of a job of `sheets` of the template, with the numbers its heads print there.
PrintRecord record(const Template &doc, const SheetSelection &sheets, const QString &templatePath,
                   const QString &destination);
// Appends the record; false with *error when the history cannot be written (the job stands).
bool append(const PrintRecord &record, QString *error);
// Every record, oldest first; lines that cannot be read are left out.
QList<PrintRecord> read();
// The last record of the template at `templatePath` that is no reprint: where its numbering
// continues.
std::optional<PrintRecord> lastOf(const QString &templatePath);

} // namespace PrintHistory
