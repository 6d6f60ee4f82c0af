#include "vectorexport.h"

#include "render/drawingcache.h"
#include "render/fontmeasurer.h"
#include "render/sheet.h"
#include "render/symbol.h"

#include "model/cp1252.h"

#include "pdfout/fontembedder.h"
#include "pdfout/pdfdocumentwriter.h"
#include "pdfout/pdftextshaper.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

// A head as the PDF pages draw it, worked out once for the job.
struct PdfHead
{
    PdfTextPlacement text;
    PdfColor color;
    QTransform frame; // the head's frame → page points, for its bands
    bool bands = false;
    // A centred or right-aligned head is placed label by label: its font and em square.
    PdfFont font;
    QTransform em;
    QTransform cell; // a symbol head's cell (twips, y down) → page points
    // Text beyond the one simple font (characters beyond Windows-1252 or beyond the face) goes
    // as shaped glyphs.
    PdfTextShaper *shaper = nullptr;
};

// A label as the head's font shows it: shaped glyphs, or Windows-1252 bytes of a simple font.
void showLabel(PdfContentBuilder &content, const PdfHead &pdf, const std::string &utf8);

// A symbol: its bars as filled rectangles and its text line in the head's font, outside the
// sheet's text block.
void drawSymbol(PdfContentBuilder &content, const SheetHead &head, const PdfHead &pdf,
                const SymbolShape &symbol)
{
    const QTransform cell =
        QTransform::fromTranslate(-head.align * symbol.size.width(), 0) * pdf.cell;
    content.save();
    content.concat(QTransform::fromScale(symbol.unit, symbol.unit) * cell);
    content.setFillColor(pdf.color);
    content.fillRects(symbol.bars);
    content.restore();
    const double pixels =
        head.font.pixelSize() > 0 ? head.font.pixelSize() : QFontInfo(head.font).pixelSize();
    const QFontMetricsF metrics(head.font);
    for (const SymbolShape::Text &text : symbol.texts) {
        const double advance = metrics.horizontalAdvance(text.text) / pixels * text.size;
        content.beginText();
        content.setFillColor(pdf.color);
        content.placeText(
            PdfTextPlacement(pdf.font, QTransform(text.size, 0, 0, -text.size, text.startX(advance),
                                                  text.baseline.y()) *
                                           cell));
        showLabel(content, pdf, text.text.toStdString());
        content.endText();
    }
}

// The characters of the head's texts and of what its numbers are written with, as far as it
// shows them: a linear symbol shows its data as text, the preface and suffix only through
// {label}; a 2D symbol shows none.
QString headCharacters(const Head &head)
{
    const bool shownData = head.isSymbol() && head.humanReadable && IsLinearSymbol(head.kind);
    QString used = QStringLiteral("0123456789-");
    if (!head.isSymbol() || (shownData && head.data.contains(QLatin1String("{label}"))))
        used += head.preface + head.suffix;
    if (shownData)
        used +=
            QString(head.data).remove(QLatin1String("{label}")).remove(QLatin1String("{number}"));
    if (head.numerals != Numerals::Decimal)
        used += QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    else if (head.check == CheckDigit::Mod11)
        used += QLatin1Char('X');
    return used;
}

// Whether one simple font of the face holds the head's texts: Windows-1252, and every character
// in the face itself.
bool simpleFontHolds(const QFont &font, const QString &used)
{
    if (!Cp1252::canEncode(used))
        return false;
    const QRawFont raw = QRawFont::fromFont(font);
    return std::all_of(used.begin(), used.end(),
                       [&](QChar c) { return c.isSpace() || raw.supportsCharacter(c); });
}

// A label (UTF-8) as the PDF's simple fonts hold text: Windows-1252 bytes.
std::string winAnsi(const std::string &utf8)
{
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return utf8;
    const QByteArray bytes =
        Cp1252::fromUnicode(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// Why a head cannot print: a character of `used` that no face has; empty when none.
QString missingCharacterProblem(const QFont &font, int head, const QString &used)
{
    const char32_t c = PdfTextShaper::missingCharacter(font, used);
    if (c == 0)
        return {};
    const QString name = head == 0 ? Tr::tr("The master head") : Tr::tr("Head %1").arg(head + 1);
    return Tr::tr("%1 holds \"%2\" (U+%3), which no font on this computer has: it would print "
                  "as an empty box. Change the head's text or its font.")
        .arg(name, QString::fromUcs4(&c, 1),
             QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper());
}

void showLabel(PdfContentBuilder &content, const PdfHead &pdf, const std::string &utf8)
{
    if (pdf.shaper)
        content.showText(pdf.shaper->shape(utf8));
    else
        content.showText(winAnsi(utf8));
}

// The symbols of the sheets to come, made on every core in batches: libzint takes longer over one
// QR code than the writer over a whole sheet of text. A batch is small enough to keep memory flat:
// 64 sheets, fewer when they hold many symbols.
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

    // The symbols of the next sheet of the selection, one a symbol head; null when no head is a
    // symbol. Asked for once a sheet, in order.
    const SymbolShape *next()
    {
        if (m_heads.empty())
            return nullptr;
        if (m_at == m_batch)
            make();
        m_last = m_symbols.data() + (m_at++ % m_sheets) * m_heads.size();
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
    void make()
    {
        std::vector<std::pair<qint64, size_t>> work; // sheet index, head; by the symbol's place
        const QList<SheetSelection::Range> &ranges = m_selection.ranges();
        while (work.size() < m_sheets * m_heads.size() && m_range < ranges.size()) {
            const qint64 index = m_sheet.indexOfSheet(ranges[m_range].first + m_inRange);
            for (size_t h : m_heads)
                work.emplace_back(index, h);
            if (ranges[m_range].first + ++m_inRange > ranges[m_range].last) {
                ++m_range;
                m_inRange = 0;
            }
        }
        m_batch += work.size() / m_heads.size();
        m_symbols.assign(work.size(), SymbolShape());
        QtConcurrent::blockingMap(work, [this, &work](const std::pair<qint64, size_t> &job) {
            if (job.first < 0 || !m_sheet.shows(job.first, job.second)) // blank
                return;
            const SheetHead &head = m_sheet.heads()[job.second];
            m_symbols[size_t(&job - work.data())] =
                MakeSymbol(head.kind, m_sheet.symbolData(job.first, job.second), head.humanReadable,
                           head.symbolSize);
        });
    }

    const SheetDescription &m_sheet;
    const SheetSelection &m_selection;
    std::vector<size_t> m_heads;
    std::vector<SymbolShape> m_symbols;
    const SymbolShape *m_last = nullptr;
    size_t m_sheets = 0;          // in a batch
    size_t m_at = 0, m_batch = 0; // sheets handed out, and made, so far
    qsizetype m_range = 0;        // where the next batch begins
    qint64 m_inRange = 0;
};

// One sheet: the background, then the heads in one text block, left only where a head has bands
// to draw (later heads paint over them, as in the template's order).
void drawSheet(PdfContentBuilder &content, PdfForm background, const SheetDescription &sheet,
               qint64 index, const std::vector<PdfHead> &pdfHeads,
               const std::vector<std::string> &labels, const SymbolShape *symbols)
{
    const std::vector<SheetHead> &heads = sheet.heads();
    // One form, drawn once, or once on every ticket when it is one ticket's artwork.
    const QList<QPointF> &tiles = sheet.background().tiles;
    if (tiles.isEmpty()) {
        content.drawForm(background);
    } else {
        for (const QPointF &offset : tiles) {
            content.save();
            content.concat(QTransform::fromTranslate(offset.x() / 20, offset.y() / 20));
            content.drawForm(background);
            content.restore();
        }
    }
    bool inText = false;
    for (size_t i = 0; i < heads.size(); ++i) {
        const SheetHead &head = heads[i];
        const PdfHead &pdf = pdfHeads[i];
        const SymbolShape *symbol = head.kind != HeadKind::Text ? symbols++ : nullptr;
        if (!sheet.shows(index, i))
            continue; // a place past the tickets' count stays blank
        if (symbol) {
            if (inText) {
                content.endText();
                inText = false;
            }
            drawSymbol(content, head, pdf, *symbol);
            continue;
        }
        if (!inText) {
            content.beginText();
            inText = true;
        }
        const QByteArray label =
            QByteArray::fromRawData(labels[i].data(), qsizetype(labels[i].size()));
        const double start = head.start(label);
        content.setFillColor(pdf.color);
        if (start == 0)
            content.placeText(pdf.text);
        else
            content.placeText(PdfTextPlacement(
                pdf.font, pdf.em * QTransform::fromTranslate(start, 0) * pdf.frame));
        showLabel(content, pdf, labels[i]);
        if (!pdf.bands)
            continue;
        content.endText();
        inText = false;
        const double width = head.advance(label);
        content.save();
        content.concat(pdf.frame);
        for (const SheetHead::Band &band : {head.underline, head.strikeOut})
            if (!band.isEmpty())
                content.fillRect(QRectF(start, band.y, width, band.thickness));
        content.restore();
    }
    if (inText)
        content.endText();
}

} // namespace

QString MissingCharacterProblem(const Template &doc)
{
    // The heads' fonts alone: which faces a font has does not depend on its size.
    for (qsizetype i = 0; i < doc.heads.size(); ++i)
        if (QString problem = missingCharacterProblem(twipFontFor(doc.heads[i].font), int(i),
                                                      headCharacters(doc.heads[i]));
            !problem.isEmpty())
            return problem;
    return {};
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
    DrawingCache drawing;
    const SheetDescription sheet(doc, drawing);
    const QSizeF pageSize = sheet.pagePoints();
    const qint64 count = selection.count();
    PdfDocumentWriter pdf(&out, pageSize, count);
    pdf.setInfo(title, QCoreApplication::applicationName());
    // Page twips (origin at the top-left, y up) to PDF points (origin at the bottom-left).
    const QTransform twipsToPoints(1.0 / 20, 0, 0, 1.0 / 20, 0, pageSize.height());

    const SheetBackground &background = sheet.background();
    if (!background.isEmpty()) {
        QString why;
        if (!pdf.setBackground(background.page.content()->data(), background.page.number(),
                               background.toPage * twipsToPoints, &why))
            return failAsImage(Tr::tr("The PDF background cannot be written as vectors (%1); it is "
                                      "printed as an image.")
                                   .arg(why));
    }

    // A head in a font that cannot be embedded would print in some other face: such a job takes
    // the image path, decided before anything is written. Text one simple font cannot hold goes
    // as glyphs of the faces Qt draws it with (a Type 1 face's through its OpenType twin); only
    // a face without glyphs to give (a Type 1 face without a twin, a CID-keyed CFF) sends its
    // heads to the image path, which takes each character from a face that has it: its heads
    // are text in embedded fonts as here, only a background is worse off (an image), and only
    // then is the route worth a word.
    const bool withBackground = !background.isEmpty();
    const std::vector<SheetHead> &heads = sheet.heads();
    std::vector<bool> asGlyphs(heads.size(), false);
    QSet<QString> fontsChecked;
    for (size_t i = 0; i < heads.size(); ++i) {
        const SheetHead &head = heads[i];
        const QString used = headCharacters(doc.heads[size_t(head.head)]);
        if (simpleFontHolds(head.font, used)) {
            QString why;
            if (!fontsChecked.contains(head.font.key()) &&
                !PdfDocumentWriter::canEmbed(head.font, &why))
                return failAsImage(Tr::tr("The heads cannot be written as text (%1); they are "
                                          "printed as an image.")
                                       .arg(why));
            fontsChecked.insert(head.font.key());
            continue;
        }
        if (const QString missing = missingCharacterProblem(head.font, head.head, used);
            !missing.isEmpty())
            return fail(missing);
        for (const QRawFont &face : PdfTextShaper::facesFor(head.font, used)) {
            QString why;
            if (FontEmbedder::canEmbedGlyphs(face, &why))
                continue;
            if (withBackground)
                return failAsImage(Tr::tr("The heads' texts hold characters beyond Western "
                                          "European ones: the background is printed as an "
                                          "image."));
            return failAsImage(Tr::tr("The heads' texts hold characters beyond Western European "
                                      "ones."),
                               false);
        }
        asGlyphs[i] = true;
    }

    QString why;
    if (!pdf.begin(&why))
        return fail(Tr::tr("The PDF background could not be written: %1").arg(why));
    std::vector<PdfHead> pdfHeads;
    pdfHeads.reserve(heads.size());
    for (size_t i = 0; i < heads.size(); ++i) {
        const SheetHead &head = heads[i];
        const int pixels =
            head.font.pixelSize() > 0 ? head.font.pixelSize() : QFontInfo(head.font).pixelSize();
        PdfHead h;
        h.frame = head.frame * twipsToPoints;
        // The em square, y up from the baseline, in the frame's pixels (y down from the cell's
        // top).
        h.shaper = asGlyphs[i] ? &pdf.shaper(head.font) : nullptr;
        h.font = h.shaper ? h.shaper->font() : pdf.font(head.font);
        h.em = QTransform(pixels, 0, 0, -pixels, 0, head.ascent);
        h.text = PdfTextPlacement(h.font, h.em * h.frame);
        h.cell = head.cell * twipsToPoints;
        h.color = PdfColor(head.color);
        h.bands = !head.underline.isEmpty() || !head.strikeOut.isEmpty();
        pdfHeads.push_back(h);
    }

    std::vector<std::string> labels; // reused: a long job allocates nothing per sheet
    SymbolBatches symbols(sheet, selection);
    QList<QRectF> cutMarks;
    for (const QRectF &mark : sheet.cutMarks())
        cutMarks.append(twipsToPoints.mapRect(mark));
    qint64 done = 0;
    for (const SheetSelection::Range &range : selection.ranges()) {
        for (qint64 sheetNumber = range.first; sheetNumber <= range.last; ++sheetNumber) {
            const qint64 index = sheet.indexOfSheet(sheetNumber);
            const SymbolShape *sheetSymbols = symbols.next();
            // A symbol that cannot be made stops the job: its label in its place would pass for
            // it, and no scanner could read the number.
            if (const QString failure = symbols.failure(index); !failure.isEmpty())
                return fail(failure);
            if (index >= 0) {
                sheet.labels(index, labels);
                drawSheet(pdf.content(), pdf.background(), sheet, index, pdfHeads, labels,
                          sheetSymbols);
                if (!cutMarks.isEmpty()) {
                    pdf.content().setFillColor(PdfColor(Qt::black));
                    pdf.content().fillRects(cutMarks);
                }
            }
            pdf.addPage(); // a blank sheet is a blank page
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
