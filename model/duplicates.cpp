#include "duplicates.h"

#include "template.h"
#include "ticketlayout.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Duplicates)
};

// The first sheet that carries sequence index i, or 0 when the job prints no sheet at all.
qint64 firstSheetOf(const Template &doc, qint64 index)
{
    const qint64 group = qint64(doc.copies) + doc.skip;
    return group >= 2 ? index * group + 1 : index + 1;
}

bool printsAnything(const Template &doc)
{
    if (doc.sheetCount() <= 0)
        return false;
    const qint64 group = qint64(doc.copies) + doc.skip;
    return group < 2 || doc.copies > 0; // with Copies 0 and Skip 2 or more every sheet is blank
}

} // namespace

std::optional<DuplicateNumber> FindDuplicateNumber(const Template &doc)
{
    const qint64 total = doc.totalPages;
    if (total < 2 || doc.heads.size() == 0 || !printsAnything(doc))
        return std::nullopt;
    const qint64 step = doc.step;
    const qint64 start = doc.startNumber;

    std::vector<qint64> seeds;
    seeds.reserve(size_t(doc.heads.size()));
    for (int k = 0; k < doc.heads.size(); ++k)
        seeds.push_back(doc.heads[k].seed);
    std::sort(seeds.begin(), seeds.end());
    seeds.erase(std::unique(seeds.begin(), seeds.end()), seeds.end());

    // Index 0 of head a and index m of head b print the same number when their seeds differ by
    // m steps. Step 0 repeats every head's number on every set.
    if (step == 0) {
        DuplicateNumber d;
        d.number = start + seeds.front();
        d.earlierSheet = firstSheetOf(doc, 0);
        d.sheet = firstSheetOf(doc, 1);
        return d;
    }

    // Only seeds of one residue class modulo Step can meet, and within a class the closest pair
    // (neighbours once sorted) meets first.
    const qint64 span = step < 0 ? -step : step;
    auto residue = [span](qint64 seed) { return ((seed % span) + span) % span; };
    std::sort(seeds.begin(), seeds.end(), [&](qint64 x, qint64 y) {
        const qint64 rx = residue(x), ry = residue(y);
        return rx != ry ? rx < ry : x < y;
    });
    qint64 best = 0; // the smallest distance in sets, 0 while none was found
    qint64 number = 0;
    for (size_t k = 1; k < seeds.size(); ++k) {
        const qint64 low = seeds[k - 1], high = seeds[k];
        if (residue(low) != residue(high))
            continue;
        const qint64 m = (high - low) / span;
        if (m >= total || (best != 0 && m > best))
            continue;
        // The head that prints the number first: the one whose number the other reaches m sets
        // later.
        const bool rising = (step > 0) == (doc.order == NumberOrder::Ascending);
        const qint64 first = rising ? high : low;
        const qint64 value = doc.order == NumberOrder::Ascending
                                 ? start + first
                                 : start + step * (total - 1) + first;
        if (best == 0 || m < best || value < number) {
            best = m;
            number = value;
        }
    }
    if (best == 0)
        return std::nullopt;
    DuplicateNumber d;
    d.number = number;
    d.earlierSheet = firstSheetOf(doc, 0);
    d.sheet = firstSheetOf(doc, best);
    return d;
}

QString DuplicateMessage(const Template &doc, const DuplicateNumber &duplicate)
{
    QString text = Tr::tr("Number %1 would be printed twice: on sheet %2 and again on sheet %3.")
                       .arg(duplicate.number)
                       .arg(duplicate.earlierSheet)
                       .arg(duplicate.sheet);
    if (doc.step == 0)
        text +=
            QLatin1Char(' ') + Tr::tr("Step is 0, so every sheet set repeats the same numbers.");
    else if (const std::optional<CutAndStackLayout> piles = FindCutAndStack(doc);
             piles && piles->pages > 0)
        text += QLatin1Char(' ') +
                Tr::tr("The tickets' numbers were laid out for %1 pages (cut and stack); "
                       "Total Pages is now %2.")
                    .arg(piles->pages)
                    .arg(doc.totalPages);
    return text;
}
