#pragma once

#include "model/template.h"

#include <QList>
#include <QMetaType>

// A numbering job described in one line: its settings and the seeds of its heads.
struct TestJob
{
    int start = 1;
    int step = 1;
    int total = 10;
    bool ascending = true;
    int copies = 1;
    int skip = 0;
    QList<int> seeds{0};
};
Q_DECLARE_METATYPE(TestJob)

// The template's heads and numbering settings made as the job says.
inline void setUpJob(Template &doc, const TestJob &job)
{
    doc.heads.clear();
    for (int seed : job.seeds) {
        Head head = doc.newHead();
        head.seed = seed;
        doc.heads.append(head);
    }
    doc.startNumber = job.start;
    doc.step = job.step;
    doc.totalPages = job.total;
    doc.order = job.ascending ? NumberOrder::Ascending : NumberOrder::Descending;
    doc.copies = job.copies;
    doc.skip = job.skip;
}
