#pragma once

#include "model/fieldtext.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QString>
#include <atomic>
#include <future>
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

// A row of the data file as the labels take it: its values in UTF-8, one a column, in one block.
class RowValues
{
public:
    RowValues() = default;
    explicit RowValues(const QStringList &values);
    size_t size() const { return m_ends.size(); }
    // Empty past the row's last value.
    QByteArray value(size_t column) const;
    void append(size_t column, std::string &out) const;

private:
    std::string m_bytes;
    std::vector<std::uint32_t> m_ends;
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
    using Row = std::shared_ptr<const RowValues>;

    // `heads` the template's heads by the description's order (their indexes in the template).
    SheetFields(const Template &doc, const std::vector<int> &heads);

    const Texts &texts(size_t i) const { return m_texts[i]; }
    // The data file's row; empty values, and the failure kept, when
    // it cannot be read.
    Row row(qint64 index) const;
    QString failure() const;
    bool failed() const { return m_failed.load(std::memory_order_relaxed); }
    // Reads the rows the next labels will ask for on another thread, while the output writes
    // the ones before: the rows asked for at the call before become the ones found read. Called
    // from one thread, a batch of sheets ahead.
    void readAhead(std::vector<qint64> rows);
    // The advance of UTF-8 text in `font`, character by character (no kerning): cheap enough for
    // every label of a long job, the same in the editor and the preflight.
    // `i` the head whose font it is.
    double width(size_t i, const QFont &font, const QByteArray &text) const;
    // The width of head i's column fields as written ("{Name}"), measured once.
    double writtenWidth(size_t i, const QFont &font) const;

private:
    static constexpr size_t kKept = 32;
    const DataSource *m_source = nullptr;
    std::vector<Texts> m_texts;
    mutable std::mutex m_mutex;
    mutable std::vector<std::pair<qint64, Row>> m_kept;
    mutable size_t m_next = 0;
    mutable QString m_failure;
    mutable std::atomic<bool> m_failed = false;
    mutable std::vector<std::vector<float>> m_widths;  // a head's, by character
    mutable std::vector<double> m_written;             // a head's, -1 until measured
    using Batch = std::vector<std::pair<qint64, Row>>; // by row
    std::shared_ptr<const Batch> m_ready;              // guarded by m_mutex
    std::future<std::shared_ptr<const Batch>> m_pending;

public:
    ~SheetFields();
    SheetFields(const SheetFields &) = delete;
    SheetFields &operator=(const SheetFields &) = delete;
};

// The columns whose values the heads print as text (their prefaces and suffixes, and the data of
// symbols with a text line), each once: the characters of a job's rows are theirs.
QStringList TextColumns(const Template &doc);
