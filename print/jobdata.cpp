/*
 * Resolves the data file a job takes its rows from, opens it and numbers a copy of the template
 * for those rows. A request naming another file is rewritten so that its template names that file,
 * then passes through the same function again. The caller's template is replaced only after all
 * steps that can fail have succeeded.
 */
#include "jobdata.h"

#include "data/datasource.h"
#include "model/ticketlayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

} // namespace

QString DataFilePath(const Template &doc, const QString &templatePath)
{
    if (!doc.data || doc.data->file.isEmpty())
        return {};
    if (QDir::isAbsolutePath(doc.data->file) || templatePath.isEmpty() ||
        templatePath == QLatin1String("-"))
        return doc.data->file;
    // A template at /jobs/raffle/a with the file ../rows.csv gives /jobs/rows.csv.
    return QDir::cleanPath(QFileInfo(templatePath).absoluteDir().filePath(doc.data->file));
}

QString PrepareJobData(JobRequest &request)
{
    Template &doc = request.doc;
    if (!request.dataFile.isEmpty()) {
        // Another file for this job: the template's sheet of a workbook is no sheet of it.
        const bool same = doc.data && QFileInfo(DataFilePath(doc, request.templatePath)) ==
                                          QFileInfo(request.dataFile);
        DataFile data = same ? *doc.data : DataFile{};
        data.file = QFileInfo(request.dataFile).absoluteFilePath();
        Template job = doc;
        job.data = data;
        JobRequest prepared = request;
        prepared.doc = job;
        // Ends the recursion: the second call finds no dataFile and takes the template's branch,
        // where the path is already absolute.
        prepared.dataFile.clear();
        prepared.templatePath.clear();
        const QString problem = PrepareJobData(prepared);
        if (!problem.isEmpty())
            return problem;
        // Only the template goes back; the request keeps its own dataFile and templatePath.
        request.doc = prepared.doc;
        return {};
    }
    if (!doc.data) {
        if (request.rows)
            return Tr::tr("The template has no data file: there are no rows to print.");
        return {};
    }
    const QString path = DataFilePath(doc, request.templatePath);
    QString error;
    std::shared_ptr<const DataSource> source = DataSource::open(path, doc.data->sheet, &error);
    if (!source)
        return Tr::tr("The data file %1 cannot be read: %2")
            .arg(QDir::toNativeSeparators(path), error);
    const qint64 all = source->rowCount();
    // From 1-based inclusive to 0-based start and count: rows 11 to 20 give first 10, count 10.
    const qint64 first = request.rows ? request.rows->first - 1 : 0;
    const qint64 count = request.rows ? request.rows->last - request.rows->first + 1 : all;
    Template job = doc;
    if (const QString problem = NumberForRows(job, first, count, all); !problem.isEmpty())
        return Tr::tr("The data file %1: %2").arg(QDir::toNativeSeparators(path), problem);
    job.rows = {source, first, count, std::make_shared<JobRowFacts>()};
    doc = job;
    return {};
}
