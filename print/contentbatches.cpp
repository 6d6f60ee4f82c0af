#include "contentbatches.h"

#include "pdfheads.h"
#include "sheetcontent.h"

#include "model/sheetselection.h"
#include "render/sheet.h"

#include "pdfout/pdfdocumentwriter.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

bool ContentBatches::suits(const SheetDescription &sheet, const std::vector<bool> &asGlyphs,
                           bool readsFields)
{
    // Measuring a label takes Qt's fonts, which the writer's thread keeps to itself; glyphs and
    // symbols are made with caches of their own; a data file's rows are read in order.
    if (readsFields)
        return false;
    if (std::any_of(asGlyphs.begin(), asGlyphs.end(), [](bool glyphs) { return glyphs; }))
        return false;
    return std::all_of(sheet.heads().begin(), sheet.heads().end(), [](const SheetHead &head) {
        return head.kind == HeadKind::Text && head.align == 0 && head.underline.isEmpty() &&
               head.strikeOut.isEmpty();
    });
}

ContentBatches::ContentBatches(const SheetDescription &sheet, const SheetSelection &selection,
                               const PdfHeads &heads, PdfForm background,
                               const QList<QRectF> &cutMarks, PdfDocumentWriter &pdf, int threads)
    : m_sheet(sheet), m_selection(selection), m_heads(heads), m_background(background),
      m_cutMarks(cutMarks), m_pdf(pdf), m_inFlight(size_t(std::max(threads, 2)) + 1)
{
    while (m_batches.size() < m_inFlight && launch()) {
    }
}

ContentBatches::~ContentBatches()
{
    for (const std::unique_ptr<Batch> &batch : m_batches)
        batch->done.waitForFinished();
}

bool ContentBatches::launch()
{
    const QList<SheetSelection::Range> &ranges = m_selection.ranges();
    auto batch = std::make_unique<Batch>();
    while (batch->sheets.size() < kSheets && m_range < ranges.size()) {
        batch->sheets.push_back(ranges[m_range].first + m_inRange);
        if (ranges[m_range].first + ++m_inRange > ranges[m_range].last) {
            ++m_range;
            m_inRange = 0;
        }
    }
    if (batch->sheets.empty())
        return false; // the selection's end
    Batch *b = batch.get();
    b->done = QtConcurrent::run(QThreadPool::globalInstance(), [this, b] { make(*b); });
    m_batches.push_back(std::move(batch));
    return true;
}

void ContentBatches::make(Batch &batch) const
{
    SheetContent content(m_sheet, m_heads, m_background, m_cutMarks);
    PdfContentBuilder builder;
    std::vector<std::string> labels;
    batch.ends.reserve(batch.sheets.size());
    for (const qint64 number : batch.sheets) {
        const SheetPlace place = m_sheet.place(number);
        if (place.index >= 0) {
            m_sheet.labels(place, labels);
            const std::string_view page = content.make(builder, place.index, labels, nullptr);
            batch.bytes.append(page.data(), page.size());
            builder.clear();
        }
        batch.ends.push_back(batch.bytes.size());
    }
    // The builder's notes outlive its clearing: they are the batch's.
    batch.shown = std::move(builder);
}

std::string_view ContentBatches::next()
{
    if (m_batches.empty())
        return {}; // past the selection: nothing asks for it
    Batch *batch = m_batches.front().get();
    if (m_at == 0) {
        batch->done.waitForFinished();
        m_pdf.noteShown(batch->shown);
    }
    const size_t begin = m_at == 0 ? 0 : batch->ends[m_at - 1];
    const std::string_view page(batch->bytes.data() + begin, batch->ends[m_at] - begin);
    if (++m_at == batch->sheets.size()) {
        // Handed out in full: the view stays valid until the next call, the batch with it.
        m_done = std::move(m_batches.front());
        m_batches.pop_front();
        m_at = 0;
        launch();
    }
    return page;
}
