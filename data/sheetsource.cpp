/*
 * Turns cells that arrive in row order into records on the spool and decodes a record back into
 * strings on request. addCell() collects one row in m_cells; a cell of a later row, a repeat or
 * finish() passes it to flushRow(), which keeps row 0 as the header and spools the others. Sheet
 * row n is therefore spool record n - 1. Columns and rows can be read only after finish().
 */
#include "data/sheetsource.h"

#include "data/columnnames.h"

namespace {

// A row on the spool: each cell as its UTF-8 length (7 bits a byte, low first) and bytes.
void appendCell(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    quint64 n = quint64(utf8.size());
    // A length of 200 is written as 0xC8 (its low 7 bits, 72, plus the 0x80 that says more
    // follows) and 0x01. An empty text still needs its one zero byte to hold its column, hence do
    // rather than while.
    do {
        const uchar b = uchar(n & 0x7F);
        n >>= 7;
        out.append(char(n ? b | 0x80 : b));
    } while (n);
    out.append(utf8);
}

} // namespace

SheetSource::SheetSource(const QString &format) : m_format(format) {}

QString SheetSource::listNames(const QStringList &names)
{
    constexpr qsizetype kShown = 20;
    return names.mid(0, kShown).join(QLatin1String(", ")) +
           (names.size() > kShown ? QStringLiteral(", …") : QString());
}

bool SheetSource::addCell(qint64 row, qint64 column, const QString &text, QString *error)
{
    if (text.isEmpty())
        return true;
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (row >= kMaxRows)
        return fail(tr("Row %1: the sheet has more rows than a spreadsheet can.").arg(row + 1));
    if (column >= kMaxColumns)
        return fail(tr("Row %1: the sheet has more columns than a spreadsheet can.").arg(row + 1));
    if (text.size() > kMaxCellChars)
        return fail(
            tr("Row %1: a text holds more than %2 characters.").arg(row + 1).arg(kMaxCellChars));
    if (row < m_row)
        return fail(tr("Row %1: the sheet's rows are out of order.").arg(row + 1));
    if (row != m_row) {
        if (!flushRow(error))
            return false;
        m_row = row;
    }
    // Skipped columns become null strings. Within a row the cells may come in any order, and a
    // second text for the same column replaces the first.
    if (column >= m_cells.size())
        m_cells.resize(column + 1);
    m_cells[column] = text;
    m_any = true;
    return true;
}

bool SheetSource::repeatRow(qint64 times, QString *error)
{
    if (times <= 0 || m_cells.isEmpty())
        return true;
    // m_row + times is the index of the last repeat, so it has to stay below kMaxRows.
    if (m_row + times >= kMaxRows) {
        if (error)
            *error = tr("Row %1: the sheet has more rows than a spreadsheet can.").arg(m_row + 1);
        return false;
    }
    if (m_row == 0) {
        // The column names repeated: their first repeat is the first row of values.
        const QStringList cells = m_cells;
        // This stores the header and empties m_cells, so the copy is put back as row 1. With times
        // at 3, row 1 is spooled below and repeated twice, which leaves m_row at 3.
        if (!flushRow(error))
            return false;
        m_row = 1;
        m_cells = cells;
        if (--times == 0)
            return true;
    }
    if (!flushRow(error))
        return false;
    if (!m_rows.repeatLast(times)) {
        if (error)
            *error = tr("The sheet's rows cannot be written to the temporary folder.");
        return false;
    }
    m_row += times;
    return true;
}

bool SheetSource::flushRow(QString *error)
{
    if (m_cells.isEmpty())
        return true;
    m_columnCount = std::max<qint64>(m_columnCount, m_cells.size());
    if (m_row == 0) {
        m_header = m_cells;
        m_cells.clear();
        return true;
    }
    bool ok = true;
    // Rows without cells get empty records so that numbers stay aligned: after row 3 the count is
    // 3, and row 6 adds records 3 and 4 before its own record 5.
    while (ok && m_rows.count() < m_row - 1)
        ok = m_rows.append({});
    QByteArray bytes;
    for (const QString &cell : std::as_const(m_cells))
        appendCell(bytes, cell);
    ok = ok && m_rows.append(bytes);
    m_cells.clear();
    if (!ok && error)
        *error = m_rows.full()
                     ? tr("Row %1: the sheet holds more than 2 GB of values.").arg(m_row + 1)
                     : tr("The sheet's rows cannot be written to the temporary folder.");
    return ok;
}

bool SheetSource::finish(QString *error)
{
    if (!flushRow(error))
        return false;
    if (!m_any) {
        if (error)
            *error = tr("The sheet is empty.");
        return false;
    }
    if (!m_rows.finish()) {
        if (error)
            *error = tr("The sheet's rows cannot be written to the temporary folder.");
        return false;
    }
    // Left until now because a later row may be wider than the header, and the names must cover
    // the widest one.
    m_columns = uniqueColumnNames(m_header, std::max<qint64>(1, m_columnCount), &m_notes);
    return true;
}

std::optional<QStringList> SheetSource::row(qint64 index, QString *error) const
{
    if (index < 0 || index >= rowCount()) {
        if (error)
            *error = tr("Row %1: the sheet has %2 rows.").arg(index + 1).arg(rowCount());
        return std::nullopt;
    }
    const QByteArrayView bytes = m_rows.record(index);
    QStringList values;
    values.reserve(m_columns.size());
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    qsizetype i = 0;
    while (i < bytes.size()) {
        quint64 n = 0;
        int shift = 0;
        // The shift limit ends a length after ten bytes, so that damaged data cannot shift past
        // the 64 bits of n.
        while (i < bytes.size() && shift < 64) {
            const uchar b = p[i++];
            n |= quint64(b & 0x7F) << shift;
            shift += 7;
            if (!(b & 0x80))
                break;
        }
        if (n > quint64(bytes.size() - i)) { // only a damaged temporary file
            if (error)
                *error = tr("Row %1 cannot be read back from the temporary folder.").arg(index + 1);
            return std::nullopt;
        }
        values.append(QString::fromUtf8(bytes.data() + i, qsizetype(n)));
        i += qsizetype(n);
    }
    // A record stops at the last cell its row had, so shorter rows, and empty ones, are filled up
    // to the column count.
    while (values.size() < m_columns.size())
        values.append(QString());
    return values;
}
