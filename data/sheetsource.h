#pragma once

#include "data/datasource.h"
#include "data/spool.h"

#include <QCoreApplication>

// A sheet of an .xlsx or .ods file, read once by its reader into a spool of rows: the reader adds
// the cells that show something, by row and column from 0, rows in order; rows and cells it skips
// are empty. Row 0 holds the column names. Empty rows at the end are no rows.
class SheetSource : public DataSource
{
    Q_DECLARE_TR_FUNCTIONS(SheetSource)

public:
    static constexpr qint64 kMaxRows = 16 * 1024 * 1024; // LibreOffice's largest sheet
    static constexpr qint64 kMaxColumns = 16384;         // Excel's and LibreOffice's
    // Thirty times what Excel lets a cell hold; a longer text is a hostile file's.
    static constexpr qsizetype kMaxCellChars = 1024 * 1024;

    explicit SheetSource(const QString &format);
    // Sheet names for a message: the first twenty.
    static QString listNames(const QStringList &names);

    // false with *error past the limits or when the spool cannot be written.
    bool addCell(qint64 row, qint64 column, const QString &text, QString *error);
    // The row being added `times` more times after it, stored once.
    bool repeatRow(qint64 times, QString *error);
    bool finish(QString *error);

    QString format() const override { return m_format; }
    QStringList columns() const override { return m_columns; }
    qint64 rowCount() const override { return m_rows.count(); }
    std::optional<QStringList> row(qint64 index, QString *error) const override;
    QStringList notes() const override { return m_notes; }

private:
    bool flushRow(QString *error);

    QString m_format;
    QStringList m_columns;
    QStringList m_notes;
    Spool m_rows;
    QStringList m_header;
    qint64 m_row = -1;   // the row being added
    QStringList m_cells; // its cells so far
    bool m_any = false;  // a cell was added
    qint64 m_columnCount = 0;
};
