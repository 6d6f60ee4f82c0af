/*
 * Parses the heads' texts into field pieces, supplies data rows as UTF-8 and measures column
 * values for the overflow test. The pieces are made once in the constructor. Rows come from the
 * batch read ahead, then from a small store of recent rows, and last from the data source itself.
 * A mutex guards the ready batch, the recent rows and the failure; the pending batch and the width
 * tables are outside it, so readAhead and the width functions are to be called from one thread at
 * a time.
 */
#include "sheetfields.h"

#include "data/datasource.h"
#include "model/template.h"

#include <QFontMetricsF>
#include <algorithm>

namespace {

// `label`: whether {label} is the head's label (a symbol's data); in the label's own texts it
// stays as written.
SheetFields::Pieces piecesOf(const QString &text, const QHash<QString, int> &columns, bool label,
                             bool &named)
{
    // An empty result tells the caller to print the text as written, so ordinary texts skip
    // parsing and conversion.
    if (!text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('}')))
        return std::nullopt;
    const std::optional<FieldText> parsed = FieldText::parse(text, nullptr);
    if (!parsed || !parsed->hasFields())
        return std::nullopt;
    // The flag is only ever set, never cleared, so one flag collects the answer over preface,
    // suffix and data.
    if (!parsed->columns().isEmpty())
        named = true;
    std::vector<SheetFields::Piece> pieces;
    for (const FieldPiece &p : parsed->pieces) {
        SheetFields::Piece piece;
        if (p.kind == FieldPiece::Text) {
            piece.text = p.text.toUtf8();
        } else if (p.kind == FieldPiece::Choice) {
            piece.kind = SheetFields::Piece::Choice;
            piece.text = "{copy:" + p.choices.join(QLatin1Char('|')).toUtf8() + '}';
            for (const QString &choice : p.choices)
                piece.choices.push_back(choice.toUtf8());
        } else {
            // The braces are put back because other code relies on them: emptyColumn strips them
            // again and writtenWidth measures the name with them.
            piece.text = '{' + p.text.toUtf8() + '}';
            // The built-in names are tested before the columns, so a data column called "number"
            // cannot take the place of {number}.
            if (p.text == QLatin1String("number"))
                piece.kind = SheetFields::Piece::Number;
            else if (p.text == QLatin1String("label") && label)
                piece.kind = SheetFields::Piece::Label;
            else if (p.text == QLatin1String("sheet"))
                piece.kind = SheetFields::Piece::Sheet;
            else if (p.text == QLatin1String("sheets"))
                piece.kind = SheetFields::Piece::Sheets;
            else if (const int c = columns.value(p.text, -1); c >= 0) {
                piece.kind = SheetFields::Piece::Column;
                piece.column = c;
            }
            // Any other name stays as written: a column of a file not open (the editor without
            // its rows) shows its name.
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace

// Texts are stored in the order of heads, which is the index the other functions take. The source
// is a plain pointer into what the template holds, so the template must keep it alive as long as
// this object.
SheetFields::SheetFields(const Template &doc, const std::vector<int> &heads)
    : m_source(doc.rows.source.get())
{
    QHash<QString, int> columns;
    if (m_source) {
        // A later insert replaces an earlier one: for the names a, b, a the loop stores 2 for a
        // and finally 0.
        const QStringList names = m_source->columns();
        // The first of two columns of one name is the one a field takes.
        for (int c = int(names.size()) - 1; c >= 0; --c)
            columns.insert(names[c], c);
    }
    m_texts.reserve(heads.size());
    for (int k : heads) {
        const Head &head = doc.heads[k];
        Texts t;
        t.preface = piecesOf(head.preface, columns, false, t.columns);
        t.suffix = piecesOf(head.suffix, columns, false, t.columns);
        if (head.isSymbol())
            t.data = piecesOf(head.data, columns, true, t.columns);
        m_texts.push_back(std::move(t));
    }
}

// Puts all values into one buffer and notes where each ends. The values "ab", "" and "c" give the
// bytes "abc" and the ends 2, 2, 3, so column 1 is the empty range from 2 to 2. The ends have 32
// bits, which limits a row to under 4 GiB.
RowValues::RowValues(const QStringList &values)
{
    m_ends.reserve(size_t(values.size()));
    for (const QString &value : values) {
        const QByteArray utf8 = value.toUtf8();
        m_bytes.append(utf8.constData(), size_t(utf8.size()));
        m_ends.push_back(std::uint32_t(m_bytes.size()));
    }
}

QByteArray RowValues::value(size_t column) const
{
    if (column >= m_ends.size())
        return {};
    const std::uint32_t begin = column == 0 ? 0 : m_ends[column - 1];
    return QByteArray(m_bytes.data() + begin, qsizetype(m_ends[column] - begin));
}

// Writes straight into the label without a temporary QByteArray; a column past the row's end adds
// nothing.
void RowValues::append(size_t column, std::string &out) const
{
    if (column >= m_ends.size())
        return;
    const std::uint32_t begin = column == 0 ? 0 : m_ends[column - 1];
    out.append(m_bytes.data() + begin, m_ends[column] - begin);
}

// The reading threads use the source, which may go once this object is gone, so they have to
// finish first.
SheetFields::~SheetFields()
{
    if (m_pending.valid())
        m_pending.wait();
}

namespace {

// Gives an empty row instead of a null pointer, so callers can use the result without a test.
SheetFields::Row utf8Row(const std::optional<QStringList> &values)
{
    return values ? std::make_shared<const RowValues>(*values)
                  : std::make_shared<const RowValues>();
}

} // namespace

// Works one batch behind: a call waits for the batch started by the call before, makes it ready,
// and starts its own. Ask for rows 0 to 99, then for 100 to 199, and after the second call the
// first hundred are ready while the next are being read.
void SheetFields::readAhead(std::vector<qint64> rows)
{
    if (!m_source)
        return;
    // The wait happens before the lock is taken, so row() is not held up by a batch still being
    // read.
    std::shared_ptr<const Batch> ready = m_pending.valid() ? m_pending.get() : nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ready = std::move(ready);
    }
    // row() finds entries by binary search and needs them in ascending order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // In two halves at once: parsing the rows takes longer than writing their labels.
    const auto read = [source = m_source](std::vector<qint64> part) {
        // Runs on two threads at once, while row() may be reading on the caller's, so the data
        // source must allow rows to be read concurrently.
        Batch batch;
        batch.reserve(part.size());
        for (qint64 r : part) {
            QString error;
            const std::optional<QStringList> values = source->row(r, &error);
            if (values) // a row that cannot be read is read again when asked for: its failure kept
                batch.emplace_back(r, utf8Row(values));
        }
        return batch;
    };
    // Five rows are split into 2 and 3. Everything in the first part is below everything in the
    // second.
    const auto middle = rows.begin() + qsizetype(rows.size() / 2);
    std::vector<qint64> first(rows.begin(), middle), second(middle, rows.end());
    // The async policy forces a thread; the default could put the work off until get() and gain
    // nothing.
    m_pending = std::async(
        std::launch::async, [read, first = std::move(first), second = std::move(second)]() mutable {
            std::future<Batch> later = std::async(std::launch::async, read, std::move(second));
            auto batch = std::make_shared<Batch>(read(std::move(first)));
            Batch rest = later.get();
            // Joining the parts in this order keeps the batch sorted without a merge.
            batch->insert(batch->end(), std::make_move_iterator(rest.begin()),
                          std::make_move_iterator(rest.end()));
            return std::shared_ptr<const Batch>(std::move(batch));
        });
}

// The source is read without the lock, so a slow read does not block other threads. Two threads
// may then read the same row, which costs time but gives the same values.
SheetFields::Row SheetFields::row(qint64 index) const
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_ready) {
            const auto at = std::lower_bound(
                m_ready->begin(), m_ready->end(), index,
                [](const std::pair<qint64, Row> &entry, qint64 r) { return entry.first < r; });
            if (at != m_ready->end() && at->first == index)
                return at->second;
        }
        for (const auto &[at, values] : m_kept)
            if (at == index)
                return values;
    }
    QString error;
    const std::optional<QStringList> values =
        m_source ? m_source->row(index, &error) : std::nullopt;
    Row utf8 = utf8Row(values);
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Only the first failure is kept, and the flag stays set, so a later row that reads well does
    // not hide it.
    if (!values && m_failure.isEmpty()) {
        m_failure = error;
        m_failed = true;
    }
    // Once the store is full its slots are reused in turn. A failed row is stored as an empty one
    // and is not read again while it stays there.
    if (m_kept.size() < kKept)
        m_kept.emplace_back(index, utf8);
    else
        m_kept[m_next++ % kKept] = {index, utf8};
    return utf8;
}

QString SheetFields::failure() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_failure;
}

// Measured once for each head, with -1 for not yet done, so a head must be asked for with the same
// font every time.
double SheetFields::writtenWidth(size_t i, const QFont &font) const
{
    if (m_written.size() <= i)
        m_written.resize(m_texts.size(), -1);
    if (m_written[i] < 0) {
        double sum = 0;
        for (const Pieces *pieces : {&m_texts[i].preface, &m_texts[i].suffix})
            if (*pieces)
                for (const SheetFieldPiece &piece : **pieces)
                    if (piece.kind == SheetFieldPiece::Column)
                        sum += width(i, font, piece.text);
        m_written[i] = sum;
    }
    return m_written[i];
}

// Adds up the widths of single UTF-16 units without kerning. Each head has a table of 65536
// floats, 256 KiB, made when it is first measured. The table does not record its font, so a head's
// font must not change between calls.
double SheetFields::width(size_t i, const QFont &font, const QByteArray &text) const
{
    if (m_widths.size() <= i)
        m_widths.resize(m_texts.size());
    std::vector<float> &widths = m_widths[i];
    if (widths.empty())
        widths.assign(0x10000, -1);
    // Made only when a character is missing from the table, so a value of known characters needs
    // no font metrics.
    std::optional<QFontMetricsF> metrics;
    const auto widthOf = [&](char16_t c) {
        float &w = widths[c];
        if (w < 0) {
            if (!metrics)
                metrics.emplace(font);
            w = float(metrics->horizontalAdvance(QChar(c)));
        }
        return w;
    };
    // Most values are ASCII: their bytes are their characters.
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    double sum = 0;
    if (ascii) {
        for (char c : text)
            sum += widthOf(char16_t(c));
        return sum;
    }
    // Bytes from 0x80 up belong to longer UTF-8 sequences and have to be decoded before they can
    // index the table.
    for (QChar c : QString::fromUtf8(text))
        sum += widthOf(c.unicode());
    return sum;
}

// Lists the columns in order of first use, each once. A symbol's data counts only when its
// human-readable text is on. The names come from the texts alone and are not checked against the
// data file.
QStringList TextColumns(const Template &doc)
{
    QStringList names;
    for (const Head &head : doc.heads)
        for (const QString &text : {head.preface, head.suffix,
                                    head.isSymbol() && head.humanReadable ? head.data : QString()})
            if (const std::optional<FieldText> parsed = FieldText::parse(text, nullptr))
                for (const QString &name : parsed->columns())
                    if (!names.contains(name))
                        names.append(name);
    return names;
}
