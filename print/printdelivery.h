#pragma once

#include "pdfjob.h"

#include <QString>

class QPrinter;

// Delivery to CUPS: a part of a job is written whole into a spool file that has no name in the
// temporary folder, then streamed to the queue as one job, its title the printer's document
// name. PrintRun decides the parts and what becomes of them. A background that cannot go as
// vectors goes as an image, after a message through the progress.

// Sends the selected sheets to the printer's queue as one job: Done with its id in *jobId.
// Cancelled, also during the upload, and Failed take the job back from the queue; one that
// could not be taken back may print, and has its id in *jobId.
JobResult SendToCups(const Template &doc, QPrinter &printer, const SheetSelection &sheets,
                     PrintProgress *progress, QString *error, PrintBackgroundMode background,
                     int *jobId);
// Takes the job back from the queue while it waits there (pending or held); false once it has
// started printing or is done, and then it stays.
bool WithdrawFromCups(const QString &printer, int jobId);

// What the progress says of a job of `sheets` on `printer`, which prints `perMinute` sheets a
// minute (0: CUPS does not say): empty when it takes an hour or less.
QString LongJobNote(qint64 sheets, int perMinute, const QString &printer);
// The sheets a minute CUPS reports for a queue (or class); 0 when it reports none.
int SheetsPerMinute(const QString &printer);
// The note for a job of `sheets` on `printer`, asking CUPS only when the job is long enough.
QString LongJobNoteFor(const QString &printer, qint64 sheets);
