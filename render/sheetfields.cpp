#include "sheetfields.h"

#include "data/datasource.h"
#include "model/template.h"

namespace {

// A text's fields, or none when it has no field or does not parse: such a text prints as written
// (the preflight refuses the job first where the template reads fields).
std::optional<FieldText> fieldsOf(const QString &text)
{
    if (!text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('}')))
        return std::nullopt;
    std::optional<FieldText> parsed = FieldText::parse(text, nullptr);
    if (!parsed || !parsed->hasFields())
        return std::nullopt;
    return parsed;
}

} // namespace

SheetFields::SheetFields(const Template &doc, const std::vector<int> &heads)
    : m_source(doc.rows.source.get())
{
    m_texts.reserve(heads.size());
    for (int k : heads) {
        const Head &head = doc.heads[k];
        Texts t;
        t.preface = fieldsOf(head.preface);
        t.suffix = fieldsOf(head.suffix);
        if (head.isSymbol())
            t.data = fieldsOf(head.data);
        for (const std::optional<FieldText> *text : {&t.preface, &t.suffix, &t.data})
            if (*text && !(*text)->columns().isEmpty())
                t.columns = true;
        m_texts.push_back(std::move(t));
    }
    if (m_source) {
        const QStringList names = m_source->columns();
        // The first of two columns of one name is the one a field takes.
        for (int c = int(names.size()) - 1; c >= 0; --c)
            m_columns.insert(names[c], c);
    }
}

QStringList SheetFields::row(qint64 index) const
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &[row, values] : m_kept)
            if (row == index)
                return values;
    }
    QString error;
    std::optional<QStringList> values = m_source ? m_source->row(index, &error) : std::nullopt;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!values) {
        if (m_failure.isEmpty())
            m_failure = error;
        return {};
    }
    if (m_kept.size() < kKept)
        m_kept.emplace_back(index, *values);
    else
        m_kept[m_next++ % kKept] = {index, *values};
    return *values;
}

QString SheetFields::failure() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_failure;
}
