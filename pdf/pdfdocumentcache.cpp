#include "pdfdocumentcache.h"

#include <algorithm>

namespace {

// Whether the array holds a share of its storage (not raw data of someone else's). data_ptr()
// only hands out the pointer: nothing is detached.
bool ownsStorage(const QByteArray &bytes)
{
    return const_cast<QByteArray &>(bytes).data_ptr().isMutable();
}

// Whether the kept bytes (always storage of the entry's own) are these. Owned storage the entry
// shares cannot be freed or written while it is held, so its address is the bytes; storage the
// caller does not own (raw data) may be written after this call, so it is compared in full.
bool sameBytes(const QByteArray &kept, const QByteArray &bytes)
{
    if (kept.size() != bytes.size())
        return false;
    if (ownsStorage(bytes))
        return kept.constData() == bytes.constData();
    return std::equal(kept.begin(), kept.end(), bytes.begin());
}

} // namespace

PdfPage PdfDocumentCache::page(const QByteArray &bytes, int number, QString *error)
{
    if (error)
        error->clear();
    if (bytes.isEmpty())
        return {};
    std::shared_ptr<const PdfContent> content;
    {
        QMutexLocker lock(&m_mutex);
        auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                  [&](const Entry &e) { return sameBytes(e.bytes, bytes); });
        if (found == m_entries.end()) {
            // Raw data is copied: what is kept must stay the bytes it was opened from.
            Entry entry{ownsStorage(bytes) ? bytes : QByteArray(bytes.constData(), bytes.size()),
                        nullptr, QString()};
            try {
                entry.content = PdfContent::open(entry.bytes);
            } catch (const PdfError &e) {
                entry.error = e.message();
            }
            if (m_entries.size() >= 4)
                m_entries.pop_back();
            m_entries.push_front(std::move(entry));
            found = m_entries.begin();
        }
        if (!found->content) {
            if (error)
                *error = found->error;
            return {};
        }
        content = found->content;
    }
    try {
        return PdfPage(content, number);
    } catch (const PdfError &e) {
        if (error)
            *error = e.message();
        return {};
    }
}
