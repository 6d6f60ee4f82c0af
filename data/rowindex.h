#pragma once

#include <QTemporaryFile>
#include <vector>

// Where each row of a data file begins, appended once in order and then read from any thread.
// A short index stays in memory; a long one goes to a temporary file mapped for reading, so that
// the process's memory stays flat however many rows there are (8 bytes a row on disk).
class RowIndex
{
public:
    RowIndex();
    RowIndex(const RowIndex &) = delete;
    RowIndex &operator=(const RowIndex &) = delete;

    // false when the temporary file cannot be written (a full disk).
    bool append(qint64 offset);
    // Drops the entries from count on (before finish()).
    bool truncate(qint64 count);
    // Ends the appends; the entries are then readable.
    bool finish();

    qint64 size() const { return m_count; }
    qint64 at(qint64 index) const;

private:
    bool flush();

    std::vector<qint64> m_buffer;
    QTemporaryFile m_file;
    qint64 m_count = 0;
    qint64 m_written = 0; // entries in the file
    bool m_spilled = false;
    const qint64 *m_map = nullptr;
};
