#pragma once

#include "render/jobprogress.h"

#include "model/sheetselection.h"

#include <QString>
#include <functional>

struct Template;
class QIODevice;
class QPagedPaintDevice;

// How the PDF background goes out: as in the PDF (vectors, the default) or as an image
// rasterised at the device's resolution (for printers or files that need it).
enum PrintBackgroundMode
{
    BackgroundAsInPdf,
    BackgroundAsImage
};

// A PDF holds at most 8,388,607 objects in the readers print shops use, and a sheet takes two:
// a larger job is written, or sent to the printer, in parts.
inline constexpr qint64 kMostSheetsInAPdf = 4000000;
// The sheets of each part of a job asked for in parts of `requested` sheets (0: as few parts as
// can be): never more than one PDF holds.
qint64 SheetsPerPart(qint64 requested);
// The title of part `part` (1-based) of `parts` of the job titled `title`, the part printing
// `sheets`: "raffle (part 1 of 4: sheets 1-3000, numbers 1-3000, 3626-6625, …)".
QString PartTitle(const Template &doc, const QString &title, const SheetSelection &sheets,
                  qint64 part, qint64 parts);

// The libraries the job is made with and their versions: "Qt 6.4.2, Poppler 22.08.0, qpdf 11.3.0".
QString LibraryVersions();

// The file of part `part` (1-based) of a job in `parts` parts: OUT.pdf gives OUT-0001.pdf, …
QString PartFileName(const QString &path, qint64 part, qint64 parts);

// Writes the selected sheets of the template's job: as our own PDF into `out`, or, when asked
// for (BackgroundAsImage) or when the background or a head's font cannot go as vectors, drawn
// through Qt on the paged device that `imageDevice` makes then (its painter not yet begun), the
// background as an image. Why a job goes as an image is reported through the progress first
// where the image gives less than was asked for (the background, or heads that cannot be text);
// text our own PDF cannot set takes that path without a word, its page the same.
// *wroteImage tells the caller which of the two it got; `title` is our PDF's Title.
JobResult WriteJob(const Template &doc, QIODevice &out,
                   const std::function<QPagedPaintDevice &()> &imageDevice,
                   const SheetSelection &sheets, PrintBackgroundMode mode, PrintProgress *progress,
                   QString *error, bool *wroteImage = nullptr, const QString &title = QString());
