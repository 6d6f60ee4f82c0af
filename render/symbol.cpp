#include "symbol.h"

#include <zint.h>

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <memory>

namespace {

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

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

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

struct SymbolDeleter
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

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
    if (linear)
        s->height = float(barHeight / kLinearModule);
    QByteArray input = data;
    // libzint makes an EAN-8 or an add-on of fewer digits: an EAN-13 of a short number is padded.
    if (kind == HeadKind::Ean13 && !input.isEmpty() && input.size() < 12 &&
        std::all_of(input.begin(), input.end(), [](char c) { return c >= '0' && c <= '9'; }))
        input = QByteArray(12 - input.size(), '0') + input;
    const auto *bytes = reinterpret_cast<const unsigned char *>(input.constData());
    if (kind == HeadKind::Qr) {
        // A QR code is a grid of square modules: its rows of dark runs are the bars libzint's
        // vector output would give (two units a module, four modules of quiet zone), made
        // without the vector's allocation per bar, which costs a third of the whole.
        if (ZBarcode_Encode(s.get(), bytes, int(input.size())) >= ZINT_ERROR) {
            shape.error = QString::fromUtf8(s->errtxt);
            return shape;
        }
        constexpr int kQuiet = 4;
        const int modules = s->width;
        const double k = (size > 0 ? size : kDefaultSide) / (2.0 * (modules + 2 * kQuiet));
        const auto dark = [&s](int row, int col) {
            return (s->encoded_data[row][col >> 3] >> (col & 7)) & 1;
        };
        // A run just like one in the row above lengthens its bar, as libzint merges them.
        QHash<std::pair<int, int>, qsizetype> above, here; // run (start, end) → its bar
        for (int row = 0; row < s->rows; ++row) {
            here.clear();
            for (int col = 0; col < modules;) {
                if (!dark(row, col)) {
                    ++col;
                    continue;
                }
                const int start = col;
                while (col < modules && dark(row, col))
                    ++col;
                const std::pair run(start, col);
                if (const auto it = above.constFind(run); it != above.cend()) {
                    shape.bars[*it].setHeight(shape.bars[*it].height() + 2);
                    here.insert(run, *it);
                } else {
                    here.insert(run, shape.bars.size());
                    shape.bars.append(
                        QRectF(2 * (start + kQuiet), 2 * (row + kQuiet), 2 * (col - start), 2));
                }
            }
            std::swap(above, here);
        }
        shape.unit = k;
        shape.size = QSizeF(1, 1) * (2 * (modules + 2 * kQuiet) * k);
        return shape;
    }
    const int rc = ZBarcode_Encode_and_Buffer_Vector(s.get(), bytes, int(input.size()), 0);
    if (rc >= ZINT_ERROR || !s->vector) {
        shape.error = QString::fromUtf8(s->errtxt);
        return shape;
    }
    const zint_vector &v = *s->vector;
    const double side = size > 0 ? size : kDefaultSide;
    const double k = linear ? kLinearModule / 2 : side / std::max(v.width, v.height);
    shape.size = QSizeF(v.width * k, v.height * k);
    shape.unit = k;
    for (const zint_vector_rect *r = v.rectangles; r; r = r->next)
        if (r->colour == -1)
            shape.bars.append(QRectF(r->x, r->y, r->width, r->height));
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

QString SymbolProblem(const Template &tmpl)
{
    if (qint64(tmpl.copies) + tmpl.skip >= 2 && tmpl.copies <= 0)
        return {}; // blank sheets only
    for (int i = 0; i < tmpl.heads.size(); ++i) {
        const Head &head = tmpl.heads[i];
        const bool digitsOnly =
            head.kind == HeadKind::Interleaved2of5 || head.kind == HeadKind::Ean13;
        if (digitsOnly && head.check == CheckDigit::Mod11)
            return Tr::tr("%1 cannot be %2 with a mod 11 check character, which can be X.")
                .arg(headName(i), kindName(head.kind));
    }
    return {};
}

QString SymbolFailure(int head, HeadKind kind, qint64 value, const QString &reason)
{
    return Tr::tr("%1 cannot show number %2 as %3: %4")
        .arg(headName(head))
        .arg(value)
        .arg(kindName(kind), reason);
}
