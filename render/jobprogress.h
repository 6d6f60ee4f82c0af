#pragma once

#include <QString>
#include <QtGlobal>

// What a job reports while it runs, and how it learns that the user cancelled.
class PrintProgress
{
public:
    virtual ~PrintProgress() = default;
    // Rasterising the background: the number of bands, then one step per band.
    virtual void setRange(int bands) { Q_UNUSED(bands) }
    virtual void step() {}
    virtual void sheetDone(qint64 sheet, qint64 total)
    {
        Q_UNUSED(sheet)
        Q_UNUSED(total)
    }
    // Called between bands and between sheets: lets the user interface run (paint, the Cancel
    // button), so whatever the caller holds may be re-entered here.
    virtual void processEvents() {}
    virtual bool cancelled() const { return false; }
    // A background that could not be rasterised; the job goes on without it.
    virtual void reportError(const QString &message) = 0;
    // Something to know while the job runs (how long it will take on the printer).
    virtual void note(const QString &message) { Q_UNUSED(message) }
};

enum class JobResult
{
    Done,
    Cancelled,
    Failed
};
