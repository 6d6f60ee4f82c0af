#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// A data file beside the numbers: CSV or TSV as spreadsheets write them, or the first (or a named)
// sheet of an .xlsx or .ods file, values as the spreadsheet shows them. Row 0 is the first row
// after the column names. Rows are read when asked for, through an index of where each begins,
// so that memory stays flat in the row count.
class DataSource
{
public:
    virtual ~DataSource() = default;

    // nullptr with *error ("Line 12: a quote is not closed.") when the file cannot be read.
    // `sheet` names the sheet of an .xlsx or .ods file, whatever its case; empty for the first.
    static std::unique_ptr<DataSource> open(const QString &path, const QString &sheet,
                                            QString *error);
    // The sheets of an .xlsx or .ods file in their order; empty for CSV and TSV, and with
    // *error when the file cannot be read.
    static QStringList sheetNames(const QString &path, QString *error);

    virtual QString format() const = 0; // "CSV", "TSV", "XLSX", "ODS"
    virtual QStringList columns() const = 0;
    virtual qint64 rowCount() const = 0;
    // The row's values, one a column (missing trailing values are empty); nullopt with *error
    // naming the line or row when it cannot be read.
    virtual std::optional<QStringList> row(qint64 index, QString *error) const = 0;
    // Safe to call row() from several threads at once.

    // What reading changed, for the user: a blank or repeated column name and the name it got.
    virtual QStringList notes() const = 0;
};
