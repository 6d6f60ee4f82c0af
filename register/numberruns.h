#pragma once

#include "model/sheetselection.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// Sets of numbers as runs (first, last, stride), exact for any strides: what a register compares
// one job's numbers with another's. Results are sorted by their first numbers, runs apart from one
// another where the strides allow it.
namespace NumberRunsDetail {
class SortedRuns;
} // namespace NumberRunsDetail

namespace NumberRuns {

// A large set of numbers that many small lists are met with, each at the cost of the numbers
// near it: a gaps report over thousands of jobs.
class Index
{
public:
    explicit Index(const QList<NumberRun> &runs = {});
    ~Index();
    Index(const Index &) = delete;
    Index &operator=(const Index &) = delete;
    // The numbers of `runs` in the index.
    QList<NumberRun> intersect(const QList<NumberRun> &runs) const;
    // The numbers of `runs` not in the index.
    QList<NumberRun> without(const QList<NumberRun> &runs) const;
    // Adds numbers that are not in the index yet.
    void add(const QList<NumberRun> &runs);

private:
    std::unique_ptr<NumberRunsDetail::SortedRuns> m_runs;
};

// The numbers in both.
QList<NumberRun> intersect(const QList<NumberRun> &a, const QList<NumberRun> &b);
// The numbers of `a` that are not in `b`.
QList<NumberRun> subtract(const QList<NumberRun> &a, const QList<NumberRun> &b);
// The numbers of either.
QList<NumberRun> unite(const QList<NumberRun> &a, const QList<NumberRun> &b);
qint64 count(const QList<NumberRun> &runs);
std::optional<qint64> highest(const QList<NumberRun> &runs);

// The exact machine form a register stores: "1-10,21-29/2,40"; "" for none.
QString encode(const QList<NumberRun> &runs);
std::optional<QList<NumberRun>> decode(const QString &text);
// What a user types: "1-10, 25, 40-45", as --void takes it.
std::optional<QList<NumberRun>> parse(const QString &text, QString *error);

} // namespace NumberRuns
