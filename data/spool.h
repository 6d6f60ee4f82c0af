#pragma once

#include "data/rowindex.h"

#include <QByteArrayView>
#include <QTemporaryFile>

// Records of bytes appended once to a temporary file and then read by their number from any
// thread, through a read-only mapping: a sheet's rows, an .xlsx file's shared strings. Memory
// stays flat however many there are.
class Spool
{
public:
    // Beyond this the file is refused rather than filling the disk.
    static constexpr qint64 kMaxBytes = qint64(2) * 1024 * 1024 * 1024;

    Spool() = default;
    Spool(const Spool &) = delete;
    Spool &operator=(const Spool &) = delete;

    // false when the temporary file cannot be written or would pass kMaxBytes.
    bool append(QByteArrayView record);
    // The last record `times` more times, its bytes stored once (a spreadsheet's repeated row).
    bool repeatLast(qint64 times);
    bool finish();
    bool full() const { return m_size > kMaxBytes; }

    qint64 count() const { return m_count; }
    QByteArrayView record(qint64 index) const;

private:
    QTemporaryFile m_file;
    RowIndex m_index; // each record's begin and end: repeats share their bytes
    qint64 m_size = 0;
    qint64 m_lastSize = 0; // the last record's
    qint64 m_count = 0;
    const uchar *m_map = nullptr;
};
