#include "sheetcontent.h"

#include "pdfheads.h"

#include "render/sheet.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

std::atomic<bool> patchingEnabled{true};
std::atomic<qint64> glyphPatches{0};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A glyph code whose two bytes a literal string holds as they are (PdfSyntax's escapes).
bool plainCode(std::uint16_t id)
{
    const auto plain = [](unsigned char c) {
        return c != '(' && c != ')' && c != '\\' && c != '\r' && c != '\n';
    };
    return plain(id >> 8) && plain(id & 0xFF);
}

// A byte that a literal string holds as it is and Windows-1252 maps to itself.
bool plainByte(char c)
{
    return c >= 0x20 && c < 0x7F && c != '(' && c != ')' && c != '\\';
}

// Whether the label's place along the frame depends on its advance.
bool measured(const SheetHead &head)
{
    return head.align != 0 || !head.underline.isEmpty() || !head.strikeOut.isEmpty();
}

double advanceOf(const SheetHead &head, const std::string &label)
{
    return head.advance(QByteArray::fromRawData(label.data(), qsizetype(label.size())));
}

} // namespace

SheetContent::SheetContent(const SheetDescription &sheet, const PdfHeads &heads, PdfForm background,
                           const QList<QRectF> &cutMarks)
    : m_sheet(sheet), m_heads(heads), m_background(background), m_cutMarks(cutMarks),
      m_labels(sheet.heads().size())
{
    // A symbol's bars change with its data: such a sheet is built afresh every time.
    const bool onlyText =
        std::all_of(sheet.heads().begin(), sheet.heads().end(),
                    [](const SheetHead &head) { return head.kind == HeadKind::Text; });
    m_patching = onlyText && patchingEnabled;
}

void SheetContent::setPatchingEnabled(bool on)
{
    patchingEnabled = on;
}

qint64 SheetContent::glyphLabelsPatched()
{
    return glyphPatches;
}

std::string_view SheetContent::make(PdfContentBuilder &builder, qint64 index,
                                    const std::vector<std::string> &labels,
                                    const SymbolShape *symbols)
{
    if (m_patching && m_learnt && patch(builder, index, labels))
        return m_bytes;
    build(builder, index, labels, symbols);
    return builder.data();
}

bool SheetContent::patch(PdfContentBuilder &builder, qint64 index,
                         const std::vector<std::string> &labels)
{
    const std::vector<SheetHead> &heads = m_sheet.heads();
    // Where each label differs from the last sheet's: as a rule its last digit or two.
    m_changed.resize(heads.size());
    // Checked in full before anything changes: a sheet that cannot be patched is built.
    for (size_t i = 0; i < heads.size(); ++i) {
        const Label &was = m_labels[i];
        const bool shown = m_sheet.shows(index, i);
        if (shown != was.shown)
            return false;
        m_changed[i] = {0, 0};
        if (!shown)
            continue;
        const std::string &label = labels[i];
        const size_t size = label.size();
        if (size != was.text.size())
            return false;
        size_t end = size;
        while (end > 0 && label[end - 1] == was.text[end - 1])
            --end;
        if (end == 0)
            continue;
        size_t first = 0;
        while (label[first] == was.text[first])
            ++first;
        if (was.at != std::string::npos) {
            for (size_t k = first; k < end; ++k)
                if (!plainByte(label[k]))
                    return false;
        } else if (!was.digits.empty()) {
            // Digits for digits: the label's layout, kept by its text with every digit as 0, holds.
            for (size_t k = first; k < end; ++k) {
                if (label[k] == was.text[k])
                    continue;
                const PdfGlyph *digits = was.digits[k].digits;
                if (!digits || !isDigit(label[k]) || !plainCode(digits[label[k] - '0'].id))
                    return false;
            }
        } else {
            return false;
        }
        if (measured(heads[i]) && advanceOf(heads[i], label) != was.advance)
            return false;
        m_changed[i] = {first, end};
    }
    for (size_t i = 0; i < heads.size(); ++i) {
        const auto [first, end] = m_changed[i];
        if (first == end)
            continue;
        Label &was = m_labels[i];
        const std::string &label = labels[i];
        if (was.at == std::string::npos) {
            // The face's digits were all noted for the subset when it first showed one.
            for (size_t k = first; k < end; ++k) {
                const PdfHeads::DigitPlace &place = was.digits[k];
                if (label[k] == was.text[k])
                    continue;
                const std::uint16_t id = place.digits[label[k] - '0'].id;
                m_bytes[place.at] = char(id >> 8);
                m_bytes[place.at + 1] = char(id & 0xFF);
                was.text[k] = label[k];
            }
            ++glyphPatches;
            continue;
        }
        std::memcpy(m_bytes.data() + was.at + first, label.data() + first, end - first);
        for (size_t k = first; k < end; ++k) {
            const char c = label[k];
            was.text[k] = c;
            if (!was.noted[static_cast<unsigned char>(c)]) {
                was.noted.set(static_cast<unsigned char>(c));
                builder.note(m_heads.fontOf(i), std::string_view(&c, 1));
            }
        }
    }
    return true;
}

void SheetContent::build(PdfContentBuilder &builder, qint64 index,
                         const std::vector<std::string> &labels, const SymbolShape *symbols)
{
    // One form, drawn once, or once on every ticket when it is one ticket's artwork.
    const QList<QPointF> &tiles = m_sheet.background().tiles;
    if (tiles.isEmpty()) {
        builder.drawForm(m_background);
    } else {
        for (const QPointF &offset : tiles) {
            builder.save();
            builder.concat(QTransform::fromTranslate(offset.x() / 20, offset.y() / 20));
            builder.drawForm(m_background);
            builder.restore();
        }
    }
    m_heads.draw(builder, index, labels, symbols, m_patching ? &m_at : nullptr,
                 m_patching ? &m_digitsAt : nullptr);
    if (!m_cutMarks.isEmpty()) {
        builder.setFillColor(PdfColor(Qt::black));
        builder.fillRects(m_cutMarks);
    }
    if (!m_patching)
        return;
    // What the next sheets are patched from.
    const std::string_view data = builder.data();
    m_bytes.assign(data.data(), data.size());
    const std::vector<SheetHead> &heads = m_sheet.heads();
    for (size_t i = 0; i < heads.size(); ++i) {
        Label &l = m_labels[i];
        l.shown = m_sheet.shows(index, i);
        l.text = labels[i];
        l.at = m_at[i];
        l.digits.swap(m_digitsAt[i]);
        if (measured(heads[i]) && (l.at != std::string::npos || !l.digits.empty()))
            l.advance = advanceOf(heads[i], l.text);
        if (l.at != std::string::npos) {
            for (const char c : l.text)
                l.noted.set(static_cast<unsigned char>(c));
        }
    }
    m_learnt = true;
}
