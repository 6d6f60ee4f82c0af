/*
 * Turns a sheet's heads into PDF text and filled rectangles. textFonts sorts the heads into those
 * a simple font can hold and those that need shaped glyphs, and its asGlyphs is in the form the
 * constructor takes. The constructor fixes each head's font, placement and colour, and draw then
 * writes the labels of one index with them. Labels, asGlyphs and m_heads all follow the order of
 * the sheet's heads. The sheet description is held by reference and must outlive the object.
 */
#include "pdfheads.h"

#include "render/sheet.h"
#include "render/symbol.h"

#include "model/cp1252.h"
#include "model/head.h"
#include "model/template.h"

#include "pdfout/fontembedder.h"
#include "pdfout/pdfdocumentwriter.h"
#include "pdfout/pdftextshaper.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QSet>
#include <algorithm>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

// A label (UTF-8) as the PDF's simple fonts hold text: Windows-1252 bytes.
std::string winAnsi(const std::string &utf8)
{
    // ASCII bytes are the same in UTF-8 and Windows-1252, so such labels skip the conversion.
    // Others shrink: é is the two bytes C3 A9 in UTF-8 and the single byte E9 here.
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return utf8;
    const QByteArray bytes =
        Cp1252::fromUnicode(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// The ink as the writer paints it. Black alone that knocks out goes in DeviceGray, as a plain black
// head does; black that overprints must be DeviceCMYK, as only its zeros leave the other process
// plates alone.
PdfColor colorOf(const Ink &ink, const QColor &plain, PdfDocumentWriter &pdf)
{
    switch (ink.kind) {
    case Ink::Kind::Plain:
        break;
    case Ink::Kind::Process:
        if (ink.isBlackOnly() && !ink.overprints())
            return PdfColor(Qt::black);
        return PdfColor::cmyk(ink.cmyk[0], ink.cmyk[1], ink.cmyk[2], ink.cmyk[3]);
    case Ink::Kind::Spot:
        return pdf.separation(ink.spot.toUtf8(), ink.cmyk);
    }
    return PdfColor(plain);
}

} // namespace

// A linear symbol shows its data as text, the preface and suffix only through {label}; a 2D
// symbol shows none.
QString PdfHeads::characters(const ::Head &head)
{
    const bool shownData = head.isSymbol() && head.humanReadable && IsLinearSymbol(head.kind);
    QString used = QStringLiteral("0123456789-");
    if (!head.isSymbol() || (shownData && head.data.contains(QLatin1String("{label}"))))
        used += head.preface + head.suffix;
    // The placeholders are taken out first, or their braces and letters would count as printed
    // text: "No {number}" adds just "No " to the digits already there.
    if (shownData)
        used +=
            QString(head.data).remove(QLatin1String("{label}")).remove(QLatin1String("{number}"));
    // Numerals other than decimal may use letters, which already include X; decimal ones need X
    // only as the Mod11 check character for the value ten.
    if (head.numerals != Numerals::Decimal)
        used += QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    else if (head.check == CheckDigit::Mod11)
        used += QLatin1Char('X');
    return used;
}

bool PdfHeads::simpleFontHolds(const QFont &font, const QString &used)
{
    if (!Cp1252::canEncode(used))
        return false;
    const QRawFont raw = QRawFont::fromFont(font);
    // Spaces pass without a lookup, as a face lacking a glyph for them still leaves nothing
    // visible out.
    return std::all_of(used.begin(), used.end(),
                       [&](QChar c) { return c.isSpace() || raw.supportsCharacter(c); });
}

PdfHeads::TextFonts PdfHeads::textFonts(const Template &doc, const SheetDescription &sheet,
                                        const std::function<QString(const ::Head &)> &extra)
{
    const std::vector<SheetHead> &heads = sheet.heads();
    TextFonts result;
    result.asGlyphs.assign(heads.size(), false);
    QSet<QString> checked;
    for (size_t i = 0; i < heads.size(); ++i) {
        const SheetHead &head = heads[i];
        // Two indexes are in play: i is the head's place on the sheet, head.head its place in the
        // template. Results are kept by i.
        const ::Head &source = doc.heads[size_t(head.head)];
        const QString used = characters(source) + extra(source);
        if (simpleFontHolds(head.font, used)) {
            // Heads often share a font, so one that passed is not tried for embedding again.
            if (!checked.contains(head.font.key()) &&
                !PdfDocumentWriter::canEmbed(head.font, &result.why)) {
                result.fault = TextFonts::SimpleFont;
                return result;
            }
            checked.insert(head.font.key());
            continue;
        }
        // Asked before the faces are looked at, so that a character without a face is reported as
        // missing and not as a fault of some face.
        result.why = missingCharacterProblem(head.font, head.head, used);
        if (!result.why.isEmpty()) {
            result.fault = TextFonts::Missing;
            return result;
        }
        // One head's characters may be spread over several faces, and a single one that cannot
        // give its glyphs stops the whole result. On such a return asGlyphs is filled only up to
        // this head.
        for (const QRawFont &face : PdfTextShaper::facesFor(head.font, used)) {
            if (!FontEmbedder::canEmbedGlyphs(face, &result.why)) {
                result.fault = TextFonts::GlyphFace;
                return result;
            }
        }
        result.asGlyphs[i] = true;
    }
    return result;
}

QString PdfHeads::missingCharacterProblem(const QFont &font, int head, const QString &used)
{
    const char32_t c = PdfTextShaper::missingCharacter(font, used);
    if (c == 0)
        return {};
    const QString name = head == 0 ? Tr::tr("The master head") : Tr::tr("Head %1").arg(head + 1);
    // The code point is padded to at least four hex digits: the euro sign shows as U+20AC, a
    // character past the basic plane with five or six digits. Heads are counted from 1 for the
    // user, so index 1 is "Head 2".
    return Tr::tr("%1 holds \"%2\" (U+%3), which no font on this computer has: it would print "
                  "as an empty box. Change the head's text or its font.")
        .arg(name, QString::fromUcs4(&c, 1),
             QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper());
}

TextAdvances::TextAdvances(const QFont &font) : m_metrics(font)
{
    // Zero is a possible advance, so the mark for "not measured" has to be negative.
    m_single.fill(-1);
}

double TextAdvances::single(int c) const
{
    // c counts from kFirst, not from zero: "A" (0x41) is entry 33.
    double &advance = m_single[size_t(c)];
    if (advance < 0)
        advance = m_metrics.horizontalAdvance(QString(QChar(kFirst + c)));
    return advance;
}

// Adds up the single advances as long as each neighbouring pair is known to add up. For "AV" the
// pair's entry is 33 * 95 + 54 = 3189; if Qt measures the two together narrower than apart, the
// entry becomes -1, and this and later lines holding the pair go to Qt whole. An empty text gives
// 0.
double TextAdvances::operator()(const QString &text) const
{
    // Whole multiples of 1/64 add up exactly in a double; past 2^24 pixels Qt's 26.6 fixed
    // point would not, so such a line is left to it.
    constexpr double kExactUpTo = 1 << 24;
    double sum = 0;
    int previous = -1;
    for (const QChar ch : text) {
        const int c = ch.unicode() - kFirst;
        if (c < 0 || c >= kCount)
            return m_metrics.horizontalAdvance(text);
        if (previous >= 0) {
            signed char &pair = m_pairs[size_t(previous * kCount + c)];
            if (pair == 0) {
                const QChar two[2] = {QChar(kFirst + previous), ch};
                pair = m_metrics.horizontalAdvance(QString(two, 2)) == single(previous) + single(c)
                           ? 1
                           : -1;
            }
            if (pair < 0)
                return m_metrics.horizontalAdvance(text);
        }
        sum += single(c);
        previous = c;
    }
    return sum <= kExactUpTo ? sum : m_metrics.horizontalAdvance(text);
}

PdfHeads::PdfHeads(const Template &doc, const SheetDescription &sheet, PdfDocumentWriter &pdf,
                   const QTransform &twipsToPoints, const std::vector<bool> &asGlyphs)
    : m_sheet(sheet)
{
    m_heads.reserve(sheet.heads().size());
    for (size_t i = 0; i < sheet.heads().size(); ++i) {
        const SheetHead &head = sheet.heads()[i];
        // A font set in points has no pixel size of its own (-1), so the size it resolves to is
        // taken instead.
        const int pixels =
            head.font.pixelSize() > 0 ? head.font.pixelSize() : QFontInfo(head.font).pixelSize();
        Head h;
        h.frame = head.frame * twipsToPoints;
        // The em square, y up from the baseline, in the frame's pixels (y down from the cell's
        // top).
        h.shaper = i < asGlyphs.size() && asGlyphs[i] ? &pdf.shaper(head.font) : nullptr;
        h.font = h.shaper ? h.shaper->font() : pdf.font(head.font);
        // With 100 pixels and an ascent of 80, the baseline (y 0) lands at 80 below the cell's top
        // and the top of the em (y 1) at -20, just above it.
        h.em = QTransform(pixels, 0, 0, -pixels, 0, head.ascent);
        h.text = PdfTextPlacement(h.font, h.em * h.frame);
        h.cell = head.cell * twipsToPoints;
        h.pixels = pixels;
        // Only symbol heads measure their texts through this; text heads use the sheet's own
        // advance. Although draw is const it fills this cache, so one object must not draw symbol
        // heads from two threads at once.
        if (head.kind != HeadKind::Text)
            h.advances = std::make_shared<const TextAdvances>(head.font);
        const Ink &ink = doc.heads[size_t(head.head)].ink;
        h.color = colorOf(ink, head.color, pdf);
        h.overprints = ink.overprints();
        // One graphics state, fetched at the first overprinting head, serves them all.
        if (h.overprints && !m_overprint.isValid())
            m_overprint = pdf.overprint();
        h.bands = !head.underline.isEmpty() || !head.strikeOut.isEmpty();
        m_heads.push_back(h);
    }
}

void PdfHeads::showLabel(PdfContentBuilder &content, const Head &pdf, const std::string &utf8,
                         std::vector<size_t> *codesAt)
{
    // codesAt is filled on this path only; with a simple font the caller's vector stays as it was.
    if (pdf.shaper)
        content.showText(pdf.shaper->shape(utf8), codesAt);
    else
        content.showText(winAnsi(utf8));
}

void PdfHeads::draw(PdfContentBuilder &content, qint64 index,
                    const std::vector<std::string> &labels, const SymbolShape *symbols,
                    std::vector<size_t> *labelsAt,
                    std::vector<std::vector<DigitPlace>> *digitsAt) const
{
    const std::vector<SheetHead> &heads = m_sheet.heads();
    if (labelsAt)
        labelsAt->assign(heads.size(), std::string::npos);
    if (digitsAt) {
        // Clearing the inner vectors instead of replacing them keeps their memory for the next
        // sheet drawn with the same digitsAt.
        digitsAt->resize(heads.size());
        for (std::vector<DigitPlace> &places : *digitsAt)
            places.clear();
    }
    std::vector<size_t> codesAt;
    std::vector<PdfTextShaper::DigitGlyph> digits;
    bool inText = false;
    bool overprinting = false;
    // Heads that overprint one after the other share one save; a text block cannot hold one.
    const auto setOverprint = [&](bool on) {
        if (on == overprinting)
            return;
        if (inText) {
            content.endText();
            inText = false;
        }
        if (on) {
            content.save();
            content.setGraphicsState(m_overprint);
        } else {
            content.restore();
        }
        overprinting = on;
    };
    for (size_t i = 0; i < heads.size(); ++i) {
        const SheetHead &head = heads[i];
        const Head &pdf = m_heads[i];
        // The shape is taken before the test for blank places: a symbol head that is not shown
        // still uses up its entry, or the later symbols would get their neighbour's shape.
        const SymbolShape *symbol = head.kind != HeadKind::Text ? symbols++ : nullptr;
        if (!m_sheet.shows(index, i))
            continue; // a place past the tickets' count stays blank
        setOverprint(pdf.overprints);
        if (symbol) {
            if (inText) {
                content.endText();
                inText = false;
            }
            // The bars as filled rectangles, the text line in the head's font, outside the
            // sheet's text block.
            const QTransform cell =
                QTransform::fromTranslate(-head.align * symbol->size.width(), 0) * pdf.cell;
            content.save();
            // The bars are measured in the symbol's units and need this scale; the text lines are
            // placed by cell alone, so the scale must end with the restore.
            content.concat(QTransform::fromScale(symbol->unit, symbol->unit) * cell);
            content.setFillColor(pdf.color);
            content.fillRects(symbol->bars);
            content.restore();
            for (const SymbolShape::Text &text : symbol->texts) {
                // Pixels become a share of the em and then the text's size: 300 pixels in a 100
                // pixel font are 3 em, at size 160 an advance of 480.
                const double advance = (*pdf.advances)(text.text) / pdf.pixels * text.size;
                content.beginText();
                // Set again because the restore after the bars dropped the colour with the scale.
                content.setFillColor(pdf.color);
                content.placeText(
                    PdfTextPlacement(pdf.font, QTransform(text.size, 0, 0, -text.size,
                                                          text.startX(advance), text.baseline.y()) *
                                                   cell));
                showLabel(content, pdf, text.text.toStdString());
                content.endText();
            }
            continue;
        }
        if (!inText) {
            content.beginText();
            inText = true;
        }
        // Wraps the label's bytes without copying them, so it may not outlive labels[i].
        const QByteArray label =
            QByteArray::fromRawData(labels[i].data(), qsizetype(labels[i].size()));
        const double start = head.start(label);
        content.setFillColor(pdf.color);
        // A label starting at the frame's left edge can use the placement worked out in the
        // constructor. Otherwise the shift stands between em and frame, because start is in the
        // frame's pixels.
        if (start == 0)
            content.placeText(pdf.text);
        else
            content.placeText(PdfTextPlacement(
                pdf.font, pdf.em * QTransform::fromTranslate(start, 0) * pdf.frame));
        const size_t before = content.data().size();
        showLabel(content, pdf, labels[i], digitsAt && pdf.shaper ? &codesAt : nullptr);
        // digitGlyphs is given no label, so it has to be asked right after showLabel has shaped
        // this one, before another head uses a shaper. A byte that is no exchangeable digit, or
        // whose code has no place in the content, keeps a null entry.
        if (digitsAt && pdf.shaper && pdf.shaper->digitGlyphs(digits)) {
            std::vector<DigitPlace> &places = (*digitsAt)[i];
            places.assign(digits.size(), DigitPlace());
            for (size_t k = 0; k < digits.size(); ++k)
                if (digits[k].digits && codesAt[digits[k].glyph] != std::string::npos)
                    places[k] = {codesAt[digits[k].glyph], digits[k].digits};
        }
        if (labelsAt && !pdf.shaper) {
            // "(label) Tj\n" with nothing escaped and nothing re-encoded.
            const std::string_view shown = content.data().substr(before);
            const std::string &label = labels[i];
            // The six extra bytes are the two brackets, the space, Tj and the line end: "0042"
            // must have added ten. An escaped bracket makes the text longer and a converted é
            // makes it shorter, so both stay npos. The 1 steps over the opening bracket.
            if (shown.size() == label.size() + 6 && shown.substr(1, label.size()) == label)
                (*labelsAt)[i] = before + 1;
        }
        if (!pdf.bands)
            continue;
        // Rectangles cannot be painted inside a text block; the next text head opens a new one.
        content.endText();
        inText = false;
        const double width = head.advance(label);
        content.save();
        // In the frame's own pixels, start, width and the bands' positions need no conversion, and
        // the bands turn with the text.
        content.concat(pdf.frame);
        for (const SheetHead::Band &band : {head.underline, head.strikeOut})
            if (!band.isEmpty())
                content.fillRect(QRectF(start, band.y, width, band.thickness));
        content.restore();
    }
    if (inText)
        content.endText();
    // Must be cleared first, or setOverprint would end the text block a second time. The call
    // itself closes the save left open when the last shown head overprints.
    inText = false;
    setOverprint(false);
}
