#include "printdelivery.h"

#include "printjob.h"

#include "format/savefile.h"
#include "model/template.h"
#include "register/loadedlibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cups/cups.h>
#include <vector>

namespace {

// libcups, loaded when a job first goes to a CUPS queue or asks one: an export, or a run that
// prints nothing, does not load it and the libraries it brings (TLS, Kerberos, Avahi) at start.
// Loaded once and kept for the process.
struct LibCups
{
    decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
    decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
    decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
    decltype(&::cupsEncryption) cupsEncryption = nullptr;
    decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsFreeJobs) cupsFreeJobs = nullptr;
    decltype(&::cupsGetJobs2) cupsGetJobs2 = nullptr;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
    decltype(&::cupsGetOption) cupsGetOption = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsServer) cupsServer = nullptr;
    decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::httpClose) httpClose = nullptr;
    decltype(&::httpConnect2) httpConnect2 = nullptr;
    decltype(&::ippAddString) ippAddString = nullptr;
    decltype(&::ippAddStrings) ippAddStrings = nullptr;
    decltype(&::ippDelete) ippDelete = nullptr;
    decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
    decltype(&::ippGetInteger) ippGetInteger = nullptr;
    decltype(&::ippNewRequest) ippNewRequest = nullptr;
    decltype(&::ippPort) ippPort = nullptr;
    QString error; // why it cannot be loaded; empty when it is
    bool loaded() const { return error.isEmpty(); }
};

const LibCups &cups()
{
    static const LibCups loaded = [] {
        LibCups lib;
        LoadedLibrary so("libcups.so.2");
        so.get(lib.cupsCancelJob2, "cupsCancelJob2");
        so.get(lib.cupsCreateJob, "cupsCreateJob");
        so.get(lib.cupsDoRequest, "cupsDoRequest");
        so.get(lib.cupsEncryption, "cupsEncryption");
        so.get(lib.cupsFinishDocument, "cupsFinishDocument");
        so.get(lib.cupsFreeDests, "cupsFreeDests");
        so.get(lib.cupsFreeJobs, "cupsFreeJobs");
        so.get(lib.cupsGetJobs2, "cupsGetJobs2");
        so.get(lib.cupsGetNamedDest, "cupsGetNamedDest");
        so.get(lib.cupsGetOption, "cupsGetOption");
        so.get(lib.cupsLastErrorString, "cupsLastErrorString");
        so.get(lib.cupsServer, "cupsServer");
        so.get(lib.cupsStartDocument, "cupsStartDocument");
        so.get(lib.cupsWriteRequestData, "cupsWriteRequestData");
        so.get(lib.httpClose, "httpClose");
        so.get(lib.httpConnect2, "httpConnect2");
        so.get(lib.ippAddString, "ippAddString");
        so.get(lib.ippAddStrings, "ippAddStrings");
        so.get(lib.ippDelete, "ippDelete");
        so.get(lib.ippFindAttribute, "ippFindAttribute");
        so.get(lib.ippGetInteger, "ippGetInteger");
        so.get(lib.ippNewRequest, "ippNewRequest");
        so.get(lib.ippPort, "ippPort");
        if (!so.error().isEmpty()) {
            lib = LibCups();
            lib.error = so.error();
        }
        return lib;
    }();
    return loaded;
}

// IPP takes a name of 255 octets at most (a part's title with a long sheet list is longer): cut
// at a character, marked with an ellipsis.
QByteArray ippName(const QString &text)
{
    constexpr qsizetype kMost = 255;
    QByteArray name = text.toUtf8();
    if (name.size() <= kMost)
        return name;
    const QByteArray ellipsis = QStringLiteral("\u2026").toUtf8();
    name.truncate(kMost - ellipsis.size());
    // Back to the start of a character: UTF-8 continuation bytes are 10xxxxxx.
    while (!name.isEmpty() && (uchar(name.at(name.size() - 1)) & 0xC0) == 0x80)
        name.chop(1);
    if (!name.isEmpty() && uchar(name.at(name.size() - 1)) >= 0xC0)
        name.chop(1);
    return name + ellipsis;
}

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

// Qt's key for the options the print dialog chose on a CUPS printer (pairs of name and value).
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Hands the finished job to CUPS with the options Qt itself would send, streamed so that a cancel
// during the upload abandons the job there. *jobId is the queue's id of the job once it is taken.
JobResult submitToCups(QPrinter &printer, const QString &file, PrintProgress *progress,
                       QString *error, int *jobId)
{
    std::vector<std::pair<QByteArray, QByteArray>> options;
    const QPageLayout layout = printer.pageLayout();
    options.emplace_back("media", layout.pageSize().key().toUtf8());
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", layout.orientation() == QPageLayout::Portrait
                                          ? "two-sided-long-edge"
                                          : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (layout.orientation() == QPageLayout::Landscape)
        options.emplace_back("landscape", "");
    const QStringList chosen = printer.printEngine()->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        options.emplace_back(chosen[i].toUtf8(), chosen[i + 1].toUtf8());

    std::vector<cups_option_t> cupsOptions;
    for (auto &[name, value] : options)
        cupsOptions.push_back({name.data(), value.data()});
    // An instance ("queue/instance") prints on its queue.
    const QByteArray queue = printer.printerName().section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray title = ippName(printer.docName());
    const auto failed = [&](const QString &cause) {
        *error = Tr::tr("The job could not be sent to the printer \"%1\": %2")
                     .arg(printer.printerName(), cause);
        return JobResult::Failed;
    };
    if (!cups().loaded())
        return failed(cups().error);
    QFile spool(file);
    if (!spool.open(QIODevice::ReadOnly))
        return failed(spool.errorString());
    // The job and its document both carry the job's title: sent as a file, the document would
    // be named after the temporary file on the queue.
    http_t *const http = CUPS_HTTP_DEFAULT;
    const int job = cups().cupsCreateJob(http, queue.constData(), title.constData(),
                                         int(cupsOptions.size()), cupsOptions.data());
    if (job == 0)
        return failed(QString::fromUtf8(cups().cupsLastErrorString()));
    if (cups().cupsStartDocument(http, queue.constData(), job, title.constData(), CUPS_FORMAT_AUTO,
                                 1) != HTTP_STATUS_CONTINUE) {
        const QString cause = QString::fromUtf8(cups().cupsLastErrorString());
        cups().cupsCancelJob2(http, queue.constData(), job, 0);
        return failed(cause);
    }
    bool sent = true;
    bool cancelled = false;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (qint64 n; sent && (n = spool.read(chunk.data(), chunk.size())) != 0;) {
        if (progress && progress->cancelled()) {
            cancelled = true;
            break;
        }
        sent = n > 0 && cups().cupsWriteRequestData(http, chunk.constData(), size_t(n)) ==
                            HTTP_STATUS_CONTINUE;
    }
    const QString readError =
        spool.error() == QFileDevice::NoError ? QString() : spool.errorString();
    // A job that cannot be taken back may print: it is the caller's to record, with its id.
    const auto keptAtQueue = [&](bool withdrawn) {
        if (!withdrawn && jobId)
            *jobId = job;
    };
    if (cancelled) {
        // Taken back before its document is finished, on a connection of its own while this one
        // is inside the upload: a finished document could start printing first.
        http_t *const other =
            cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC,
                                cups().cupsEncryption(), 1, 30000, nullptr);
        const bool withdrawn =
            other && cups().cupsCancelJob2(other, queue.constData(), job, 0) == IPP_STATUS_OK;
        if (other)
            cups().httpClose(other);
        cups().cupsFinishDocument(http, queue.constData());
        keptAtQueue(withdrawn);
        return JobResult::Cancelled;
    }
    // Finished even after a failed write: the answer has to be read before the cancel.
    const bool finished = cups().cupsFinishDocument(http, queue.constData()) == IPP_STATUS_OK;
    if (!sent || !finished) {
        const QString cause =
            readError.isEmpty() ? QString::fromUtf8(cups().cupsLastErrorString()) : readError;
        // Refused as ended already, it may have printed: only a cancel that was done counts.
        keptAtQueue(cups().cupsCancelJob2(http, queue.constData(), job, 0) == IPP_STATUS_OK);
        return failed(cause);
    }
    if (jobId)
        *jobId = job;
    return JobResult::Done;
}

// Even a fast office printer takes more than an hour over this many sheets.
constexpr qint64 kSheetsAnHourAtMost = 100 * 60;
// A job this long may take an hour on a slow printer: worth asking CUPS.
constexpr qint64 kSheetsToAsk = 10 * 60;

// The name under which the open spool file is reached once it has none in the temporary folder:
// however the process ends, even killed, it leaves nothing there. Where the process's open files
// cannot be reached by name, the file keeps its own and is removed at the end.
QString withoutName(QTemporaryFile &spool)
{
    const QString reached = QStringLiteral("/proc/self/fd/%1").arg(spool.handle());
    if (QFile probe(reached); !probe.open(QIODevice::ReadWrite))
        return spool.fileName();
    if (!QFile::remove(spool.fileName()))
        return spool.fileName();
    // The name is free again: someone else may take it before the job ends.
    spool.setAutoRemove(false);
    return reached;
}

} // namespace

JobResult SendToCups(const Template &doc, QPrinter &printer, const SheetSelection &sheets,
                     PrintProgress *progress, QString *error, PrintBackgroundMode background,
                     int *jobId)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return JobResult::Failed;
    };
    const QString target = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::NativeFormat || !target.isEmpty())
        return fail(Tr::tr("No printer is available and no output file was chosen."));
    QTemporaryFile spool(QDir::tempPath() + QStringLiteral("/SQ2jobXXXXXX"));
    if (!spool.open())
        return fail(Tr::tr("The job could not be written: %1").arg(spool.errorString()));
    const QString spoolName = withoutName(spool);
    QString failure;
    // The job as our own PDF, the background in it as vectors (the printer's resolution decides
    // the sharpness), or else through the printer, which writes the spool file itself.
    QFile file(spoolName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(Tr::tr("The job could not be written: %1").arg(file.errorString()));
    bool asImage = false;
    // The printer is the window's for its life: whatever ends the job (memory running out
    // included), it goes on printing to its queue, not to this spool file.
    struct RestoreTarget
    {
        QPrinter &printer;
        const QString &target;
        ~RestoreTarget() { printer.setOutputFileName(target); }
    } restore{printer, target};
    JobResult result = WriteJob(
        doc, file,
        [&]() -> QPagedPaintDevice & {
            file.close();
            // The name has no ".pdf" suffix, so the printer keeps its output format.
            printer.setOutputFileName(spoolName);
            return printer;
        },
        sheets, background, progress, &failure, &asImage, printer.docName());
    if (asImage) {
        printer.setOutputFileName(target);
        if (result == JobResult::Done && printer.printerState() == QPrinter::Error) {
            failure = Tr::tr("The job could not be written.");
            result = JobResult::Failed;
        }
    } else {
        errno = 0;
        if (result == JobResult::Done && !file.flush())
            return fail(Tr::tr("The job could not be written: %1").arg(WriteErrorString(file)));
        file.close();
    }
    if (result == JobResult::Done)
        result = submitToCups(printer, spoolName, progress, &failure, jobId);
    if (error)
        *error = failure;
    return result;
}

bool WithdrawFromCups(const QString &printer, int jobId)
{
    if (!cups().loaded())
        return false;
    const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toUtf8();
    cups_job_t *jobs = nullptr;
    const int count =
        cups().cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    bool waiting = false;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id == jobId)
            waiting = jobs[i].state == IPP_JSTATE_PENDING || jobs[i].state == IPP_JSTATE_HELD;
    cups().cupsFreeJobs(count, jobs);
    // A job that started printing may already be on paper: it stays, and stays recorded.
    return waiting &&
           cups().cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), jobId, 0) == IPP_STATUS_OK;
}

QString LongJobNote(qint64 sheets, int perMinute, const QString &printer)
{
    if (perMinute > 0) {
        const qint64 minutes = (sheets + perMinute - 1) / perMinute;
        if (minutes <= 60)
            return {};
        return Tr::tr("%1 sheets take about %2 hours on %3 at %4 sheets a minute.")
            .arg(sheets)
            .arg(QString::number(double(minutes) / 60, 'f', 1))
            .arg(printer)
            .arg(perMinute);
    }
    if (sheets <= kSheetsAnHourAtMost)
        return {};
    return Tr::tr("%1 sheets take more than an hour even on a printer of %2 sheets a minute.")
        .arg(sheets)
        .arg(kSheetsAnHourAtMost / 60);
}

QString LongJobNoteFor(const QString &printer, qint64 sheets)
{
    return sheets > kSheetsToAsk ? LongJobNote(sheets, SheetsPerMinute(printer), printer)
                                 : QString();
}

int SheetsPerMinute(const QString &printer)
{
    if (!cups().loaded())
        return 0;
    const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toUtf8();
    cups_dest_t *dest = cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return 0;
    const char *uri =
        cups().cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    int perMinute = 0;
    if (uri) {
        ipp_t *request = cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        static const char *const wanted[] = {"pages-per-minute"};
        cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1,
                             nullptr, wanted);
        if (ipp_t *response = cups().cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")) {
            if (ipp_attribute_t *a =
                    cups().ippFindAttribute(response, "pages-per-minute", IPP_TAG_INTEGER))
                perMinute = cups().ippGetInteger(a, 0);
            cups().ippDelete(response);
        }
    }
    cups().cupsFreeDests(1, dest);
    return std::max(perMinute, 0);
}
