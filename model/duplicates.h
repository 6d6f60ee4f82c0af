#pragma once

#include <QString>
#include <optional>

struct Template;

// A number that a job prints on two different sheet sets (two sequence indexes). The same number
// twice on one sheet (a ticket and its stub) and on the Copies of one set are intended and never
// count. Found by arithmetic on the seeds, Step and Total Pages, so it costs nothing for any job
// size. Sheets are 1-based and counted as the user counts them, copies and skipped sheets included.
struct DuplicateNumber
{
    qint64 number = 0;
    // The first sheet in print order that repeats a number of an earlier set, and the first
    // sheet of that earlier set.
    qint64 sheet = 0;
    qint64 earlierSheet = 0;
};

// The job's first duplicated number: on the earliest repeating sheet, the lowest such number.
std::optional<DuplicateNumber> FindDuplicateNumber(const Template &doc);
// The warning for the user: the number, its two sheets and, where it helps, the cause.
QString DuplicateMessage(const Template &doc, const DuplicateNumber &duplicate);
