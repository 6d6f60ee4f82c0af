/*
 * Writes records back to back and notes two offsets for each in the index, so record n lies
 * between entries 2n and 2n + 1. A repeat adds another pair pointing at the same bytes. record()
 * needs finish() first and returns a view into the mapping, valid only while the Spool lives.
 */
#include "data/spool.h"

bool Spool::append(QByteArrayView record)
{
    if (m_size + record.size() > kMaxBytes) {
        // Going past the limit makes full() true, which tells callers this refusal from a failed
        // write.
        m_size = kMaxBytes + 1;
        return false;
    }
    if (!m_file.isOpen() && !m_file.open())
        return false;
    if (!m_index.append(m_size) || !m_index.append(m_size + record.size()))
        return false;
    if (!record.isEmpty() && m_file.write(record.data(), record.size()) != record.size())
        return false;
    m_size += record.size();
    m_lastSize = record.size();
    ++m_count;
    return true;
}

bool Spool::repeatLast(qint64 times)
{
    if (m_count == 0)
        return times <= 0;
    const qint64 begin = m_size - m_lastSize;
    const qint64 end = m_size;
    for (qint64 k = 0; k < times; ++k) {
        if (!m_index.append(begin) || !m_index.append(end))
            return false;
        ++m_count;
    }
    return true;
}

bool Spool::finish()
{
    if (!m_index.finish())
        return false;
    // Zero bytes cannot be mapped, and record() never touches the map for empty records.
    if (m_size == 0)
        return true;
    if (!m_file.flush())
        return false;
    m_map = m_file.map(0, m_size);
    return m_map != nullptr;
}

QByteArrayView Spool::record(qint64 index) const
{
    const qint64 begin = m_index.at(2 * index);
    const qint64 end = m_index.at(2 * index + 1);
    if (begin == end)
        return {};
    return QByteArrayView(reinterpret_cast<const char *>(m_map + begin), end - begin);
}
