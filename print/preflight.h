#pragma once

#include "model/duplicates.h"

#include <QString>
#include <optional>

class RowValues;
class SheetDescription;
struct Template;

// What stands between a job and the paper, found before anything is made: what blocks it (a job
// without sheets, a symbol that cannot be made, a field naming a column the data file lacks, a
// row that cannot be read, cannot be encoded or leaves a required field empty) and what needs the
// user's answer (a number printed on two sheet sets). Callers show it their own way: a message
// box, stderr, a flag. The data's rows are those the job has open (Template::rows).
class Preflight
{
public:
    explicit Preflight(const Template &doc);
    // What blocks the job's fields by their names alone (a text that cannot be read, a column
    // the data file lacks), for a listing that draws nothing.
    static QString fieldsProblem(const Template &doc);

    // Why the job cannot be printed at all; empty when it can.
    const QString &blocking() const { return m_blocking; }
    // A number printed twice, and the warning that names it and its sheets.
    const std::optional<DuplicateNumber> &duplicate() const { return m_duplicate; }
    const QString &duplicateMessage() const { return m_duplicateMessage; }
    // How many rows of the data file have a label wider than its box, and the warning that says
    // so (the job prints them all the same); empty when none does.
    qint64 rowsRunningOver() const { return m_rowsRunningOver; }
    const QString &runningOverMessage() const { return m_runningOverMessage; }

private:
    QString checkFields(const Template &doc);
    QString checkRows(const Template &doc, const SheetDescription &sheet);
    QString checkRow(const Template &doc, const SheetDescription &sheet, qint64 row,
                     const RowValues &values);

    QString m_blocking;
    std::optional<DuplicateNumber> m_duplicate;
    QString m_duplicateMessage;
    qint64 m_rowsRunningOver = 0;
    QString m_runningOverMessage;
};
