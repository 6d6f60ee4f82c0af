/*
 * Turns a typed label back into the sheets and heads that print it, and puts such a place into
 * words. FindLabel reads the text once for each distinct head format, then looks up the numbers
 * read, one level of certainty after another, and stops at the first level that yields a place.
 * PlaceWords works from a single place and the template alone. Both take the ticket from the
 * head's index, so they rely on the heads of one ticket standing next to each other.
 */
#include "findlabel.h"

#include "template.h"
#include "ticketlayout.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(NumberPlace)
};

// Whether two heads read a label alike (spaces and case never count).
bool sameFormat(const Head &a, const Head &b)
{
    return a.preface == b.preface && a.suffix == b.suffix && a.zeroPad == b.zeroPad &&
           a.digits == b.digits && a.numerals == b.numerals && a.check == b.check;
}

} // namespace

LabelSearch FindLabel(const Template &doc, const QString &text)
{
    LabelSearch search;
    // The heads of a ticket layout share a few formats: each is read once.
    QList<int> formatOf(doc.heads.size());
    // formatHeads holds the first head of each format and formatReadings what that format read,
    // under the same index; formatOf leads from a head to that index.
    QList<int> formatHeads;
    QList<QList<LabelReading>> formatReadings;
    for (int i = 0; i < doc.heads.size(); ++i) {
        int f = 0;
        while (f < formatHeads.size() && !sameFormat(doc.heads[formatHeads[f]], doc.heads[i]))
            ++f;
        if (f == formatHeads.size()) {
            formatHeads.append(i);
            formatReadings.append(ReadLabel(doc.heads[i], text));
            search.readable = search.readable || !formatReadings.last().isEmpty();
        }
        formatOf[i] = f;
    }

    const std::optional<TicketLayout> layout = StoredTickets(doc);
    // The number of heads that make one ticket: 16 heads on 4 rows of 2 columns give 2. Without a
    // layout each head counts as a ticket of its own.
    const qint64 perTicket =
        layout ? doc.heads.size() / (qint64(layout->rows) * layout->columns) : 1;
    // The label exactly as a head prints it comes first (one head's number with its check digit
    // may read as another head's number without one); then the readings by their check digit.
    const QString typed = ComparableLabel(text);
    enum class Level
    {
        Exact,
        Matches,
        Absent,
        Wrong
    };
    // The order of the levels is the order of preference. Since the loop ends once a level has
    // found places, a doubtful reading is never listed beside a better one.
    for (const Level level : {Level::Exact, Level::Matches, Level::Absent, Level::Wrong}) {
        const auto takes = [level](const LabelReading &r) {
            switch (level) {
            case Level::Exact:
                return true;
            case Level::Matches:
                return r.check == LabelReading::Check::Matches;
            case Level::Absent:
                return r.check == LabelReading::Check::Absent;
            case Level::Wrong:
                return r.check == LabelReading::Check::Wrong;
            }
            return false;
        };
        // Several formats may read the same number, but FindNumber is asked by number alone, so
        // each is looked up once in a level.
        QList<qint64> numbers;
        for (const QList<LabelReading> &readings : std::as_const(formatReadings))
            for (const LabelReading &r : readings)
                if (takes(r) && !numbers.contains(r.number))
                    numbers.append(r.number);
        for (const qint64 number : std::as_const(numbers)) {
            for (const NumberPlace &p : FindNumber(doc, number)) {
                // A place counts only if its own head's format gave this number at this level: the
                // number may have come from the reading of a different head.
                const LabelReading *r = nullptr;
                for (const LabelReading &candidate : formatReadings[formatOf[p.head]])
                    if (candidate.number == number && takes(candidate)) {
                        r = &candidate;
                        break;
                    }
                if (!r)
                    continue;
                const QString label = doc.heads[p.head].label(number);
                // At the exact level takes lets every reading through, and this comparison with
                // the printed label does the choosing.
                if (level == Level::Exact && ComparableLabel(label) != typed)
                    continue;
                // A ticket's heads (the ticket and its stub) show its number together.
                const bool sameTicket = std::any_of(
                    search.places.cbegin(), search.places.cend(), [&](const LabelPlace &q) {
                        return q.place.firstSheet == p.firstSheet &&
                               q.place.head / perTicket == p.head / perTicket;
                    });
                // With 2 heads to a ticket, heads 4 and 5 both divide to ticket 2, so on the same
                // first sheet only the one found first is kept.
                if (sameTicket)
                    continue;
                if (level == Level::Wrong && !search.expectedCheck)
                    search.expectedCheck = r->expected;
                search.places.append({p, number, label});
            }
        }
        if (!search.places.isEmpty())
            break;
    }
    // The places were gathered number by number, so only this sort puts them in sheet order, and
    // by head within a sheet.
    std::sort(search.places.begin(), search.places.end(),
              [](const LabelPlace &a, const LabelPlace &b) {
                  return std::pair(a.place.firstSheet, a.place.head) <
                         std::pair(b.place.firstSheet, b.place.head);
              });
    return search;
}

QString PlaceWords(const Template &doc, const NumberPlace &place)
{
    QString words =
        place.firstSheet == place.lastSheet
            ? Tr::tr("Sheet %1").arg(place.firstSheet)
            : Tr::tr("Sheets %1-%2 (its copies)").arg(place.firstSheet).arg(place.lastSheet);
    if (const std::optional<TicketLayout> layout = StoredTickets(doc)) {
        const int rows = layout->rows;
        const int columns = layout->columns;
        const qint64 perTicket = doc.heads.size() / (qint64(rows) * columns);
        // Tickets count along a row first, from 0 here. With 2 columns and 2 heads to a ticket,
        // head 8 is in ticket 4: row 4 / 2 + 1 = 3 and column 4 % 2 + 1 = 1, shown as "ticket 5
        // (row 3, left)".
        const qint64 ticket = place.head / perTicket;
        const qint64 row = ticket / columns + 1;
        const qint64 column = ticket % columns + 1;
        const QString side = columns == 2 ? (column == 1 ? Tr::tr("left") : Tr::tr("right"))
                                          : Tr::tr("column %1").arg(column);
        if (rows > 1 && columns > 1)
            words += Tr::tr(", ticket %1 (row %2, %3)").arg(ticket + 1).arg(row).arg(side);
        else if (rows > 1)
            words += Tr::tr(", ticket %1 (row %2)").arg(ticket + 1).arg(row);
        else if (columns > 1)
            words += Tr::tr(", ticket %1 (%2)").arg(ticket + 1).arg(side);
    } else if (doc.heads.size() > 1) {
        words +=
            place.head == 0 ? Tr::tr(", Master Head") : Tr::tr(", Head %1").arg(place.head + 1);
    }
    // sets includes the place's own set: 3 is worded as "the 2 sheet sets after it".
    if (place.sets > 1)
        words += Tr::tr(", and the same on the %1 sheet sets after it").arg(place.sets - 1);
    return words;
}
