#pragma once

#include "headfont.h"
#include "ink.h"
#include "numberformat.h"
#include "twips.h"

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>
#include <string>

class TextMeasurer;

// What a head prints: its label as text, or the label (or data made from it) as a symbol.
enum class HeadKind
{
    Text,
    Code128,
    Qr,
    DataMatrix,
    Code39,
    Interleaved2of5,
    Ean13,
    Pdf417
};

// Which point of the label or symbol the head's position gives.
enum class Alignment
{
    Left,
    Centre,
    Right
};

// One numbering head: where its number stands, how the number becomes text, and the box that
// text covered when it was last measured (and its caption's, beside the box in the editor).
// Positions and sizes in twips, y up. Numbers are 64-bit so that settings beyond the 32-bit range
// print the true value instead of a wrapped one.
struct Head
{
    std::int32_t seed = 0;
    TwipPoint pos;
    TwipSize extent;
    TwipRect box;
    TwipRect caption;
    QString preface = QStringLiteral("No.");
    bool spaceAfterPreface = true;
    QString suffix;
    bool spaceBeforeSuffix = false;
    bool zeroPad = true;
    std::int32_t digits = 5;
    // Degrees counter-clockwise, as stored (a damaged file may hold any value; see degrees()).
    std::int32_t rotation = 0;
    HeadFont font;
    QColor color = Qt::black;
    // The record's option flags and colour as the file held them, when they hold what the program
    // never writes (a flag other than 0 or 1, a colour's high byte): written back while the values
    // above say the same. Empty otherwise.
    QByteArray stored;

    // Beyond what the file's record holds (its extension block keeps them).
    HeadKind kind = HeadKind::Text;
    // What a symbol encodes: {label} is the whole label, {number} the number as formatted.
    QString data = QStringLiteral("{label}");
    bool humanReadable = true;   // a linear symbol's text line
    std::int32_t symbolSize = 0; // bar height or side, in twips; 0: the symbology's default
    CheckDigit check = CheckDigit::None;
    Numerals numerals = Numerals::Decimal;
    Alignment align = Alignment::Left;
    // Its fields must have a value on every row of the data file: an empty one refuses the job.
    bool required = false;
    // The ink it prints with on a press; Plain prints `color` as before.
    Ink ink;
    // Keys of the extension block this version does not know, written back unchanged.
    QJsonObject extraKeys;

    friend bool operator==(const Head &, const Head &) = default;

    // The rotation as measured and drawn: reduced to 0-359 degrees.
    int degrees() const;
    QString label(qint64 value) const;
    bool isSymbol() const { return kind != HeadKind::Text; }
    // What the symbol encodes for `value`, as UTF-8: the data pattern with {label} and {number}.
    QByteArray symbolData(qint64 value) const;
    // Measures the label for `value` and sets the extent and the box from the position and the
    // alignment.
    void measure(const TextMeasurer &measurer, qint64 value);
    // How much of the label's width lies before the position: 0, one half or all of it.
    double alignFactor() const;
};

// A head's label as the printing path draws it: UTF-8 bytes, formatted without allocating
// for each number of a long job.
class LabelFormat
{
public:
    explicit LabelFormat(const Head &head);
    void append(qint64 value, std::string &out) const;
    // The label with the preface and suffix given in place of the head's (their fields filled).
    void append(qint64 value, const QByteArray &preface, const QByteArray &suffix,
                std::string &out) const;
    // The number alone, as {number} shows it.
    void appendNumber(qint64 value, std::string &out) const;
    // The number with the blanks the head sets after its preface and before its suffix.
    void appendSpacedNumber(qint64 value, std::string &out) const;
    QByteArray format(qint64 value) const;

private:
    QByteArray m_preface;
    QByteArray m_suffix;
    bool m_spaceAfterPreface;
    bool m_spaceBeforeSuffix;
    bool m_zeroPad;
    int m_digits;
    Numerals m_numerals;
    CheckDigit m_check;
};
