#pragma once

#include "pdfcontent.h"

#include <QMutex>
#include <deque>

// The documents opened for a template's PDF bytes, kept while the same bytes are drawn again (the
// last few), so that a view's repaints and a job's sheets open the file once. Owned by who draws
// (a view, a preview, a job); safe to use from several threads.
class PdfDocumentCache
{
public:
    // As PdfPageOf, from a document kept for the same bytes when there is one.
    PdfPage page(const QByteArray &bytes, int number, QString *error = nullptr);

private:
    struct Entry
    {
        QByteArray bytes; // held: storage the cache owns a share of cannot hold other bytes
        std::shared_ptr<const PdfContent> content; // null: cannot be opened
        QString error;
    };

    QMutex m_mutex;
    std::deque<Entry> m_entries;
};
