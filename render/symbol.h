#pragma once

#include "model/head.h"
#include "model/template.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

// A head's symbol (a barcode or a 2D code) as shapes, made by libzint: bars and the
// human-readable line, in twips from the symbol's top-left corner with y down, quiet zones
// included. Drawn as shapes by both the screen and the PDF output, never as an image.
struct SymbolShape
{
    struct Text
    {
        QPointF baseline; // where the text's alignment point sits on its baseline
        double size = 0;  // the font's em, in twips
        QString text;
        Qt::Alignment align = Qt::AlignHCenter; // of the text about `baseline`

        // Where the text starts on its baseline, for a text `advance` twips wide.
        double startX(double advance) const
        {
            return baseline.x() - (align & Qt::AlignRight     ? advance
                                   : align & Qt::AlignHCenter ? advance / 2
                                                              : 0);
        }
    };

    // In the symbol's own units (half a module), `unit` twips each: small whole numbers, which
    // keep the PDF's content short.
    QList<QRectF> bars;
    double unit = 0;
    QList<Text> texts;
    QSizeF size;   // the symbol with its quiet zones
    QString error; // why the data cannot be encoded; empty when it can

    bool isValid() const { return error.isEmpty(); }
};

// The module width of linear symbols and the default sizes, in twips.
inline constexpr double kLinearModule = 20;            // 0.35 mm
inline constexpr std::int32_t kDefaultBarHeight = 720; // half an inch
inline constexpr std::int32_t kDefaultSide = 1440;     // an inch

// A barcode of bars in one row (it has a text line and a bar height), not a 2D code.
bool IsLinearSymbol(HeadKind kind);

// The symbol of `kind` for `data` (UTF-8); `size` is the bar height of a linear symbol or the side
// of a 2D one (0 for the default).
SymbolShape MakeSymbol(HeadKind kind, const QByteArray &data, bool humanReadable,
                       std::int32_t size);

// Why `data` cannot be encoded as a symbol of `kind` (MakeSymbol's error), or empty: libzint's
// encoding alone, without the mask choice of a QR code or the shapes, for checks before output.
QString SymbolError(HeadKind kind, const QByteArray &data);

// Why a job of the template cannot be printed whatever its numbers: a symbol head whose settings
// no number could suit (a check character that can be X in a digits-only symbology); empty
// otherwise. The numbers themselves are tried by the output, on the symbols made for the sheets.
QString SymbolProblem(const Template &tmpl);

// Why the job stops at a symbol that cannot be made: "Head 2 cannot show number 10000 as an
// EAN-13: <libzint's reason>". `head` is the head's index in the template.
QString SymbolFailure(int head, HeadKind kind, qint64 value, const QString &reason);
