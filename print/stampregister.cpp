#include "stampregister.h"

#include "printrun.h"

#include <QCoreApplication>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(StampJob)
};

} // namespace

RegisterStampHook::RegisterStampHook(NumberRegister &numberRegister, const Template &doc,
                                     const QString &templatePath)
    : m_register(numberRegister), m_doc(doc), m_templatePath(templatePath)
{
}

std::unique_ptr<NumberRegister> RegisterStampHook::open(const RegisterLocation &location,
                                                        QString *error)
{
    if (location.kind == RegisterLocation::None)
        return nullptr;
    return OpenRegister(location, error);
}

bool RegisterStampHook::reserve(const QList<NumberRun> &numbers, const QStringList &outputs,
                                QString *why)
{
    QString error;
    const std::optional<SeriesInfo> series =
        m_register.series(m_doc.seriesId, m_doc.seriesName, m_templatePath, &error);
    if (!series) {
        *why = Tr::tr("The number register cannot be read: %1").arg(error);
        return false;
    }
    m_numbers = numbers;
    m_destination = outputs.join(QStringLiteral(", "));
    // A stamp has no sheets: its pages are named by the numbers they carry.
    m_sheets = NumberRunsText(numbers);
    RegisterClaim claim;
    claim.seriesId = series->id;
    claim.seriesName = series->name;
    claim.templatePath = m_templatePath;
    claim.destination = m_destination;
    claim.sheets = m_sheets;
    claim.numbers = [numbers](std::optional<qint64>) { return numbers; };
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
        const bool issued =
            earlier.state == RegisterJobState::Issued || earlier.state == RegisterJobState::Reprint;
        if (reprint || !issued || earlier.destination != m_destination) {
            *why = Tr::tr("Numbers %1 were given before by job %2 of this series (%3, %4); the "
                          "next free number is %5.")
                       .arg(NumberRunsText(overlap->numbers, 3))
                       .arg(earlier.id)
                       .arg(earlier.destination, RegisterStateName(earlier.state))
                       .arg(overlap->nextFree);
            return false;
        }
    }
    return false;
}

void RegisterStampHook::finish(bool written)
{
    if (!m_job)
        return;
    QString error;
    if (!m_register.finish(m_job, written ? m_numbers : QList<NumberRun>(), m_sheets, m_destination,
                           &error))
        m_finishError = error;
    m_job = 0;
}
