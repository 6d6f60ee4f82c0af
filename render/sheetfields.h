#pragma once

#include "model/fieldtext.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class DataSource;
struct Head;
struct Template;

// A piece of a head's text with fields, as a label writes it.
struct SheetFieldPiece
{
    enum Kind
    {
        Literal, // `text` as it stands (an unknown field as written, too)
        Column,  // the row's value of `column`
        Number,
        Label,
        Sheet,
        Sheets,
        Choice // choices[copy]
    };
    Kind kind = Literal;
    QByteArray text; // the literal; the field as written for the others
    int column = -1;
    std::vector<QByteArray> choices;
};

// The fields of a sheet description's heads, parsed once for the job into pieces that write
// UTF-8 straight into a label, and the rows they are filled from: read through the job's data
// source when a label asks for them, the last few kept (the heads of one ticket, the tickets of
// one sheet), so that memory stays flat in the rows. Safe to use from several threads at once
// (the symbols of a job are made on every core), except width(), which the preflight and the
// editor ask on their own thread.
class SheetFields
{
public:
    using Piece = SheetFieldPiece;
    // A text with fields as pieces; none where it holds no field or does not parse (it prints as
    // written, and the preflight refuses the job first).
    using Pieces = std::optional<std::vector<Piece>>;
    struct Texts
    {
        Pieces preface;
        Pieces suffix;
        Pieces data;
        bool columns = false; // some field names a column
        bool any() const { return preface || suffix || data; }
    };
    using Row = std::shared_ptr<const std::vector<QByteArray>>;

    // `heads` the template's heads by the description's order (their indexes in the template).
    SheetFields(const Template &doc, const std::vector<int> &heads);

    const Texts &texts(size_t i) const { return m_texts[i]; }
    // The data file's row as UTF-8 values, one a column; empty values, and the failure kept, when
    // it cannot be read.
    Row row(qint64 index) const;
    QString failure() const;
    // The advance of UTF-8 text in `font`, character by character (no kerning): cheap enough for
    // every label of a long job, the same in the editor and the preflight.
    // `i` the head whose font it is.
    double width(size_t i, const QFont &font, const QByteArray &text) const;

private:
    static constexpr size_t kKept = 32;
    const DataSource *m_source = nullptr;
    std::vector<Texts> m_texts;
    mutable std::mutex m_mutex;
    mutable std::vector<std::pair<qint64, Row>> m_kept;
    mutable size_t m_next = 0;
    mutable QString m_failure;
    mutable std::vector<std::vector<float>> m_widths; // a head's, by character
};

// The columns whose values the heads print as text (their prefaces and suffixes, and the data of
// symbols with a text line), each once: the characters of a job's rows are theirs.
QStringList TextColumns(const Template &doc);
