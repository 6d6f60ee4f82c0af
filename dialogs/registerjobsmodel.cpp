/*
 * Presents a list of register jobs as a flat, read-only table. setJobs() replaces the whole list
 * and resets the attached views; after that data() finds the row's job through job() and makes the
 * text of a cell on request. The tooltip role goes through the same switch as the display role and
 * gives the full form where a cell is shortened.
 */
#include "registerjobsmodel.h"

#include "model/sheetselection.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace {
constexpr int kRunsShown = 8; // a cut-and-stack job has a run a pile: the rest in the tip
} // namespace

RegisterJobsModel::RegisterJobsModel(QObject *parent) : QAbstractTableModel(parent) {}

void RegisterJobsModel::setJobs(QList<RegisterJob> jobs)
{
    // The views must drop their indexes before the list changes, so both the move and the reversal
    // stay between begin and end. Pointers handed out by job() do not outlive this call.
    beginResetModel();
    m_jobs = std::move(jobs);
    std::reverse(m_jobs.begin(), m_jobs.end());
    endResetModel();
}

const RegisterJob *RegisterJobsModel::job(int row) const
{
    // An invalid index has row -1 and gives null here, which data() relies on for its own check.
    return row >= 0 && row < m_jobs.size() ? &m_jobs[row] : nullptr;
}

int RegisterJobsModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_jobs.size());
}

int RegisterJobsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RegisterJobsModel::data(const QModelIndex &index, int role) const
{
    const RegisterJob *j = job(index.row());
    if (!j || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const bool tip = role == Qt::ToolTipRole;
    switch (index.column()) {
    case JobColumn:
        return QString::number(j->id);
    case TimeColumn:
        return QLocale().toString(j->time.toLocalTime(), QLocale::ShortFormat);
    case WorkstationColumn:
        return j->workstation;
    case UserColumn:
        return j->user;
    case DestinationColumn:
        // A file by its name (the whole path in the tip): a long path would push the numbers out
        // of sight.
        return tip || !QDir::isAbsolutePath(j->destination)
                   ? QDir::toNativeSeparators(j->destination)
                   : QFileInfo(j->destination).fileName();
    case NumbersColumn: {
        // Issued numbers take precedence; the reserved ones stand in while none have been issued.
        // The cell is limited to 8 runs, and the tip passes 0 in place of that limit.
        const QList<NumberRun> &numbers = j->issued.isEmpty() ? j->reserved : j->issued;
        return NumberRunsText(numbers, tip ? 0 : kRunsShown);
    }
    case SheetsColumn:
        return j->sheets;
    case StateColumn:
        return stateText(*j);
    }
    return {};
}

QVariant RegisterJobsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case JobColumn:
        return tr("Job");
    case TimeColumn:
        return tr("Time");
    case WorkstationColumn:
        return tr("Workstation");
    case UserColumn:
        return tr("User");
    case DestinationColumn:
        return tr("Printer or file");
    case NumbersColumn:
        return tr("Numbers");
    case SheetsColumn:
        return tr("Sheets");
    case StateColumn:
        return tr("State");
    }
    return {};
}

// Static, so a state can be named without a model. Two states carry a detail from the job: the job
// that was reprinted, and the reason for a void.
QString RegisterJobsModel::stateText(const RegisterJob &job)
{
    switch (job.state) {
    case RegisterJobState::Reserved:
        return tr("reserved");
    case RegisterJobState::Issued:
        return tr("issued");
    case RegisterJobState::Reprint:
        return tr("reprint of job %1").arg(job.reprintOf);
    case RegisterJobState::Released:
        return tr("released");
    case RegisterJobState::Unfinished:
        return tr("unfinished");
    case RegisterJobState::Void:
        return tr("void: %1").arg(job.reason);
    }
    return {};
}
