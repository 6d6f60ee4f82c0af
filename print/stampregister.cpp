/*
 * Enters a stamp job's numbers in the number register: they are claimed before the outputs are
 * written and settled afterwards. The outputs go into the claim as lines of text. When the
 * register reports an overlap, the earlier job's lines are parsed back and compared, and only a
 * repeat of the same files is claimed again, as a reprint. Writer and parser of these lines must
 * therefore change together. What a successful reserve keeps in the members is what finish hands
 * back, so reserve comes first.
 */
#include "stampregister.h"

#include "printrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace {

struct Tr
{
    // The messages here share the translation context of the stamp job's own, so they are looked
    // up under that name.
    Q_DECLARE_TR_FUNCTIONS(StampJob)
};

// Runs as the destination keeps them: "300-302,310-320/2"; not translated, as it is read back.
QString runsText(const QList<NumberRun> &runs)
{
    // A single number is still written as a range, "300-300", and a stride left out reads back as
    // 1.
    QStringList parts;
    for (const NumberRun &r : runs)
        parts << (r.stride > 1 && r.first != r.last
                      ? QStringLiteral("%1-%2/%3").arg(r.first).arg(r.last).arg(r.stride)
                      : QStringLiteral("%1-%2").arg(r.first).arg(r.last));
    return parts.join(QLatin1Char(','));
}

// The reverse of runsText. One malformed part rejects the whole text, and so does an empty text,
// which splits into one empty part.
std::optional<QList<NumberRun>> runsOf(const QString &text)
{
    QList<NumberRun> runs;
    static const QRegularExpression run(QStringLiteral("^(-?\\d+)-(-?\\d+)(?:/(\\d+))?$"));
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = run.match(part);
        if (!m.hasMatch())
            return std::nullopt;
        NumberRun r{m.captured(1).toLongLong(), m.captured(2).toLongLong(),
                    m.captured(3).isEmpty() ? 1 : m.captured(3).toLongLong()};
        // The pattern admits "9-3" and "/0"; neither is a run that can be stepped through.
        if (r.first > r.last || r.stride < 1)
            return std::nullopt;
        runs.append(r);
    }
    return runs;
}

// Whether every number of `runs` is one of `within`'s.
bool coveredBy(const QList<NumberRun> &runs, const QList<NumberRun> &within)
{
    for (const NumberRun &r : runs) {
        const qint64 stride = std::max<qint64>(r.stride, 1);
        // Jumps instead of testing each number where the run's stride is a multiple of the
        // holder's. For 300-320/4 within 300-310/2, n goes from 300 by (310 - 300) / 4 * 4 = 8 to
        // 308, then on to 312, which nothing holds: false. With other strides it moves one number
        // of the run at a time.
        for (qint64 n = r.first; n <= r.last;) {
            const auto holder = std::find_if(within.begin(), within.end(), [n](const NumberRun &w) {
                return n >= w.first && n <= w.last &&
                       (n - w.first) % std::max<qint64>(w.stride, 1) == 0;
            });
            if (holder == within.end())
                return false;
            // The numbers of this run that the holder covers all at once.
            if (stride % std::max<qint64>(holder->stride, 1) == 0)
                n += std::max<qint64>((holder->last - n) / stride, 0) * stride;
            n += stride;
        }
    }
    return true;
}

} // namespace

QString RegisterStampHook::destinationText(const QList<StampOutput> &outputs)
{
    QStringList lines;
    for (const StampOutput &o : outputs)
        lines << o.path + QStringLiteral(" (") + runsText(o.numbers) + QStringLiteral("; ") +
                     o.input + QLatin1Char(')');
    return lines.join(QLatin1Char('\n'));
}

// Reads back what destinationText wrote; a single line of another form makes the whole destination
// nullopt, so no partial list is ever compared.
std::optional<QList<StampOutput>> RegisterStampHook::outputsOf(const QString &destination)
{
    QList<StampOutput> outputs;
    for (const QString &line : destination.split(QLatin1Char('\n'))) {
        // The path may hold anything; the numbers and the input are the last parentheses.
        const qsizetype open = line.lastIndexOf(QStringLiteral(" ("));
        if (open <= 0 || !line.endsWith(QLatin1Char(')')))
            return std::nullopt;
        const QString inside = line.mid(open + 2, line.size() - open - 3);
        const qsizetype semicolon = inside.indexOf(QStringLiteral("; "));
        if (semicolon < 0)
            return std::nullopt;
        // The runs' text holds no semicolon, so the first one ends it, and the rest is the input's
        // description.
        const std::optional<QList<NumberRun>> runs = runsOf(inside.left(semicolon));
        if (!runs)
            return std::nullopt;
        outputs.append({line.left(open), *runs, inside.mid(semicolon + 2)});
    }
    return outputs;
}

// Each output needs an earlier one with the same path and the same input whose numbers include all
// of its own. The earlier job may hold more files or numbers; an empty list repeats nothing.
bool RegisterStampHook::repeats(const QList<StampOutput> &outputs,
                                const QList<StampOutput> &earlier)
{
    for (const StampOutput &o : outputs) {
        const auto same = std::find_if(earlier.begin(), earlier.end(), [&](const StampOutput &e) {
            return e.path == o.path && e.input == o.input;
        });
        if (same == earlier.end() || !coveredBy(o.numbers, same->numbers))
            return false;
    }
    return !outputs.isEmpty();
}

RegisterStampHook::RegisterStampHook(NumberRegister &numberRegister, const Template &doc,
                                     const QString &templatePath)
    : m_register(numberRegister), m_doc(doc), m_templatePath(templatePath)
{
}

// Null without an error text means that no register is set.
std::unique_ptr<NumberRegister> RegisterStampHook::open(const RegisterLocation &location,
                                                        QString *error)
{
    if (location.kind == RegisterLocation::None)
        return nullptr;
    return OpenRegister(location, error);
}

bool RegisterStampHook::reserve(const QList<NumberRun> &numbers, const QList<StampOutput> &outputs,
                                QString *why)
{
    QString error;
    const std::optional<SeriesInfo> series =
        m_register.series(m_doc.seriesId, m_doc.seriesName, m_templatePath, &error);
    if (!series) {
        *why = Tr::tr("The number register cannot be read: %1").arg(error);
        return false;
    }
    // Kept for finish, which must give the register the same numbers, sheets and destination.
    m_numbers = numbers;
    m_destination = destinationText(outputs);
    // A stamp has no sheets: its pages are named by the numbers they carry.
    m_sheets = NumberRunsText(numbers);
    RegisterClaim claim;
    claim.seriesId = series->id;
    claim.seriesName = series->name;
    claim.templatePath = m_templatePath;
    claim.destination = m_destination;
    claim.sheets = m_sheets;
    // The numbers are fixed by the pages, so the claim gives the same ones whatever it is called
    // with.
    claim.numbers = [numbers](std::optional<qint64>) { return numbers; };
    // First as a new job; the second round is reached only when the overlap proves to be a repeat.
    for (const bool reprint : {false, true}) {
        claim.reprint = reprint;
        std::optional<RegisterOverlap> overlap;
        const std::optional<Reservation> reservation = m_register.reserve(claim, &overlap, &error);
        if (reservation) {
            m_job = reservation->job;
            m_reprint = reprint;
            return true;
        }
        if (!overlap) {
            *why = Tr::tr("The number register cannot be written: %1").arg(error);
            return false;
        }
        // The same files numbered again: the earlier stamp is replaced, a reprint. Anything else
        // would put a number on paper twice.
        const RegisterJob &earlier = overlap->earlier;
        // Only a job in one of these two states can be repeated; an overlap with any other is
        // refused.
        const bool issued =
            earlier.state == RegisterJobState::Issued || earlier.state == RegisterJobState::Reprint;
        const std::optional<QList<StampOutput>> before = outputsOf(earlier.destination);
        if (reprint || !issued || !before || !repeats(outputs, *before)) {
            // The earlier job's files by name, not its lines of numbers and hashes.
            QString where = earlier.destination;
            // A destination that does not parse is shown as it stands.
            if (before) {
                QStringList paths;
                for (const StampOutput &o : *before)
                    paths << QDir::toNativeSeparators(o.path);
                where = paths.size() > 3 ? paths.mid(0, 3).join(QStringLiteral(", ")) +
                                               QStringLiteral(", ") + QChar(0x2026)
                                         : paths.join(QStringLiteral(", "));
            }
            *why = Tr::tr("Numbers %1 were given before by job %2 of this series (%3, %4); the "
                          "next free number is %5.")
                       .arg(NumberRunsText(overlap->numbers, 3))
                       .arg(earlier.id)
                       .arg(where, RegisterStateName(earlier.state))
                       .arg(overlap->nextFree);
            return false;
        }
    }
    return false;
}

// Also called when nothing was reserved, as for a template without heads; then there is no job to
// settle.
void RegisterStampHook::finish(bool written)
{
    if (!m_job)
        return;
    QString error;
    // A job that failed or was cancelled is settled with no numbers.
    if (!m_register.finish(m_job, written ? m_numbers : QList<NumberRun>(), m_sheets, m_destination,
                           &error))
        m_finishError = error;
    // A second call then does nothing.
    m_job = 0;
}
