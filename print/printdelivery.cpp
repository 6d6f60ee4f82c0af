#include "printdelivery.h"

#include "printjob.h"

#include "format/savefile.h"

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

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

// Qt's key for the options the print dialog chose on a CUPS printer (pairs of name and value).
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Hands the finished job to CUPS with the options Qt itself would send.
bool submitToCups(QPrinter &printer, const QString &file, QString *error)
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
    const int job = cupsPrintFile(queue.constData(), QFile::encodeName(file).constData(),
                                  printer.docName().toUtf8().constData(), int(cupsOptions.size()),
                                  cupsOptions.data());
    if (job == 0) {
        *error = Tr::tr("The job could not be sent to the printer \"%1\": %2")
                     .arg(printer.printerName(), QString::fromUtf8(cupsLastErrorString()));
        return false;
    }
    return true;
}

} // namespace

JobResult PrintOnPrinter(const Template &doc, QPrinter &printer, const SheetSelection &sheets,
                         PrintProgress *progress, QString *error, PrintBackgroundMode background)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return JobResult::Failed;
    };
    const QString target = printer.outputFileName();
    const bool toCups = printer.outputFormat() == QPrinter::NativeFormat && target.isEmpty();
    if (!toCups && target.isEmpty())
        return fail(Tr::tr("No printer is available and no output file was chosen."));
    // A file job is written beside its target so that it can take the target's place at once.
    QTemporaryFile spool(toCups ? QDir::tempPath() + QStringLiteral("/SQ2jobXXXXXX")
                                : target + QStringLiteral(".XXXXXX"));
    if (!spool.open())
        return fail(Tr::tr("The job could not be written: %1").arg(spool.errorString()));
    if (!toCups)
        spool.setPermissions(QFileInfo::exists(target) ? QFile::permissions(target)
                                                       : QFile::ReadOwner | QFile::WriteOwner |
                                                             QFile::ReadGroup | QFile::ReadOther);
    QString failure;
    // The job as our own PDF, the background in it as vectors (the printer's resolution decides
    // the sharpness), or else through the printer, which writes the spool file itself.
    QFile file(spool.fileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(Tr::tr("The job could not be written: %1").arg(file.errorString()));
    bool asImage = false;
    JobResult result = WriteJob(
        doc, file,
        [&]() -> QPagedPaintDevice & {
            file.close();
            // The name has no ".pdf" suffix, so the printer keeps its output format.
            printer.setOutputFileName(spool.fileName());
            return printer;
        },
        sheets, background, progress, &failure, &asImage);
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
    if (result == JobResult::Done) {
        if (toCups) {
            if (!submitToCups(printer, spool.fileName(), &failure))
                result = JobResult::Failed;
        } else if (std::rename(QFile::encodeName(spool.fileName()).constData(),
                               QFile::encodeName(target).constData()) == 0) {
            spool.setAutoRemove(false);
        } else {
            failure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target),
                                                   qt_error_string(errno));
            result = JobResult::Failed;
        }
    }
    if (error)
        *error = failure;
    return result;
}
