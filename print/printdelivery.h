#pragma once

#include "pdfjob.h"

#include <QString>

class QPrinter;

// Prints the selected sheets of the template's job on a printer so that nothing reaches the
// printer, or its output file, unless the whole job was made: the job is written into a
// temporary file first, then handed to CUPS as one job (a printer) or put in place of the
// output file (printing to a file). Cancelled and Failed leave no trace. A background that
// cannot go as vectors goes as an image, after a message through the progress.
// What the progress says of a job of `sheets` on `printer`, which prints `perMinute` sheets a
// minute (0: CUPS does not say): empty when it takes an hour or less.
QString LongJobNote(qint64 sheets, int perMinute, const QString &printer);
// The sheets a minute CUPS reports for a queue (or class); 0 when it reports none.
int SheetsPerMinute(const QString &printer);

// A job of more than `sheetsPerJob` sheets (0, or more than one PDF holds: that many) goes as
// several printer jobs (or files) of that many sheets, each titled with PartTitle().
JobResult PrintOnPrinter(const Template &doc, QPrinter &printer, const SheetSelection &sheets,
                         PrintProgress *progress, QString *error,
                         PrintBackgroundMode background = BackgroundAsInPdf,
                         qint64 sheetsPerJob = 0);
inline JobResult PrintOnPrinter(const Template &doc, QPrinter &printer, qint64 from, qint64 to,
                                PrintProgress *progress, QString *error,
                                PrintBackgroundMode background = BackgroundAsInPdf)
{
    return PrintOnPrinter(doc, printer, SheetSelection::of({{from, to}}), progress, error,
                          background);
}
