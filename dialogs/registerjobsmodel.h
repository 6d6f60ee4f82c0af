#pragma once

#include "register/numberregister.h"

#include <QAbstractTableModel>

// The jobs of a series as the register window lists them, newest first: a model over the
// register's list, so that a series of years of jobs is shown at once (the cells are made as they
// are drawn, not all beforehand).
class RegisterJobsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        JobColumn,
        TimeColumn,
        WorkstationColumn,
        UserColumn,
        DestinationColumn,
        NumbersColumn,
        SheetsColumn,
        StateColumn,
        ColumnCount
    };

    explicit RegisterJobsModel(QObject *parent = nullptr);

    // The register's list, oldest first.
    void setJobs(QList<RegisterJob> jobs);
    const RegisterJob *job(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The register's name for a job's state: "issued", "reprint of job 4", "void: jammed".
    static QString stateText(const RegisterJob &job);

private:
    QList<RegisterJob> m_jobs; // newest first
};
