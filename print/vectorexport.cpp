#include "vectorexport.h"

#include "pdfheads.h"
#include "sheetcontent.h"

#include "render/drawingcache.h"
#include "render/fontmeasurer.h"
#include "render/sheet.h"
#include "render/sheetfields.h"
#include "render/symbol.h"

#include "data/datasource.h"
#include "model/cp1252.h"
#include "model/fieldtext.h"
#include "model/template.h"

#include "color/colorprofiles.h"
#include "pdfout/fontembedder.h"
#include "pdfout/pdfdocumentwriter.h"
#include "pdfout/pdftextshaper.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

// The characters the data file's rows bring into the heads' texts: every one the job's rows hold
// in a column a text names, once each. Empty without rows.
QStringList columnsOf(const Head &head)
{
    Template one;
    one.heads = {head};
    return TextColumns(one);
}

QString rowCharacters(const Template &doc)
{
    const DataSource *source = doc.rows.source.get();
    if (!source || !doc.readsFields())
        return {};
    // The preflight's pass over the rows found them already, as a rule.
    std::unique_lock<std::mutex> lock;
    if (doc.rows.facts) {
        lock = std::unique_lock<std::mutex>(doc.rows.facts->mutex);
        if (doc.rows.facts->characters)
            return *doc.rows.facts->characters;
    }
    const QStringList names = TextColumns(doc);
    const QStringList columns = source->columns();
    std::vector<qsizetype> used;
    for (qsizetype c = 0; c < columns.size(); ++c)
        if (names.contains(columns[c]))
            used.push_back(c);
    std::vector<bool> seen(0x10000);
    QString chars;
    for (qint64 r = doc.rows.first; !used.empty() && r < doc.rows.first + doc.rows.count; ++r) {
        QString error;
        const std::optional<QStringList> values = source->row(r, &error);
        if (!values)
            continue; // the preflight names it; the label prints it empty
        for (qsizetype c : used)
            for (QChar ch : values->value(c))
                if (!seen[ch.unicode()]) {
                    seen[ch.unicode()] = true;
                    chars += ch;
                }
    }
    if (doc.rows.facts)
        doc.rows.facts->characters = chars;
    return chars;
}

// The symbols of the sheets to come, made on every core in batches: libzint takes longer over one
// QR code than the writer over a whole sheet of text. The batch after the one being drawn is made
// meanwhile, so that drawing and making overlap; two batches at most are held, each small enough
// to keep memory flat: 64 sheets, fewer when they hold many symbols.
class SymbolBatches
{
public:
    static constexpr size_t kSymbols = 512;

    SymbolBatches(const SheetDescription &sheet, const SheetSelection &selection)
        : m_sheet(sheet), m_selection(selection)
    {
        const std::vector<SheetHead> &heads = sheet.heads();
        for (size_t i = 0; i < heads.size(); ++i)
            if (heads[i].kind != HeadKind::Text)
                m_heads.push_back(i);
        m_sheets = std::clamp<size_t>(kSymbols / std::max<size_t>(m_heads.size(), 1), 1, 64);
    }
    ~SymbolBatches()
    {
        // A job that stops early leaves the next batch being made: its work refers to this.
        for (Batch &batch : m_batches) {
            batch.made.cancel();
            batch.made.waitForFinished();
        }
    }
    SymbolBatches(const SymbolBatches &) = delete;
    SymbolBatches &operator=(const SymbolBatches &) = delete;

    // The symbols of the next sheet of the selection, one a symbol head; null when no head is a
    // symbol. Asked for once a sheet, in order; what it gives stays valid until the next call.
    const SymbolShape *next()
    {
        if (m_heads.empty())
            return nullptr;
        if (m_at == m_batches[m_current].sheets) {
            if (!m_started) {
                start(m_batches[0]);
                m_started = true;
            } else {
                m_current ^= 1;
            }
            Batch &batch = m_batches[m_current];
            batch.made.waitForFinished();
            m_at = 0;
            start(m_batches[m_current ^ 1]); // drawn once this one is
        }
        m_last = m_batches[m_current].symbols.data() + m_at++ * m_heads.size();
        return m_last;
    }

    // Why a symbol of the sheet last handed out, of sequence index `index`, cannot be made;
    // empty when they all can (or none shows).
    QString failure(qint64 index) const
    {
        for (size_t k = 0; k < m_heads.size(); ++k)
            if (!m_last[k].isValid())
                return m_sheet.symbolFailure(index, m_heads[k], m_last[k].error);
        return {};
    }

private:
    struct Batch
    {
        std::vector<std::pair<SheetPlace, size_t>>
            work; // the sheet, the head; by the symbol's place
        std::vector<SymbolShape> symbols;
        size_t sheets = 0;
        QFuture<void> made;
    };

    // Starts making the symbols of the selection's next sheets into `batch` on the pool.
    void start(Batch &batch)
    {
        batch.work.clear();
        const QList<SheetSelection::Range> &ranges = m_selection.ranges();
        while (batch.work.size() < m_sheets * m_heads.size() && m_range < ranges.size()) {
            const SheetPlace place = m_sheet.place(ranges[m_range].first + m_inRange);
            for (size_t h : m_heads)
                batch.work.emplace_back(place, h);
            if (ranges[m_range].first + ++m_inRange > ranges[m_range].last) {
                ++m_range;
                m_inRange = 0;
            }
        }
        batch.sheets = batch.work.size() / m_heads.size();
        // The shapes drawn before are replaced on the pool, which made them: freed there, their
        // memory is the allocator's fast case.
        batch.symbols.resize(batch.work.size());
        batch.made =
            QtConcurrent::map(batch.work, [this, &batch](const std::pair<SheetPlace, size_t> &job) {
                SymbolShape &shape = batch.symbols[size_t(&job - batch.work.data())];
                if (job.first.index < 0 || !m_sheet.shows(job.first.index, job.second)) {
                    shape = SymbolShape(); // blank
                    return;
                }
                const SheetHead &head = m_sheet.heads()[job.second];
                shape = MakeSymbol(head.kind, m_sheet.symbolData(job.first, job.second),
                                   head.humanReadable, head.symbolSize);
            });
    }

    const SheetDescription &m_sheet;
    const SheetSelection &m_selection;
    std::vector<size_t> m_heads;
    Batch m_batches[2];
    int m_current = 0; // the batch being drawn
    bool m_started = false;
    const SymbolShape *m_last = nullptr;
    size_t m_sheets = 0;   // in a batch
    size_t m_at = 0;       // sheets of the current batch handed out
    qsizetype m_range = 0; // where the next batch begins
    qint64 m_inRange = 0;
};

// The sequence indexes of the selection's sheets from its `from`th (0-based), `count` of them;
// blank sheets have none.
std::vector<qint64> indexesOf(const SheetDescription &sheet, const SheetSelection &selection,
                              qint64 from, qint64 count)
{
    std::vector<qint64> indexes;
    qint64 at = 0;
    for (const SheetSelection::Range &range : selection.ranges()) {
        const qint64 size = range.last - range.first + 1;
        if (at + size <= from) {
            at += size;
            continue;
        }
        for (qint64 s = range.first + std::max<qint64>(0, from - at);
             s <= range.last && qint64(indexes.size()) < count; ++s)
            if (const qint64 index = sheet.indexOfSheet(s); index >= 0)
                indexes.push_back(index);
        at += size;
        if (at >= from + count)
            break;
    }
    return indexes;
}

} // namespace

QString MissingCharacterProblem(const Template &doc)
{
    // The heads' fonts alone: which faces a font has does not depend on its size.
    const QString rows = rowCharacters(doc);
    for (qsizetype i = 0; i < doc.heads.size(); ++i) {
        const Head &head = doc.heads[i];
        const QString used = PdfHeads::characters(head) +
                             (rows.isEmpty() || columnsOf(head).isEmpty() ? QString() : rows);
        if (QString problem =
                PdfHeads::missingCharacterProblem(twipFontFor(head.font), int(i), used);
            !problem.isEmpty())
            return problem;
    }
    return {};
}

QString SpotNameProblem(const Template &doc)
{
    // A name of more than 127 bytes is beyond what PDF names hold: readers warn and a preflight
    // rejects the file. "None" never prints, and "All" prints on every plate: a head in either
    // would be recorded as printed without its own plate.
    constexpr qsizetype kLongestName = 127;
    for (qsizetype i = 0; i < doc.heads.size(); ++i) {
        const Ink &ink = doc.heads[i].ink;
        if (ink.kind != Ink::Kind::Spot)
            continue;
        const QString head = i == 0 ? Tr::tr("The master head") : Tr::tr("Head %1").arg(i + 1);
        if (ink.spot == QLatin1String("None") || ink.spot == QLatin1String("All"))
            return Tr::tr("%1 prints in a spot ink named \"%2\", a name PDF keeps for %3. "
                          "Rename the ink.")
                .arg(head, ink.spot,
                     ink.spot == QLatin1String("None") ? Tr::tr("an ink that never prints")
                                                       : Tr::tr("every plate at once"));
        if (QByteArray(ink.spot.toUtf8()).replace('\0', QByteArray()).size() > kLongestName)
            return Tr::tr("%1 prints in a spot ink whose name is longer than the %2 bytes a PDF "
                          "name holds. Give the ink a shorter name.")
                .arg(head)
                .arg(kLongestName);
    }
    return {};
}

QString DataFailure(const SheetDescription &sheet)
{
    return Tr::tr("The data file could not be read while the job was made: %1")
        .arg(sheet.rowFailure());
}

JobResult ExportVectorJob(const Template &doc, QIODevice &out, const SheetSelection &selection,
                          PrintProgress *progress, QString *error, bool *needsRaster,
                          const QString &title, bool *rasterLoses)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return JobResult::Failed;
    };
    const auto failAsImage = [&](const QString &message, bool loses = true) {
        if (needsRaster)
            *needsRaster = true;
        if (rasterLoses)
            *rasterLoses = loses;
        return fail(message);
    };
    if (needsRaster)
        *needsRaster = false;
    if (rasterLoses)
        *rasterLoses = false;
    if (const QString spot = SpotNameProblem(doc); !spot.isEmpty())
        return fail(spot);
    DrawingCache drawing;
    const SheetDescription sheet(doc, drawing);
    const QSizeF pageSize = sheet.pagePoints();
    const qint64 count = selection.count();
    PdfDocumentWriter pdf(&out, pageSize, count);
    pdf.setInfo(title, QCoreApplication::applicationName());
    // Page twips (origin at the top-left, y up) to PDF points (origin at the bottom-left).
    const QTransform twipsToPoints(1.0 / 20, 0, 0, 1.0 / 20, 0, pageSize.height());

    const SheetBackground &background = sheet.background();
    // Under PDF/X the background is made fit for it where it can be, its device RGB as sRGB.
    const QByteArray sRgb = doc.output.pdfx ? ColorProfiles::sRgbProfile() : QByteArray();
    if (!background.isEmpty()) {
        QString why;
        if (!pdf.setBackground(background.page.content()->data(), background.page.number(),
                               background.toPage * twipsToPoints, &why,
                               doc.output.pdfx ? &sRgb : nullptr))
            return failAsImage(Tr::tr("The PDF background cannot be written as vectors (%1); it is "
                                      "printed as an image.")
                                   .arg(why));
    }
    if (!doc.output.isDefault()) {
        PdfPrintReady ready;
        ready.bleed = std::max(0, doc.output.bleed) / 20.0;
        ready.marks = doc.output.marks;
        ready.backgroundBleeds = background.tiles.isEmpty();
        ready.pdfx = doc.output.pdfx;
        if (ready.pdfx) {
            // A file that claims PDF/X conforms: a background that keeps it from conforming
            // makes a plain file, said as it is written.
            if (const QStringList problems = pdf.backgroundPdfxProblems(); !problems.isEmpty()) {
                ready.pdfx = false;
                if (progress)
                    progress->reportError(
                        Tr::tr("The file is not PDF/X-4: the background does not conform (%1).")
                            .arg(problems.join(QStringLiteral("; "))));
            }
        }
        if (ready.pdfx) {
            ready.outputProfile = ColorProfiles::outputProfile();
            ready.rgbProfile = sRgb;
            const ColorProfiles::Condition condition = ColorProfiles::outputCondition();
            ready.condition = condition.identifier;
            ready.registry = condition.registry;
            ready.conditionInfo = condition.info;
            if (ready.outputProfile.isEmpty() || ready.rgbProfile.isEmpty())
                return fail(Tr::tr("The colour profiles of PDF/X-4 are missing from this build."));
            // PDF/X names the document: a job without a title takes the program's name.
            if (title.isEmpty())
                pdf.setInfo(Tr::tr("Untitled"), QCoreApplication::applicationName());
        }
        pdf.setPrintReady(ready);
    }

    // A head in a font that cannot be embedded would print in some other face: such a job takes
    // the image path, decided before anything is written. Text one simple font cannot hold goes
    // as glyphs of the faces Qt draws it with (a Type 1 face's through its OpenType twin); only
    // a face without glyphs to give (a Type 1 face without a twin, a CID-keyed CFF) sends its
    // heads to the image path, which takes each character from a face that has it: its heads
    // are text in embedded fonts as here, only a background is worse off (an image), and only
    // then is the route worth a word.
    const bool withBackground = !background.isEmpty();
    const QString rows = rowCharacters(doc);
    const auto rowsOf = [&](const Head &head) {
        return rows.isEmpty() || columnsOf(head).isEmpty() ? QString() : rows;
    };
    const PdfHeads::TextFonts fonts = PdfHeads::textFonts(doc, sheet, rowsOf);
    switch (fonts.fault) {
    case PdfHeads::TextFonts::None:
        break;
    case PdfHeads::TextFonts::SimpleFont:
        return failAsImage(
            Tr::tr("The heads cannot be written as text (%1); they are printed as an image.")
                .arg(fonts.why));
    case PdfHeads::TextFonts::Missing:
        return fail(fonts.why);
    case PdfHeads::TextFonts::GlyphFace:
        if (withBackground)
            return failAsImage(Tr::tr("The heads' texts hold characters beyond Western "
                                      "European ones: the background is printed as an "
                                      "image."));
        return failAsImage(Tr::tr("The heads' texts hold characters beyond Western European "
                                  "ones."),
                           false);
    }
    const std::vector<bool> &asGlyphs = fonts.asGlyphs;

    QString why;
    if (!pdf.begin(&why))
        return fail(Tr::tr("The PDF background could not be written: %1").arg(why));
    const PdfHeads pdfHeads(doc, sheet, pdf, twipsToPoints, asGlyphs);

    std::vector<std::string> labels; // reused: a long job allocates nothing per sheet
    SymbolBatches symbols(sheet, selection);
    QList<QRectF> cutMarks;
    for (const QRectF &mark : sheet.cutMarks())
        cutMarks.append(twipsToPoints.mapRect(mark));
    SheetContent content(sheet, pdfHeads, pdf.background(), cutMarks);
    qint64 done = 0;
    // The data's rows are read a batch of sheets ahead, on another core, while these are written.
    constexpr qint64 kAhead = 1024;
    const bool readsRows = doc.rows.source && doc.readsFields();
    if (readsRows) {
        sheet.readAhead(indexesOf(sheet, selection, 0, kAhead));
        sheet.readAhead(indexesOf(sheet, selection, kAhead, kAhead));
    }
    for (const SheetSelection::Range &range : selection.ranges()) {
        for (qint64 sheetNumber = range.first; sheetNumber <= range.last; ++sheetNumber) {
            if (readsRows && done > 0 && done % kAhead == 0)
                sheet.readAhead(indexesOf(sheet, selection, done + kAhead, kAhead));
            const SheetPlace place = sheet.place(sheetNumber);
            const qint64 index = place.index;
            const SymbolShape *sheetSymbols = symbols.next();
            // A symbol that cannot be made stops the job: its label in its place would pass for
            // it, and no scanner could read the number.
            if (const QString failure = symbols.failure(index); !failure.isEmpty())
                return fail(failure);
            if (index >= 0) {
                sheet.labels(place, labels);
                const std::string_view page =
                    content.make(pdf.content(), index, labels, sheetSymbols);
                if (sheet.rowsFailed())
                    return fail(DataFailure(sheet));
                pdf.addPage(page);
            } else {
                pdf.addPage(); // a blank sheet is a blank page
            }
            ++done;
            if (progress) {
                progress->sheetDone(done, count);
                progress->processEvents();
                if (progress->cancelled())
                    return JobResult::Cancelled;
            }
            if (pdf.failed())
                return fail(pdf.errorString());
        }
    }
    if (!pdf.finish(&why))
        return fail(why);
    return JobResult::Done;
}
