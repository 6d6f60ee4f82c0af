#pragma once

#include "pdfout/pdfcontentbuilder.h"

#include <QFuture>
#include <QList>
#include <QRectF>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PdfDocumentWriter;
class PdfHeads;
class SheetDescription;
class SheetSelection;

// The sheets' contents of a job whose heads are plain text, made ahead in batches on the
// thread pool while the one writer writes them in order. Each batch patches its own copy of a
// content (SheetContent) from its first sheet on, so the bytes are those of one thread. The
// batches in flight are bounded: memory does not grow with the job.
class ContentBatches
{
public:
    // Whether the template's sheets can be made this way: every head plain text whose place
    // and bands do not depend on its label's advance, no data file's rows or fields.
    static bool suits(const SheetDescription &sheet, const std::vector<bool> &asGlyphs,
                      bool readsFields);

    // `threads` batches (at least two) are made at once.
    ContentBatches(const SheetDescription &sheet, const SheetSelection &selection,
                   const PdfHeads &heads, PdfForm background, const QList<QRectF> &cutMarks,
                   PdfDocumentWriter &pdf, int threads);
    // Waits for the batches still being made.
    ~ContentBatches();
    ContentBatches(const ContentBatches &) = delete;
    ContentBatches &operator=(const ContentBatches &) = delete;

    // The content of the selection's next sheet, empty for a blank one; asked for once a sheet,
    // in order. Valid until the next call. The characters it shows are noted in the writer.
    std::string_view next();

    static constexpr size_t kSheets = 1024; // a batch

private:
    struct Batch
    {
        std::vector<qint64> sheets; // 1-based sheet numbers
        std::string bytes;          // the contents one after the other
        std::vector<size_t> ends;   // where each sheet's content ends in `bytes`
        PdfContentBuilder shown;    // what the batch's contents show (its notes)
        QFuture<void> done;
    };
    // Starts the next batch; false past the selection's end.
    bool launch();
    void make(Batch &batch) const;

    const SheetDescription &m_sheet;
    const SheetSelection &m_selection;
    const PdfHeads &m_heads;
    PdfForm m_background;
    QList<QRectF> m_cutMarks;
    PdfDocumentWriter &m_pdf;
    size_t m_inFlight;
    std::deque<std::unique_ptr<Batch>> m_batches;
    std::unique_ptr<Batch> m_done; // the batch of the sheet handed out last
    size_t m_at = 0;               // the next sheet within the front batch
    qsizetype m_range = 0;         // where the next batch begins
    qint64 m_inRange = 0;
};
