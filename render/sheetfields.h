#pragma once

#include "model/fieldtext.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>
#include <vector>

class DataSource;
struct Head;
struct Template;

// The fields of a sheet description's heads, parsed once for the job, and the rows they are
// filled from: read through the job's data source when a label asks for them, the last few kept
// (the heads of one ticket, the tickets of one sheet), so that memory stays flat in the rows.
// Safe to use from several threads at once (the symbols of a job are made on every core).
class SheetFields
{
public:
    // A head's texts as parsed: none where the text holds no field or does not parse (it prints
    // as written).
    struct Texts
    {
        std::optional<FieldText> preface;
        std::optional<FieldText> suffix;
        std::optional<FieldText> data;
        bool columns = false; // some field names a column
        bool any() const { return preface || suffix || data; }
    };

    // `heads` the template's heads by the description's order (their indexes in the template).
    SheetFields(const Template &doc, const std::vector<int> &heads);

    const Texts &texts(size_t i) const { return m_texts[i]; }
    // The column's index in the open data file, or -1 (no file open, or no such column).
    int column(const QString &name) const { return m_columns.value(name, -1); }
    // The values of the data file's row; empty values, and the failure kept, when it cannot be
    // read.
    QStringList row(qint64 index) const;
    QString failure() const;

private:
    static constexpr size_t kKept = 32;
    const DataSource *m_source = nullptr;
    std::vector<Texts> m_texts;
    QHash<QString, int> m_columns;
    mutable std::mutex m_mutex;
    mutable std::vector<std::pair<qint64, QStringList>> m_kept;
    mutable size_t m_next = 0;
    mutable QString m_failure;
};
