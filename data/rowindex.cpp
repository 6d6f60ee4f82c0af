/*
 * Collects 64-bit offsets in a memory buffer and, once that is full, moves them in blocks to a
 * temporary file. The first m_written entries are in the file and the rest in the buffer, in
 * order, which is what truncate() relies on to cut the list in the right place. A spilled list can
 * be read only after finish() has mapped the file.
 */
#include "data/rowindex.h"

namespace {
// Below this many entries (512 KB) the index never touches the disk.
constexpr size_t kBufferEntries = 64 * 1024;
} // namespace

RowIndex::RowIndex()
{
    m_buffer.reserve(1024);
}

bool RowIndex::append(qint64 offset)
{
    if (m_buffer.size() == kBufferEntries && !flush())
        return false;
    m_buffer.push_back(offset);
    ++m_count;
    return true;
}

bool RowIndex::flush()
{
    if (!m_spilled) {
        if (!m_file.open())
            return false;
        m_spilled = true;
    }
    const qint64 bytes = qint64(m_buffer.size() * sizeof(qint64));
    if (m_file.write(reinterpret_cast<const char *>(m_buffer.data()), bytes) != bytes)
        return false;
    m_written += qint64(m_buffer.size());
    m_buffer.clear();
    return true;
}

bool RowIndex::truncate(qint64 count)
{
    if (count >= m_count)
        return true;
    if (count >= m_written)
        m_buffer.resize(size_t(count - m_written));
    else {
        m_buffer.clear();
        m_written = count;
        const qint64 bytes = count * qint64(sizeof(qint64));
        // The seek matters as much as the resize: resizing leaves the write position where it was,
        // and the next flush() must continue right after entry count - 1.
        if (!m_file.resize(bytes) || !m_file.seek(bytes))
            return false;
    }
    m_count = count;
    return true;
}

bool RowIndex::finish()
{
    if (!m_spilled) {
        m_buffer.shrink_to_fit();
        return true;
    }
    if (!m_buffer.empty() && !flush())
        return false;
    m_buffer = {};
    if (!m_file.flush())
        return false;
    uchar *map = m_file.map(0, m_count * qint64(sizeof(qint64)));
    m_map = reinterpret_cast<const qint64 *>(map);
    return m_map != nullptr;
}

qint64 RowIndex::at(qint64 index) const
{
    Q_ASSERT(index >= 0 && index < m_count);
    return m_spilled ? m_map[index] : m_buffer[size_t(index)];
}
