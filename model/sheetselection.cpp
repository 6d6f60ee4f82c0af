/*
 * Turns printed numbers or typed lists into runs of sheets, and cuts such runs into parts. A
 * lookup by number solves the linear numbering formula of each head for sequence indexes, then
 * scales these to sheets, so its cost grows with the heads and not with the sheets. Results that
 * may overlap or come out of order, from several heads or typed entries, pass through of(), which
 * restores the sorted, separate ranges that part() and count() rely on. The text parser knows
 * syntax only; its callers check the numbers against the job.
 */
#include "sheetselection.h"

#include "template.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Gives the free functions here a tr() in the SheetSelection translation context.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(SheetSelection)
};

// C++ division truncates toward zero, so a quotient with a remainder and differing signs is
// lowered by one: -7 / 2 gives -3, the floor is -4. b must not be 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

qint64 ceilDiv(qint64 a, qint64 b)
{
    return -floorDiv(-a, b);
}

// "37-40, 88" as ranges, each first <= last; nullopt when the text is not such a list.
std::optional<QList<SheetSelection::Range>> parseRanges(const QString &text, QString *error)
{
    // Fifteen digits at most keep toLongLong() and later sums from overflowing. No sign is
    // accepted.
    static const QRegularExpression item(
        QStringLiteral("^\\s*(\\d{1,15})\\s*(?:-\\s*(\\d{1,15})\\s*)?$"));
    QList<SheetSelection::Range> ranges;
    // Empty parts are kept, so "5,,6" and an empty text both fail the match below.
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch()) {
            if (error)
                *error = part.trimmed().isEmpty()
                             ? Tr::tr("The list \"%1\" has an empty entry.").arg(text.trimmed())
                             : Tr::tr("\"%1\" is neither a number nor a range such as 37-40.")
                                   .arg(part.trimmed());
            return std::nullopt;
        }
        const qint64 first = m.captured(1).toLongLong();
        const qint64 last = m.captured(2).isEmpty() ? first : m.captured(2).toLongLong();
        if (last < first) {
            if (error)
                *error = Tr::tr("The range %1-%2 runs backwards.").arg(first).arg(last);
            return std::nullopt;
        }
        ranges.append({first, last});
    }
    return ranges;
}

} // namespace

SheetSelection SheetSelection::all(qint64 count)
{
    SheetSelection s;
    if (count > 0)
        s.m_ranges.append({1, count});
    return s;
}

SheetSelection SheetSelection::of(QList<Range> ranges)
{
    // Once sorted by first sheet, a range can only touch the last one kept.
    std::sort(ranges.begin(), ranges.end(),
              [](const Range &a, const Range &b) { return a.first < b.first; });
    SheetSelection s;
    for (const Range &r : std::as_const(ranges)) {
        if (r.last < r.first)
            continue;
        // The + 1 joins neighbours: 1-3 and 4-6 become 1-6. The maximum matters when a range lies
        // inside the one before: 1-10 then 2-5 stays 1-10.
        if (!s.m_ranges.isEmpty() && r.first <= s.m_ranges.last().last + 1)
            s.m_ranges.last().last = std::max(s.m_ranges.last().last, r.last);
        else
            s.m_ranges.append(r);
    }
    return s;
}

std::optional<SheetSelection> SheetSelection::parse(const QString &text, qint64 sheetCount,
                                                    QString *error)
{
    const std::optional<QList<Range>> ranges = parseRanges(text, error);
    if (!ranges)
        return std::nullopt;
    // Checked before of() joins ranges, so the message names a number as it was typed.
    for (const Range &r : *ranges) {
        if (r.first < 1 || r.last > sheetCount) {
            if (error)
                *error = Tr::tr("The job has sheets 1 to %1; %2 is not one of them.")
                             .arg(sheetCount)
                             .arg(r.first < 1 ? r.first : r.last);
            return std::nullopt;
        }
    }
    return of(*ranges);
}

namespace {

// The sequence indexes on which `head` shows a number from `first` to `last`: one run, as its
// numbers move by Step from sheet set to sheet set.
std::optional<std::pair<qint64, qint64>> indexesWith(const Template &doc, const Head &head,
                                                     qint64 first, qint64 last)
{
    const qint64 pages = doc.totalPages;
    // The head shows base + step * u on the sheets of index u (ascending) or pages - 1 - u.
    const qint64 base = qint64(doc.startNumber) + head.seed;
    const qint64 d = doc.step;
    qint64 lo = 0, hi = pages - 1;
    // Step 0 puts the same number on every index, so the answer is all or none; it must also stay
    // clear of the divisions below.
    if (d == 0) {
        if (base < first || base > last)
            return std::nullopt;
    } else if (d > 0) {
        // With base 1 and step 5, numbers 12 to 30 give ceil(11/5) = 3 and floor(29/5) = 5: the
        // sheets showing 16, 21 and 26.
        lo = std::max(lo, ceilDiv(first - base, d));
        hi = std::min(hi, floorDiv(last - base, d));
    } else {
        // Dividing by a negative step reverses the inequalities, so the two limits change places.
        lo = std::max(lo, ceilDiv(last - base, d));
        hi = std::min(hi, floorDiv(first - base, d));
    }
    // The numbers asked for can fall between two steps: 12 to 14 in the example above gives 3 and
    // 2.
    if (lo > hi)
        return std::nullopt;
    // Mirroring swaps the ends: with 10 pages, 3 to 5 becomes 4 to 6.
    if (doc.order == NumberOrder::Descending)
        return std::pair(pages - 1 - hi, pages - 1 - lo);
    return std::pair(lo, hi);
}

// The sheets of indexes `lo` to `hi`: from the first copy of the one to the last of the other.
SheetSelection::Range sheetsOf(const Template &doc, qint64 lo, qint64 hi)
{
    // With 2 copies and skip 1, indexes 3 to 4 are sheets 10 to 14: blank sheet 12 is inside,
    // trailing blank 15 is not. A smaller group means one sheet per index, as in
    // Template::sheetIndex().
    const qint64 group = qint64(doc.copies) + doc.skip;
    if (group >= 2)
        return {lo * group + 1, hi * group + doc.copies};
    return {lo + 1, hi + 1};
}

// Copies 0 with skip 2 has sheets, but all blank. Copies 0 with skip 1 still counts as printing,
// because sheetIndex() gives those sheets an index.
bool printsNothing(const Template &doc)
{
    return doc.sheetCount() <= 0 || doc.totalPages <= 0 ||
           (qint64(doc.copies) + doc.skip >= 2 && doc.copies <= 0);
}

} // namespace

SheetSelection SheetSelection::withNumbers(const Template &doc, qint64 first, qint64 last)
{
    if (doc.lastNumber)
        last = std::min(last, *doc.lastNumber);
    if (printsNothing(doc) || last < first)
        return {};
    QList<Range> ranges;
    for (const Head &head : doc.heads)
        if (const auto indexes = indexesWith(doc, head, first, last))
            ranges.append(sheetsOf(doc, indexes->first, indexes->second));
    return of(ranges);
}

std::optional<SheetSelection> SheetSelection::withNumbers(const Template &doc,
                                                          const QString &numbers, QString *error)
{
    const std::optional<QList<Range>> ranges = parseRanges(numbers, error);
    if (!ranges)
        return std::nullopt;
    QList<Range> carrying;
    // An entry that no sheet carries adds nothing; it is an error only when all entries come up
    // empty.
    for (const Range &r : *ranges)
        carrying += withNumbers(doc, r.first, r.last).ranges();
    if (carrying.isEmpty()) {
        if (error)
            *error = Tr::tr("No sheet of the job carries the numbers %1.").arg(numbers.trimmed());
        return std::nullopt;
    }
    return of(carrying);
}

QList<NumberPlace> FindNumber(const Template &doc, qint64 number)
{
    QList<NumberPlace> places;
    if (printsNothing(doc) || !doc.prints(number))
        return places;
    for (int i = 0; i < doc.heads.size(); ++i) {
        // Step 0 shows the number on every sheet set: the first is where it is found.
        if (const auto indexes = indexesWith(doc, doc.heads[i], number, number)) {
            const SheetSelection::Range r = sheetsOf(doc, indexes->first, indexes->first);
            places.append({i, r.first, r.last, indexes->second - indexes->first + 1});
        }
    }
    // The head index breaks ties, so heads showing the number on the same sheet come in a fixed
    // order.
    std::sort(places.begin(), places.end(), [](const NumberPlace &a, const NumberPlace &b) {
        return std::pair(a.firstSheet, a.head) < std::pair(b.firstSheet, b.head);
    });
    return places;
}

// Parts count sheets across the gaps: 37-40, 88 in parts of 3 gives 37-39, then 40, 88. `sheets`
// must be at least 1 and `k` not negative; a `k` past the end gives an empty selection.
SheetSelection SheetSelection::part(qint64 k, qint64 sheets) const
{
    SheetSelection part;
    qint64 skip = k * sheets; // sheets of the parts before
    qint64 room = sheets;
    for (const Range &r : m_ranges) {
        const qint64 size = r.last - r.first + 1;
        if (skip >= size) {
            skip -= size;
            continue;
        }
        const qint64 first = r.first + skip;
        // Only the first range reached is entered partway; later ones are taken from their start.
        skip = 0;
        const qint64 take = std::min(room, r.last - first + 1);
        part.m_ranges.append({first, first + take - 1});
        room -= take;
        if (room == 0)
            break;
    }
    return part;
}

qint64 SheetSelection::count() const
{
    qint64 n = 0;
    for (const Range &r : m_ranges)
        n += r.last - r.first + 1;
    return n;
}

// An empty selection gives an empty text, which parse() refuses.
QString SheetSelection::toString() const
{
    QStringList parts;
    for (const Range &r : m_ranges)
        parts << (r.first == r.last ? QString::number(r.first)
                                    : QStringLiteral("%1-%2").arg(r.first).arg(r.last));
    return parts.join(QLatin1String(", "));
}
