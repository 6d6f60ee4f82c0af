/*
 * Turns a head's data into scalable bars and text lines, and builds the messages for data or
 * settings that cannot become a symbol. MakeSymbol sends QR data to QrGrid first and falls back to
 * libzint when the grid reports it too large; QrBars merges either result into rectangles. The
 * other kinds take their shapes from libzint's vector output. SymbolError runs the encoding
 * without making shapes, while SymbolProblem looks at a template's settings alone. Failures travel
 * as text, an empty string meaning none.
 */
#include "symbol.h"

#include "qrgrid.h"

#include <zint.h>

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

namespace {

// Returns 0 for Text and for a value outside the enum; callers take 0 as "no symbol" and must test
// it before using libzint.
int symbology(HeadKind kind)
{
    switch (kind) {
    case HeadKind::Code128:
        return BARCODE_CODE128;
    case HeadKind::Qr:
        return BARCODE_QRCODE;
    case HeadKind::DataMatrix:
        return BARCODE_DATAMATRIX;
    case HeadKind::Code39:
        return BARCODE_CODE39;
    case HeadKind::Interleaved2of5:
        return BARCODE_C25INTER;
    case HeadKind::Ean13:
        return BARCODE_EANX;
    case HeadKind::Pdf417:
        return BARCODE_PDF417;
    case HeadKind::Text:
        break;
    }
    return 0;
}

// Gives the free functions here a tr() whose translations are looked up under the context
// PrintJob; another context name would miss the existing entries.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

// The article is part of each phrase because the messages put it straight after "as" or "be". Text
// gives an empty string.
QString kindName(HeadKind kind)
{
    switch (kind) {
    case HeadKind::Code128:
        return Tr::tr("a Code 128");
    case HeadKind::Qr:
        return Tr::tr("a QR Code");
    case HeadKind::DataMatrix:
        return Tr::tr("a Data Matrix");
    case HeadKind::Code39:
        return Tr::tr("a Code 39");
    case HeadKind::Interleaved2of5:
        return Tr::tr("an Interleaved 2 of 5");
    case HeadKind::Ean13:
        return Tr::tr("an EAN-13");
    case HeadKind::Pdf417:
        return Tr::tr("a PDF417");
    case HeadKind::Text:
        break;
    }
    return {};
}

QString headName(int head)
{
    return head == 0 ? Tr::tr("The master head") : Tr::tr("Head %1").arg(head + 1);
}

// A QR code's rows of dark runs as the bars libzint's vector output would give (two units a
// module, four modules of quiet zone), made without the vector's allocation per bar, which cost a
// third of the whole. A run just like one in the row above lengthens its bar, as libzint merges
// them.
class QrBars
{
public:
    QrBars(QList<QRectF> &bars, int modules) : m_bars(bars), m_modules(modules)
    {
        m_bars.reserve(modules * modules / 4); // about a bar for every four modules
        // A run's end is at least 1, so -1 matches no run and every run of the first row opens a
        // new bar.
        m_aboveEnd.fill(-1);
        m_hereEnd.fill(-1);
    }

    // A row of at most 64 modules, bit x set where module x is dark.
    void addRow(int y, std::uint64_t word)
    {
        while (word) {
            // For the word 0b0110 the run starts at 1 and ends at 3, one past its last dark
            // module.
            const int start = std::countr_zero(word);
            const int end = start + std::countr_one(word >> start);
            run(y, start, end);
            // Clears everything below the run's end. A run reaching bit 63 gives end = 64, and
            // shifting a 64-bit value by 64 is undefined, so that case ends the loop by itself.
            word = end >= 64 ? 0 : word & (~std::uint64_t(0) << end);
        }
        endRow();
    }

    // For rows too wide for one word: `dark(x)` is asked module by module, and the bound is tested
    // first so that it is never asked past the row.
    template <class Dark> void addRow(int y, Dark dark)
    {
        for (int x = 0; x < m_modules;) {
            if (!dark(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < m_modules && dark(x))
                ++x;
            run(y, start, x);
        }
        endRow();
    }

private:
    // MakeSymbol has its own kQuiet for the symbol's size; the two must agree or the bars sit off
    // centre.
    static constexpr int kQuiet = 4;
    // The side of the largest QR code, version 40: 17 + 4 * 40.
    static constexpr int kMaxModules = 177;

    // Rows must come in order with none left out, blank ones included: a match adds height to the
    // bar above without looking at y. Modules 0 to 6 dark in row 0 give the bar (8, 8, 14, 2); the
    // same run in row 1 makes its height 4.
    void run(int y, int start, int end)
    {
        // An index, not a pointer, since appending may move the list's storage.
        qsizetype bar;
        if (m_aboveEnd[size_t(start)] == end) {
            bar = m_aboveBar[size_t(start)];
            m_bars[bar].setHeight(m_bars[bar].height() + 2);
        } else {
            bar = m_bars.size();
            m_bars.append(QRectF(2 * (start + kQuiet), 2 * (y + kQuiet), 2 * (end - start), 2));
        }
        m_hereEnd[size_t(start)] = end;
        m_hereBar[size_t(start)] = bar;
        m_hereStarts[size_t(m_hereRuns++)] = start;
    }

    // Makes the finished row the one above. Only the entries listed in the old starts are reset,
    // so the cost follows the number of runs, not the width. After the swap the "here" ends are
    // all -1 again; old bar indexes may stay, as they are read only after an end matches.
    void endRow()
    {
        for (int i = 0; i < m_aboveRuns; ++i)
            m_aboveEnd[size_t(m_aboveStarts[size_t(i)])] = -1;
        std::swap(m_aboveEnd, m_hereEnd);
        std::swap(m_aboveBar, m_hereBar);
        std::swap(m_aboveStarts, m_hereStarts);
        m_aboveRuns = m_hereRuns;
        m_hereRuns = 0;
    }

    QList<QRectF> &m_bars;
    int m_modules;
    // By a run's first module: where the run ends (−1: no run starts there) and its bar.
    std::array<int, kMaxModules + 1> m_aboveEnd, m_hereEnd;
    std::array<qsizetype, kMaxModules + 1> m_aboveBar{}, m_hereBar{};
    // Runs need a light module between them, so 177 modules hold at most 89.
    std::array<int, kMaxModules / 2 + 1> m_aboveStarts{}, m_hereStarts{};
    int m_aboveRuns = 0, m_hereRuns = 0;
};

// Lets unique_ptr release the symbol on every return, early ones included.
struct SymbolDeleter
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

// libzint makes an EAN-8 or an add-on of fewer digits: an EAN-13 of a short number is padded.
QByteArray symbolInput(HeadKind kind, const QByteArray &data)
{
    // "12345" becomes "000000012345". Empty data, data with a non-digit and data of 12 or more
    // characters pass unchanged.
    if (kind == HeadKind::Ean13 && !data.isEmpty() && data.size() < 12 &&
        std::all_of(data.begin(), data.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return QByteArray(12 - data.size(), '0') + data;
    return data;
}

} // namespace

bool IsLinearSymbol(HeadKind kind)
{
    return kind == HeadKind::Code128 || kind == HeadKind::Code39 ||
           kind == HeadKind::Interleaved2of5 || kind == HeadKind::Ean13;
}

SymbolShape MakeSymbol(HeadKind kind, const QByteArray &data, bool humanReadable, std::int32_t size)
{
    SymbolShape shape;
    const int type = symbology(kind);
    if (type == 0) {
        shape.error = QStringLiteral("not a symbol");
        return shape;
    }
    // QR codes leave by this branch, which ignores `humanReadable`.
    if (kind == HeadKind::Qr) {
        QrGrid grid;
        QString error;
        int modules = 0;
        switch (grid.encode(data, &error)) {
        case QrGrid::Result::Failed:
            shape.error = error;
            return shape;
        case QrGrid::Result::Made: {
            modules = grid.size();
            QrBars bars(shape.bars, modules);
            for (int y = 0; y < grid.size(); ++y)
                bars.addRow(y, grid.row(y));
            break;
        }
        case QrGrid::Result::TooLarge: {
            // Beyond version 11 libzint chooses the mask itself; such data is rare in a head.
            std::unique_ptr<zint_symbol, SymbolDeleter> s(ZBarcode_Create());
            if (!s) {
                shape.error = QStringLiteral("out of memory");
                return shape;
            }
            s->symbology = BARCODE_QRCODE;
            s->input_mode = UNICODE_MODE;
            // libzint's warnings rank below ZINT_ERROR, so a symbol made with a warning is
            // accepted.
            if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                int(data.size())) >= ZINT_ERROR) {
                shape.error = QString::fromUtf8(s->errtxt);
                return shape;
            }
            modules = s->width;
            QrBars bars(shape.bars, modules);
            // Modules are packed eight to a byte, lowest bit first: x = 10 is bit 2 of byte 1.
            for (int y = 0; y < s->rows; ++y)
                bars.addRow(y,
                            [&s, y](int x) { return (s->encoded_data[y][x >> 3] >> (x & 7)) & 1; });
            break;
        }
        }
        constexpr int kQuiet = 4;
        // Twips per half module. A 21-module code at the default side spans 2 * (21 + 8) = 58
        // units, so k is 1440 / 58, about 24.8.
        const double k = (size > 0 ? size : kDefaultSide) / (2.0 * (modules + 2 * kQuiet));
        shape.unit = k;
        shape.size = QSizeF(1, 1) * (2 * (modules + 2 * kQuiet) * k);
        return shape;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> s(ZBarcode_Create());
    if (!s) {
        shape.error = QStringLiteral("out of memory");
        return shape;
    }
    const bool linear = IsLinearSymbol(kind);
    s->symbology = type;
    s->input_mode = UNICODE_MODE;
    s->output_options |= BARCODE_QUIET_ZONES;
    s->show_hrt = linear && humanReadable ? 1 : 0;
    // zint's vector units are half a module.
    const double barHeight = size > 0 ? size : kDefaultBarHeight;
    // libzint takes the height in modules: the default 720 twips over 20 makes 36.
    if (linear)
        s->height = float(barHeight / kLinearModule);
    const QByteArray input = symbolInput(kind, data);
    const auto *bytes = reinterpret_cast<const unsigned char *>(input.constData());
    const int rc = ZBarcode_Encode_and_Buffer_Vector(s.get(), bytes, int(input.size()), 0);
    if (rc >= ZINT_ERROR || !s->vector) {
        shape.error = QString::fromUtf8(s->errtxt);
        return shape;
    }
    const zint_vector &v = *s->vector;
    const double side = size > 0 ? size : kDefaultSide;
    // A linear symbol has a fixed 10 twips per unit and grows with its data; a 2D one is scaled so
    // that its longer side equals `side`.
    const double k = linear ? kLinearModule / 2 : side / std::max(v.width, v.height);
    shape.size = QSizeF(v.width * k, v.height * k);
    shape.unit = k;
    for (const zint_vector_rect *r = v.rectangles; r; r = r->next)
        if (r->colour == -1)
            shape.bars.append(QRectF(r->x, r->y, r->width, r->height));
    // Text positions and sizes are turned into twips here, whereas the bars above stay in units
    // for the caller to scale by `unit`.
    for (const zint_vector_string *t = v.strings; t; t = t->next) {
        SymbolShape::Text text;
        text.baseline = QPointF(t->x * k, t->y * k);
        text.size = t->fsize * k;
        text.text = QString::fromUtf8(reinterpret_cast<const char *>(t->text), t->length);
        text.align = t->halign == 1   ? Qt::AlignLeft
                     : t->halign == 2 ? Qt::AlignRight
                                      : Qt::AlignHCenter;
        shape.texts.append(text);
    }
    return shape;
}

// Input mode, options and padding repeat those of MakeSymbol; change them together, or a check
// could pass data that the drawing refuses.
QString SymbolError(HeadKind kind, const QByteArray &data)
{
    const int type = symbology(kind);
    if (type == 0)
        return QStringLiteral("not a symbol");
    if (kind == HeadKind::Qr)
        return QrGrid::encodingError(data);
    std::unique_ptr<zint_symbol, SymbolDeleter> s(ZBarcode_Create());
    if (!s)
        return QStringLiteral("out of memory");
    s->symbology = type;
    s->input_mode = UNICODE_MODE;
    s->output_options |= BARCODE_QUIET_ZONES;
    const QByteArray input = symbolInput(kind, data);
    if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(input.constData()),
                        int(input.size())) >= ZINT_ERROR)
        return QString::fromUtf8(s->errtxt);
    return {};
}

QString SymbolProblem(const Template &tmpl)
{
    // The sum is taken in 64 bits so that large counts cannot overflow. With no copies and a skip
    // of 2 there is no number to encode, so no head is checked.
    if (qint64(tmpl.copies) + tmpl.skip >= 2 && tmpl.copies <= 0)
        return {}; // blank sheets only
    for (int i = 0; i < tmpl.heads.size(); ++i) {
        const Head &head = tmpl.heads[i];
        const bool digitsOnly =
            head.kind == HeadKind::Interleaved2of5 || head.kind == HeadKind::Ean13;
        // The first such head ends the search, so one message names one head.
        if (digitsOnly && head.check == CheckDigit::Mod11)
            return Tr::tr("%1 cannot be %2 with a mod 11 check character, which can be X.")
                .arg(headName(i), kindName(head.kind));
    }
    return {};
}

QString SymbolFailure(int head, HeadKind kind, qint64 value, const QString &reason)
{
    // The last two texts go in by a single arg() call, so a "%1" inside libzint's reason is not
    // taken for a placeholder.
    return Tr::tr("%1 cannot show number %2 as %3: %4")
        .arg(headName(head))
        .arg(value)
        .arg(kindName(kind), reason);
}
