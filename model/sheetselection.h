#pragma once

#include <QList>
#include <QString>
#include <optional>

struct Template;

// Which sheets of a job to print: ranges of sheet numbers (1-based, inclusive), in sheet order,
// apart from one another. A reprint after a jam is a few of them; a whole job is one.
class SheetSelection
{
public:
    struct Range
    {
        qint64 first = 0;
        qint64 last = 0;
        friend bool operator==(const Range &, const Range &) = default;
    };

    SheetSelection() = default;
    // Sheets 1 to `count`.
    static SheetSelection all(qint64 count);
    // Any ranges; sorted, and joined where they touch or overlap.
    static SheetSelection of(QList<Range> ranges);

    // A list as the user types it, "37-40,88", checked against the job's `sheetCount` sheets
    // (spaces allowed). nullopt with *error saying what is wrong.
    static std::optional<SheetSelection> parse(const QString &text, qint64 sheetCount,
                                               QString *error);
    // The sheets that carry any number from `first` to `last` on any head, each index's run of
    // copies with the blank sheets between them, so a reprint looks as the job did. Arithmetic
    // on the settings: instant for any job.
    static SheetSelection withNumbers(const Template &doc, qint64 first, qint64 last);
    // The sheets that carry the numbers of a list as typed ("530-545,600"); nullopt with *error
    // when the text is no such list or no sheet carries them.
    static std::optional<SheetSelection> withNumbers(const Template &doc, const QString &numbers,
                                                     QString *error);

    const QList<Range> &ranges() const { return m_ranges; }
    bool isEmpty() const { return m_ranges.isEmpty(); }
    qint64 count() const;
    qint64 firstSheet() const { return m_ranges.isEmpty() ? 0 : m_ranges.first().first; }
    qint64 lastSheet() const { return m_ranges.isEmpty() ? 0 : m_ranges.last().last; }
    // The selection in parts of at most `sheets` sheets each, in order: how many, and part `k`
    // (0-based), made when asked for (a huge job has millions).
    // `sheets` may be any positive size, however large.
    qint64 parts(qint64 sheets) const
    {
        const qint64 n = count();
        return n / sheets + (n % sheets != 0 ? 1 : 0);
    }
    SheetSelection part(qint64 k, qint64 sheets) const;
    // "37-40, 88", as parse() reads it.
    QString toString() const;

    friend bool operator==(const SheetSelection &, const SheetSelection &) = default;

private:
    QList<Range> m_ranges;
};

// Where a number is printed: on `head`, on sheets `firstSheet` to `lastSheet` (its copies, with
// the blank sheets between them); `sets` is how many sheet sets show it (more than 1 only with
// Step 0).
struct NumberPlace
{
    int head = 0;
    qint64 firstSheet = 0;
    qint64 lastSheet = 0;
    qint64 sets = 1;
    friend bool operator==(const NumberPlace &, const NumberPlace &) = default;
};
// Every place the job prints `number`, in sheet order. Arithmetic on the settings: instant for
// any job.
QList<NumberPlace> FindNumber(const Template &doc, qint64 number);

// Numbers the heads print, in runs: `first` to `last`, every `stride`-th (1: all of them).
struct NumberRun
{
    qint64 first = 0;
    qint64 last = 0;
    qint64 stride = 1;
    friend bool operator==(const NumberRun &, const NumberRun &) = default;
};
// The numbers the job prints on `sheets`, ascending, apart from one another: a cut-and-stack
// reprint is a run a pile. Arithmetic on the settings, a head and a range of sheets at a time:
// instant for any job.
QList<NumberRun> NumbersOn(const Template &doc, const SheetSelection &sheets);
// "37-40, 162-165, 1000": at most `most` runs, then "…" for the rest (0: all of them).
QString NumberRunsText(const QList<NumberRun> &runs, qsizetype most = 0);
