#include "sheetfields.h"

#include "data/datasource.h"
#include "model/template.h"

#include <QFontMetricsF>

namespace {

SheetFields::Pieces piecesOf(const QString &text, const QHash<QString, int> &columns, bool &named)
{
    if (!text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('}')))
        return std::nullopt;
    const std::optional<FieldText> parsed = FieldText::parse(text, nullptr);
    if (!parsed || !parsed->hasFields())
        return std::nullopt;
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
            piece.text = '{' + p.text.toUtf8() + '}';
            if (p.text == QLatin1String("number"))
                piece.kind = SheetFields::Piece::Number;
            else if (p.text == QLatin1String("label"))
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

SheetFields::SheetFields(const Template &doc, const std::vector<int> &heads)
    : m_source(doc.rows.source.get())
{
    QHash<QString, int> columns;
    if (m_source) {
        const QStringList names = m_source->columns();
        // The first of two columns of one name is the one a field takes.
        for (int c = int(names.size()) - 1; c >= 0; --c)
            columns.insert(names[c], c);
    }
    m_texts.reserve(heads.size());
    for (int k : heads) {
        const Head &head = doc.heads[k];
        Texts t;
        t.preface = piecesOf(head.preface, columns, t.columns);
        t.suffix = piecesOf(head.suffix, columns, t.columns);
        if (head.isSymbol())
            t.data = piecesOf(head.data, columns, t.columns);
        m_texts.push_back(std::move(t));
    }
}

SheetFields::Row SheetFields::row(qint64 index) const
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &[at, values] : m_kept)
            if (at == index)
                return values;
    }
    QString error;
    const std::optional<QStringList> values =
        m_source ? m_source->row(index, &error) : std::nullopt;
    auto utf8 = std::make_shared<std::vector<QByteArray>>();
    if (values) {
        utf8->reserve(size_t(values->size()));
        for (const QString &value : *values)
            utf8->push_back(value.toUtf8());
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!values && m_failure.isEmpty())
        m_failure = error;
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

double SheetFields::width(size_t i, const QFont &font, const QByteArray &text) const
{
    if (m_widths.size() <= i)
        m_widths.resize(m_texts.size());
    std::vector<float> &widths = m_widths[i];
    if (widths.empty())
        widths.assign(0x10000, -1);
    std::optional<QFontMetricsF> metrics;
    double sum = 0;
    for (QChar c : QString::fromUtf8(text)) {
        float &w = widths[c.unicode()];
        if (w < 0) {
            if (!metrics)
                metrics.emplace(font);
            w = float(metrics->horizontalAdvance(c));
        }
        sum += w;
    }
    return sum;
}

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
