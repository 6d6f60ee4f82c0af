#include "data/columnnames.h"

#include <QSet>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(DataSource)
};
} // namespace

QStringList uniqueColumnNames(const QStringList &header, qsizetype columnCount, QStringList *notes)
{
    QStringList names;
    QSet<QString> taken;
    for (qsizetype i = 0; i < columnCount; ++i) {
        const QString given = i < header.size() ? header.at(i).trimmed() : QString();
        if (!given.isEmpty() && !taken.contains(given)) {
            names.append(given);
            taken.insert(given);
        } else
            names.append(QString());
    }
    constexpr int kNotes = 10; // and one line for the rest
    int renamed = 0;
    // Made-up names come second, so that they never take a name the file gives a later column.
    for (qsizetype i = 0; i < columnCount; ++i) {
        if (!names.at(i).isEmpty())
            continue;
        const QString given = i < header.size() ? header.at(i).trimmed() : QString();
        // Not translated: fields name the column, and a template outlives the language.
        const QString base = given.isEmpty() ? QStringLiteral("Column %1").arg(i + 1)
                                             : QStringLiteral("%1 %2").arg(given).arg(i + 1);
        QString name = base;
        for (int n = 2; taken.contains(name); ++n)
            name = QStringLiteral("%1 (%2)").arg(base).arg(n);
        names[i] = name;
        taken.insert(name);
        ++renamed;
        if (notes && renamed <= kNotes) {
            if (given.isEmpty())
                notes->append(
                    Tr::tr("Column %1 has no name: it is called \"%2\".").arg(i + 1).arg(name));
            else
                notes->append(Tr::tr("Column %1 repeats the name \"%2\": it is called \"%3\".")
                                  .arg(i + 1)
                                  .arg(given, name));
        }
    }
    if (notes && renamed > kNotes)
        notes->append(Tr::tr("Further columns renamed: %1.").arg(renamed - kNotes));
    // The program's own fields come first: such a column cannot be named in a head.
    for (qsizetype i = 0; notes && i < names.size(); ++i) {
        const QString &name = names.at(i);
        if (name == QLatin1String("number") || name == QLatin1String("label") ||
            name == QLatin1String("sheet") || name == QLatin1String("sheets"))
            notes->append(Tr::tr("Column %1 is called \"%2\", as one of the program's own fields: "
                                 "{%2} gives the program's %2, not this column's values; rename "
                                 "the column to use it.")
                              .arg(i + 1)
                              .arg(name));
    }
    return names;
}
