#pragma once

#include "data/datasource.h"
#include "data/rowindex.h"

#include <QCoreApplication>

// CSV and TSV as spreadsheets write them: our own reader, since Debian has no maintained C++
// RFC 4180 library for Qt (libcsv is C; libfccp a 2016 snapshot) and neither gives the offsets
// of records to index by. One pass over the file finds the separator, the encoding (UTF-8 when
// every byte sequence is valid UTF-8, else Windows-1252), the column names and where each row
// begins; row() reads one row's bytes with pread and parses them.
class CsvSource : public DataSource
{
    Q_DECLARE_TR_FUNCTIONS(CsvSource)

public:
    // A row longer than this is refused: it is nearly always a quote that is never closed, and
    // it would otherwise be read into memory whole.
    static constexpr qint64 kMaxRowBytes = 16 * 1024 * 1024;
    // As many columns as a spreadsheet has.
    static constexpr qint64 kMaxColumns = 16384;

    ~CsvSource() override;
    static std::unique_ptr<DataSource> open(const QString &path, QString *error);

    QString format() const override;
    QStringList columns() const override { return m_columns; }
    qint64 rowCount() const override { return m_rows.size() - 1; }
    std::optional<QStringList> row(qint64 index, QString *error) const override;
    QStringList notes() const override { return m_notes; }

    char separator() const { return m_separator; }
    bool isUtf8() const { return m_utf8; }

private:
    CsvSource();
    bool scan(const QString &path, QString *error);

    const quint64 m_id; // tells this source's rows from another's in a thread's read block
    int m_fd = -1;
    char m_separator = ',';
    bool m_utf8 = true;
    QStringList m_columns;
    QStringList m_notes;
    // Where each row begins, and where the last one ends.
    RowIndex m_rows;
};
