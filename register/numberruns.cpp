#include "numberruns.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <numeric>

namespace {

using i128 = __int128;

// A run in its exact form: `last` one of its numbers, a single number with stride 1; nullopt for
// none.
std::optional<NumberRun> normalized(NumberRun r)
{
    if (r.stride <= 0)
        r.stride = 1;
    if (r.last < r.first)
        return std::nullopt;
    r.last = qint64(r.first + i128(r.last - i128(r.first)) / r.stride * r.stride);
    if (r.first == r.last)
        r.stride = 1;
    return r;
}

i128 countOf(const NumberRun &r)
{
    return (i128(r.last) - r.first) / r.stride + 1;
}

// A run of numbers x0, x0 + step, … from `lo` to `hi`; the step may exceed 64 bits when the run
// holds one number.
std::optional<NumberRun> runIn(i128 x0, i128 step, i128 lo, i128 hi)
{
    // The first member at or after lo.
    i128 d = lo - x0;
    i128 k = d >= 0 ? (d + step - 1) / step : -((-d) / step);
    const i128 first = x0 + k * step;
    if (first > hi)
        return std::nullopt;
    const i128 last = first + (hi - first) / step * step;
    NumberRun r{qint64(first), qint64(last), first == last ? 1 : qint64(step)};
    return r;
}

i128 mod(i128 a, i128 m)
{
    const i128 r = a % m;
    return r < 0 ? r + m : r;
}

// The inverse of a modulo m (a and m coprime, m >= 1).
i128 inverse(i128 a, i128 m)
{
    i128 oldR = mod(a, m), r = m, oldS = 1, s = 0;
    while (r != 0) {
        const i128 q = oldR / r;
        i128 t = oldR - q * r;
        oldR = r;
        r = t;
        t = oldS - q * s;
        oldS = s;
        s = t;
    }
    return mod(oldS, m);
}

// The numbers of both runs: x = a.first (mod a.stride) and x = b.first (mod b.stride), by the
// Chinese remainder theorem.
std::optional<NumberRun> intersectRuns(const NumberRun &a, const NumberRun &b)
{
    const i128 lo = std::max(a.first, b.first);
    const i128 hi = std::min(a.last, b.last);
    if (lo > hi)
        return std::nullopt;
    const i128 s = a.stride, t = b.stride;
    const i128 g = std::gcd(a.stride, b.stride);
    const i128 diff = i128(b.first) - a.first;
    if (diff % g != 0)
        return std::nullopt;
    const i128 tg = t / g;
    const i128 k = tg == 1 ? 0 : mod(mod(diff / g, tg) * inverse(s / g, tg), tg);
    const i128 x0 = a.first + s * k;
    const i128 l = s / g * t; // below 2^126
    return runIn(x0, l, lo, hi);
}

// The numbers of p that are not in q.
void subtractRun(const NumberRun &p, const NumberRun &q, QList<NumberRun> *out)
{
    const std::optional<NumberRun> i = intersectRuns(p, q);
    if (!i) {
        out->append(p);
        return;
    }
    const i128 s = p.stride;
    if (i->first > p.first)
        out->append(*normalized({p.first, qint64(i->first - s), p.stride}));
    if (i->first != i->last) {
        const i128 l = i->stride;
        const i128 m = l / s; // p's numbers from one common number to the next
        const i128 n = countOf(*i);
        if (m > 1) {
            if (m - 1 <= n - 1) {
                // A run for each of p's residues modulo l but the common one.
                for (i128 j = 1; j < m; ++j)
                    out->append(NumberRun{qint64(i->first + j * s), qint64(i->last - l + j * s),
                                          n - 1 == 1 ? 1 : qint64(l)});
            } else {
                // Or a run between each two common numbers.
                for (i128 k = 0; k + 1 < n; ++k)
                    out->append(*normalized({qint64(i->first + k * l + s),
                                             qint64(i->first + (k + 1) * l - s), p.stride}));
            }
        }
    }
    if (i->last < p.last)
        out->append(*normalized({qint64(i->last + s), p.last, p.stride}));
}

bool byFirst(const NumberRun &a, const NumberRun &b)
{
    return a.first != b.first ? a.first < b.first : a.last < b.last;
}

} // namespace

namespace NumberRunsDetail {

// Disjoint runs sorted by their first numbers, and the highest last number of each prefix: the
// runs that may meet [lo, hi] are found by two binary searches.
class SortedRuns
{
public:
    explicit SortedRuns(QList<NumberRun> runs) : m_runs(std::move(runs))
    {
        m_reach.reserve(m_runs.size());
        qint64 reach = std::numeric_limits<qint64>::min();
        for (const NumberRun &r : m_runs)
            m_reach.append(reach = std::max(reach, r.last));
    }
    // Keeps the runs sorted: a piece of an earlier run may start after a later run's first
    // number. Mostly at the end, where it costs nothing.
    void insert(const NumberRun &r)
    {
        const qsizetype at =
            std::upper_bound(m_runs.begin(), m_runs.end(), r, byFirst) - m_runs.begin();
        m_runs.insert(at, r);
        m_reach.insert(at, r.last);
        for (qsizetype i = at; i < m_runs.size(); ++i)
            m_reach[i] = i == 0 ? m_runs[i].last : std::max(m_reach[i - 1], m_runs[i].last);
    }
    // Indexes [begin, end) of the runs that may meet [lo, hi].
    std::pair<qsizetype, qsizetype> meeting(qint64 lo, qint64 hi) const
    {
        const auto b = std::lower_bound(m_reach.begin(), m_reach.end(), lo) - m_reach.begin();
        const auto e = std::upper_bound(m_runs.begin(), m_runs.end(), hi,
                                        [](qint64 v, const NumberRun &r) { return v < r.first; }) -
                       m_runs.begin();
        return {b, std::max(b, e)};
    }
    const QList<NumberRun> &runs() const { return m_runs; }

private:
    QList<NumberRun> m_runs;
    QList<qint64> m_reach;
};

} // namespace NumberRunsDetail

namespace {

using NumberRunsDetail::SortedRuns;

// p without the numbers of the sorted runs.
void subtractFrom(const NumberRun &p, const SortedRuns &b, QList<NumberRun> *out)
{
    QList<NumberRun> pieces{p};
    const auto [begin, end] = b.meeting(p.first, p.last);
    for (qsizetype j = begin; j < end && !pieces.isEmpty(); ++j) {
        const NumberRun &q = b.runs()[j];
        if (q.last < p.first)
            continue;
        QList<NumberRun> next;
        for (const NumberRun &piece : std::as_const(pieces)) {
            // The runs come by their first numbers: a piece before this one meets none after
            // it. Set aside, so that a run cut by thousands of others costs no more than them.
            if (piece.last < q.first)
                out->append(piece);
            else
                subtractRun(piece, q, &next);
        }
        pieces = std::move(next);
    }
    out->append(pieces);
}

// Joins runs that continue one another.
QList<NumberRun> joined(QList<NumberRun> runs)
{
    std::sort(runs.begin(), runs.end(), byFirst);
    QList<NumberRun> out;
    for (const NumberRun &r : std::as_const(runs)) {
        if (!out.isEmpty()) {
            NumberRun &p = out.last();
            const bool pSingle = p.first == p.last, rSingle = r.first == r.last;
            if (p.stride == 1 && r.stride == 1 && i128(r.first) <= i128(p.last) + 1) {
                p.last = std::max(p.last, r.last);
                continue;
            }
            if (pSingle && rSingle && r.first > p.first) {
                p = NumberRun{p.first, r.first, r.first - p.first};
                continue;
            }
            const qint64 step = pSingle ? r.stride : p.stride;
            if ((pSingle || rSingle || p.stride == r.stride) && i128(p.last) + step == r.first &&
                !(pSingle && rSingle)) {
                p = NumberRun{p.first, r.last, step};
                continue;
            }
        }
        out.append(r);
    }
    return out;
}

// Disjoint, sorted, joined.
QList<NumberRun> canonical(const QList<NumberRun> &runs)
{
    QList<NumberRun> sorted;
    sorted.reserve(runs.size());
    for (const NumberRun &r : runs)
        if (const std::optional<NumberRun> n = normalized(r))
            sorted.append(*n);
    std::sort(sorted.begin(), sorted.end(), byFirst);
    // Each run without what the runs before it hold.
    SortedRuns kept({});
    for (const NumberRun &r : std::as_const(sorted)) {
        QList<NumberRun> pieces;
        subtractFrom(r, kept, &pieces);
        for (const NumberRun &p : std::as_const(pieces))
            kept.insert(p);
    }
    return joined(kept.runs());
}

QString tr(const char *text)
{
    return QCoreApplication::translate("NumberRuns", text);
}

} // namespace

namespace NumberRuns {

QList<NumberRun> intersect(const QList<NumberRun> &a, const QList<NumberRun> &b)
{
    const QList<NumberRun> ca = canonical(a);
    const SortedRuns cb(canonical(b));
    QList<NumberRun> out;
    for (const NumberRun &p : ca) {
        const auto [begin, end] = cb.meeting(p.first, p.last);
        for (qsizetype j = begin; j < end; ++j)
            if (const std::optional<NumberRun> i = intersectRuns(p, cb.runs()[j]))
                out.append(*i);
    }
    return canonical(out);
}

QList<NumberRun> subtract(const QList<NumberRun> &a, const QList<NumberRun> &b)
{
    const QList<NumberRun> ca = canonical(a);
    const SortedRuns cb(canonical(b));
    QList<NumberRun> out;
    for (const NumberRun &p : ca)
        subtractFrom(p, cb, &out);
    return joined(out);
}

Index::Index(const QList<NumberRun> &runs) : m_runs(std::make_unique<SortedRuns>(canonical(runs)))
{
}

Index::~Index() = default;

QList<NumberRun> Index::intersect(const QList<NumberRun> &runs) const
{
    QList<NumberRun> out;
    for (const NumberRun &p : canonical(runs)) {
        const auto [begin, end] = m_runs->meeting(p.first, p.last);
        for (qsizetype j = begin; j < end; ++j)
            if (const std::optional<NumberRun> i = intersectRuns(p, m_runs->runs()[j]))
                out.append(*i);
    }
    return canonical(out);
}

QList<NumberRun> Index::without(const QList<NumberRun> &runs) const
{
    QList<NumberRun> out;
    for (const NumberRun &p : canonical(runs))
        subtractFrom(p, *m_runs, &out);
    return joined(out);
}

void Index::add(const QList<NumberRun> &runs)
{
    for (const NumberRun &r : canonical(runs))
        m_runs->insert(r);
}

QList<NumberRun> unite(const QList<NumberRun> &a, const QList<NumberRun> &b)
{
    return canonical(a + b);
}

qint64 count(const QList<NumberRun> &runs)
{
    i128 n = 0;
    for (const NumberRun &r : canonical(runs))
        n += countOf(r);
    return n > std::numeric_limits<qint64>::max() ? std::numeric_limits<qint64>::max() : qint64(n);
}

std::optional<qint64> highest(const QList<NumberRun> &runs)
{
    std::optional<qint64> high;
    for (const NumberRun &r : runs)
        if (const std::optional<NumberRun> n = normalized(r))
            high = high ? std::max(*high, n->last) : n->last;
    return high;
}

QString encode(const QList<NumberRun> &runs)
{
    QStringList parts;
    for (const NumberRun &r : canonical(runs)) {
        if (r.first == r.last)
            parts << QString::number(r.first);
        else if (r.stride == 1)
            parts << QStringLiteral("%1-%2").arg(r.first).arg(r.last);
        else
            parts << QStringLiteral("%1-%2/%3").arg(r.first).arg(r.last).arg(r.stride);
    }
    return parts.join(QLatin1Char(','));
}

std::optional<QList<NumberRun>> decode(const QString &text)
{
    // By hand: a register reads it for every record it lists.
    QList<NumberRun> runs;
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    auto number = [&](qint64 *out) {
        bool negative = false;
        if (p < end && *p == QLatin1Char('-')) {
            negative = true;
            ++p;
        }
        const QChar *start = p;
        i128 v = 0;
        while (p < end && p->unicode() >= '0' && p->unicode() <= '9' && p - start < 19)
            v = v * 10 + (p++->unicode() - '0');
        if (p == start || (p < end && p->isDigit()))
            return false;
        v = negative ? -v : v;
        if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
            return false;
        *out = qint64(v);
        return true;
    };
    while (p < end) {
        NumberRun r;
        if (!number(&r.first))
            return std::nullopt;
        r.last = r.first;
        if (p < end && *p == QLatin1Char('-')) {
            ++p;
            if (!number(&r.last))
                return std::nullopt;
            if (p < end && *p == QLatin1Char('/')) {
                ++p;
                if (!number(&r.stride))
                    return std::nullopt;
            }
        }
        if (r.last < r.first || r.stride < 1 || (i128(r.last) - r.first) % r.stride != 0)
            return std::nullopt;
        runs.append(r);
        if (p < end) {
            if (*p != QLatin1Char(',') || p + 1 == end)
                return std::nullopt;
            ++p;
        }
    }
    return runs;
}

std::optional<QList<NumberRun>> parse(const QString &text, QString *error)
{
    auto fail = [&](const QString &message) -> std::optional<QList<NumberRun>> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    static const QRegularExpression item(
        QStringLiteral("^(\\d+)\\s*(?:-\\s*(\\d+)(?:\\s*/\\s*(\\d+))?)?$"));
    QList<NumberRun> runs;
    for (const QString &raw : text.split(QLatin1Char(','))) {
        const QString part = raw.trimmed();
        if (part.isEmpty()) {
            if (text.trimmed().isEmpty())
                return fail(tr("No numbers given."));
            continue; // "1-10, , 25" and a final comma are forgiven
        }
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch())
            return fail(tr("\"%1\" is not a number or a range such as 1-10.").arg(part));
        bool ok1 = true, ok2 = true, ok3 = true;
        NumberRun r;
        r.first = m.captured(1).toLongLong(&ok1);
        r.last = m.hasCaptured(2) ? m.captured(2).toLongLong(&ok2) : r.first;
        r.stride = m.hasCaptured(3) ? m.captured(3).toLongLong(&ok3) : 1;
        if (!ok1 || !ok2 || !ok3)
            return fail(tr("\"%1\" holds a number too large.").arg(part));
        if (r.last < r.first)
            return fail(tr("The range \"%1\" ends before it starts.").arg(part));
        if (r.stride < 1)
            return fail(tr("The step of \"%1\" must be at least 1.").arg(part));
        runs.append(r);
    }
    if (runs.isEmpty())
        return fail(tr("No numbers given."));
    return canonical(runs);
}

} // namespace NumberRuns
