/*
 * Checks a template before printing and keeps the first problem that blocks it, or else a warning
 * about a duplicate number. The constructor runs the checks in order and skips the later ones once
 * a message is set. For a template with fields, checkFields() looks at the column names first,
 * then has checkRows() read the job's rows once, and last tries the symbols that vary, in
 * parallel. checkRow() adds to m_rowsRunningOver on the way, from which checkRows() makes its
 * message. fieldsProblem() stops after the names and needs no object.
 */
#include "preflight.h"

#include "vectorexport.h"

#include "render/drawingcache.h"
#include "render/sheet.h"
#include "render/sheetfields.h"
#include "render/symbol.h"

#include "data/datasource.h"
#include "model/fieldtext.h"
#include "model/template.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

QString headName(int head)
{
    // Heads are counted from 0 but shown from 1: index 1 is "Head 2".
    return head == 0 ? Tr::tr("The master head") : Tr::tr("Head %1").arg(head + 1);
}

// A head's texts that hold fields, with the name the user knows them by.
struct NamedText
{
    QString name;
    QString text;
};

QList<NamedText> textsOf(const Head &head)
{
    QList<NamedText> texts{{Tr::tr("preface"), head.preface}, {Tr::tr("suffix"), head.suffix}};
    if (head.isSymbol())
        texts.append({Tr::tr("data"), head.data});
    return texts;
}

// Whether a symbol's data takes the sheet's number or its place in its set of Copies.
bool dataTakesTheSheet(const Head &head)
{
    if (!head.data.contains(QLatin1Char('{')))
        return false;
    const std::optional<FieldText> parsed = FieldText::parse(head.data, nullptr);
    // checkFields() has columnProblem() report such a text before it asks this.
    if (!parsed)
        return false;
    return std::any_of(parsed->pieces.begin(), parsed->pieces.end(), [](const FieldPiece &p) {
        return p.kind == FieldPiece::Choice ||
               (p.kind == FieldPiece::Field &&
                (p.text == QLatin1String("sheet") || p.text == QLatin1String("sheets")));
    });
}

} // namespace

Preflight::Preflight(const Template &doc)
{
    m_blocking = doc.sheetCount() > 0 ? SymbolProblem(doc) : doc.emptyJobReason();
    if (m_blocking.isEmpty() && doc.readsFields())
        m_blocking = checkFields(doc);
    if (m_blocking.isEmpty())
        m_blocking = MissingCharacterProblem(doc);
    if (m_blocking.isEmpty())
        m_blocking = SpotNameProblem(doc);
    // duplicate() stays empty for a blocked job: the search is made only when nothing blocks.
    if (!m_blocking.isEmpty())
        return;
    m_duplicate = FindDuplicateNumber(doc);
    if (m_duplicate)
        m_duplicateMessage = DuplicateMessage(doc, *m_duplicate);
}

QString Preflight::checkRow(const Template &doc, const SheetDescription &sheet, qint64 r,
                            const RowValues &utf8)
{
    // Gathered over the heads so that a row counts once, however many of its labels are too wide;
    // after the first, runsOver() is not asked again.
    bool over = false;
    for (size_t i = 0; i < sheet.heads().size(); ++i) {
        if (!sheet.hasColumns(i))
            continue;
        // i counts the sheet's heads and k the template's: the two need not match.
        const int k = sheet.heads()[i].head;
        if (doc.heads[k].required) {
            const QString column = sheet.emptyColumn(i, utf8);
            if (!column.isEmpty())
                return Tr::tr("Row %1 of the data file has no value in the column \"%2\": "
                              "%3 requires one.")
                    .arg(r + 1)
                    .arg(column, headName(k));
        }
        over = over || sheet.runsOver(i, utf8);
    }
    if (over)
        ++m_rowsRunningOver;
    return {};
}

namespace {

// Every text parses, and every column it names is in the file.
QString columnProblem(const Template &doc, bool *namesColumns)
{
    const DataSource *source = doc.rows.source.get();
    const QStringList columns = source ? source->columns() : QStringList();
    for (int k = 0; k < doc.heads.size(); ++k) {
        const Head &head = doc.heads[k];
        for (const NamedText &t : textsOf(head)) {
            QString error;
            const std::optional<FieldText> parsed = FieldText::parse(t.text, &error);
            if (!parsed)
                return Tr::tr("%1 (%2): \"%3\" cannot be read: %4")
                    .arg(headName(k), t.name, t.text, error);
            for (const QString &column : parsed->columns()) {
                *namesColumns = true;
                if (!doc.data)
                    return Tr::tr("%1 (%2) names the column \"%3\", and the template has no data "
                                  "file.")
                        .arg(headName(k), t.name, column);
                if (!source)
                    continue; // said once below
                const qsizetype c = columns.indexOf(column);
                if (c < 0)
                    return Tr::tr("%1 (%2) names the column \"%3\", which the data file lacks "
                                  "(its columns: %4).")
                        .arg(headName(k), t.name, column, columns.join(QStringLiteral(", ")));
            }
        }
    }
    // After the loop, so that a text that cannot be read is reported first; it blocks the job even
    // when no text names a column.
    if (doc.data && !source)
        return Tr::tr("The template's data file has not been read for this job.");
    return {};
}

} // namespace

QString Preflight::fieldsProblem(const Template &doc)
{
    if (!doc.readsFields())
        return {};
    bool namesColumns = false;
    return columnProblem(doc, &namesColumns);
}

QString Preflight::checkRows(const Template &doc, const SheetDescription &sheet)
{
    // Not tested for null: checkFields() calls this only when a source is open and a text names a
    // column.
    const DataSource *source = doc.rows.source.get();
    const QStringList columns = source->columns();
    // One pass over the rows the job prints: each can be read and has the values its required
    // heads need; text wider than its box is counted; the characters the heads print are kept
    // for the output.
    const QStringList printed = TextColumns(doc);
    // Marked by position, so that the row loop does not compare column names for each cell.
    std::vector<bool> textColumn(size_t(columns.size()));
    for (qsizetype c = 0; c < columns.size(); ++c)
        textColumn[size_t(c)] = printed.contains(columns[c]);
    // One flag for each value of a 16-bit QChar, so the index is in range whatever the text holds.
    // "ABBA" followed by "CAB" leaves "ABC" in characters.
    std::vector<bool> seen(0x10000);
    QString characters;
    // The end is exclusive: first = 10 and count = 5 reads rows 10 to 14.
    for (qint64 r = doc.rows.first; r < doc.rows.first + doc.rows.count; ++r) {
        QString error;
        const std::optional<QStringList> values = source->row(r, &error);
        if (!values)
            return Tr::tr("The data file cannot be read: %1").arg(error);
        // Values beyond the known columns are passed over.
        for (qsizetype c = 0; c < values->size(); ++c)
            if (size_t(c) < textColumn.size() && textColumn[size_t(c)])
                for (QChar ch : (*values)[c])
                    if (!seen[ch.unicode()]) {
                        seen[ch.unicode()] = true;
                        characters += ch;
                    }
        if (const QString problem = checkRow(doc, sheet, r, RowValues(*values)); !problem.isEmpty())
            return problem;
    }
    // Reached only when the rows have passed, so a failed check leaves the facts as they were. The
    // lock covers just the assignment, not the reading.
    if (doc.rows.facts) {
        const std::lock_guard<std::mutex> lock(doc.rows.facts->mutex);
        doc.rows.facts->characters = characters;
    }
    if (m_rowsRunningOver > 0)
        m_runningOverMessage =
            m_rowsRunningOver == 1
                ? Tr::tr("The labels of 1 row of the data file are wider than their heads' "
                         "boxes: they print all the same, running over.")
                : Tr::tr("The labels of %1 rows of the data file are wider than their heads' "
                         "boxes: they print all the same, running over.")
                      .arg(m_rowsRunningOver);

    return {};
}

QString Preflight::checkFields(const Template &doc)
{
    bool namesColumns = false;
    if (const QString problem = columnProblem(doc, &namesColumns); !problem.isEmpty())
        return problem;
    const DataSource *source = doc.rows.source.get();
    // With {sheet} alone, for example, no column is named and the rows are not read.
    const bool readsRows = namesColumns && source;

    DrawingCache drawing;
    const SheetDescription sheet(doc, drawing);
    // A symbol whose data takes {sheet} or {copy:…} is made anew on every sheet of a set; one
    // taking columns, for every row.
    std::vector<size_t> symbols;
    std::vector<bool> bySheet(sheet.heads().size());
    for (size_t i = 0; i < sheet.heads().size(); ++i) {
        if (sheet.heads()[i].kind == HeadKind::Text)
            continue;
        bySheet[i] = dataTakesTheSheet(doc.heads[sheet.heads()[i].head]);
        if ((readsRows && sheet.hasColumns(i)) || bySheet[i])
            symbols.push_back(i);
    }
    // Rows come before symbols: one that is unreadable or lacks a required value is reported
    // without trying a symbol.
    if (readsRows)
        if (const QString problem = checkRows(doc, sheet); !problem.isEmpty())
            return problem;
    const qint64 indexes = doc.totalPages;
    if (!symbols.empty()) {
        // In blocks on every core, as the output makes them; the failure of the earliest row is
        // the one named.
        constexpr qint64 kBlock = 256;
        std::vector<qint64> blocks;
        // 600 indexes give blocks starting at 0, 256 and 512, the last one ending at 599.
        for (qint64 b = 0; b < indexes; b += kBlock)
            blocks.push_back(b);
        std::mutex mutex;
        std::optional<std::pair<qint64, qint64>> failedAt; // row, sheet
        QString failure;
        const int copies = std::max(1, doc.copies);
        // The locals captured by reference outlive the work because blockingMap() returns only
        // when the blocks are done. failedAt and failure are shared between the threads and change
        // only under the mutex.
        QtConcurrent::blockingMap(blocks, [&](qint64 begin) {
            for (qint64 index = begin; index < std::min(indexes, begin + kBlock); ++index)
                for (size_t i : symbols) {
                    const bool rowed = readsRows && sheet.hasColumns(i);
                    const qint64 r = rowed ? sheet.row(index, i) : -1;
                    if ((rowed && r < 0) || !sheet.shows(index, i))
                        continue;
                    const SheetHead &h = sheet.heads()[i];
                    const SheetPlace first = sheet.placeOfIndex(index);
                    // Only data that depends on the sheet is tried for each copy: with first.sheet
                    // = 7 and three copies, as sheets 7, 8 and 9. Otherwise one try stands for the
                    // set.
                    for (int copy = 0; copy < (bySheet[i] ? copies : 1); ++copy) {
                        const SheetPlace place{index, first.sheet + copy, copy};
                        // Whether it can be made, not the symbol itself: the output makes it.
                        const QString error = SymbolError(h.kind, sheet.symbolData(place, i));
                        if (error.isEmpty())
                            continue;
                        // The earliest row's failure is named, else the earliest sheet's.
                        const std::pair<qint64, qint64> at{rowed ? r : indexes, place.sheet};
                        const std::lock_guard<std::mutex> lock(mutex);
                        // Blocks end in no fixed order, so a failure found later may still replace
                        // the one kept; the row and sheet named do not depend on thread timing.
                        if (!failedAt || at < *failedAt) {
                            failedAt = at;
                            failure = sheet.symbolFailure(index, i, error);
                            if (bySheet[i])
                                failure += QLatin1Char(' ') +
                                           Tr::tr("(sheet %1 of the job)").arg(place.sheet);
                        }
                        // Later copies have the same row and a higher sheet number, so they could
                        // not replace this failure.
                        break;
                    }
                }
        });
        if (failedAt)
            return failure;
    }
    return {};
}
