#pragma once

#include "jobrequest.h"

#include <QList>
#include <QString>

// What became of a print job: what reached a printer or a file, and so was recorded, what did not
// and why.
struct JobOutcome
{
    struct Part
    {
        qint64 number = 0; // 1-based, of `parts`
        SheetSelection sheets;
        QString destination; // the printer, or the file written
    };
    JobResult result = JobResult::Failed;
    qint64 parts = 0;
    QList<Part> delivered; // on a printer or in place as files, in order
    qint64 withdrawn = 0;  // parts taken back from the queue after a cancel
    // What the user is told of a job that did not go as asked: the cause and what did reach the
    // paper; empty after Done, and after a cancel that left nothing anywhere.
    QString message;
    QString historyError; // the record could not be written (the job stands)

    SheetSelection sheets() const;
};

// Runs a print job from the request to the record, for the window and the command line alike:
// the job in parts (a printer job or a file each), cancel and interrupt through the progress,
// files all or none (each part written beside its target, all put in place once every one is
// complete), and the record in the print history of whatever reached a printer or a file, also
// when the job stopped part way, so that continuing starts after it. After a cancel, the parts
// still waiting at CUPS are taken back; what had started printing is said and recorded.
class PrintRun
{
public:
    explicit PrintRun(JobRequest request);

    JobOutcome run(PrintProgress *progress);

private:
    JobOutcome toPrinter(PrintProgress *progress);
    JobOutcome toFiles(PrintProgress *progress);
    void record(JobOutcome &outcome) const;

    JobRequest m_request;
    Template m_job; // the template as it prints
};

// The selected sheets on the printer, or into its output file, in parts of `sheetsPerJob`
// sheets, without a record: a PrintRun of those.
JobResult PrintOnPrinter(const Template &doc, QPrinter &printer, const SheetSelection &sheets,
                         PrintProgress *progress, QString *error,
                         PrintBackgroundMode background = BackgroundAsInPdf,
                         qint64 sheetsPerJob = 0);
inline JobResult PrintOnPrinter(const Template &doc, QPrinter &printer, qint64 from, qint64 to,
                                PrintProgress *progress, QString *error,
                                PrintBackgroundMode background = BackgroundAsInPdf)
{
    return PrintOnPrinter(doc, printer, SheetSelection::of({{from, to}}), progress, error,
                          background);
}
