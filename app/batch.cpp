#include "batch.h"

#include "commandline.h"

#include "model/cp1252.h"
#include "model/joblisting.h"
#include "model/sequoradoc.h"
#include "render/printersetup.h"
#include "render/printjob.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Batch", text);
}

void printError(const QString &text)
{
    QTextStream(stderr) << text << Qt::endl;
}

bool openTemplate(const QString &file, CSequoraDoc &doc)
{
    QString error, warning;
    if (!doc.OnOpenDocument(file, &error, &warning)) {
        printError(error);
        return false;
    }
    if (!warning.isEmpty())
        printError(warning);
    return true;
}

// Progress on stderr, only when it is a terminal and the job is long enough to wait for.
class TerminalProgress : public PrintProgress
{
public:
    TerminalProgress() : m_tty(isatty(STDERR_FILENO) == 1) {}
    ~TerminalProgress() override
    {
        if (m_shown)
            std::fputc('\n', stderr);
    }
    void setRange(int bands) override { m_bands = bands; }
    void step() override
    {
        ++m_band;
        show(tr("Preparing the background: band %1 of %2").arg(m_band).arg(m_bands));
    }
    bool cancelled() override { return false; }
    void reportError(const QString &message) override { printError(message); }
    void sheetDone(qint64 sheet, qint64 total) override
    {
        if (total >= 100 && (sheet % 100 == 0 || sheet == total))
            show(tr("Sheet %1 of %2").arg(sheet).arg(total));
    }

private:
    void show(const QString &text)
    {
        if (!m_tty)
            return;
        std::fprintf(stderr, "\r%s\x1b[K", qPrintable(text));
        std::fflush(stderr);
        m_shown = true;
    }
    bool m_tty;
    bool m_shown = false;
    int m_bands = 0;
    int m_band = 0;
};

bool hasSheets(const CSequoraDoc &doc)
{
    if (doc.GetSheetCount() > 0)
        return true;
    printError(tr("The template's job has no sheets: Copies and Skip are both 0."));
    return false;
}

} // namespace

namespace Batch {

int list(const CommandLine &cmd)
{
    CSequoraDoc doc;
    if (!openTemplate(cmd.file, doc))
        return 1;
    if (!WriteJobListing(doc, stdout)) {
        printError(tr("The listing could not be written."));
        return 1;
    }
    return 0;
}

int print(const CommandLine &cmd)
{
    AppPrinter printers;
    CSequoraDoc doc;
    if (!openTemplate(cmd.file, doc) || !hasSheets(doc))
        return 1;
    if (cmd.mode == CommandLine::PrintTo) {
        if (QPrinterInfo::printerInfo(cmd.printer).isNull()) {
            printError(tr("The printer \"%1\" is not available.").arg(cmd.printer));
            return 1;
        }
        doc.m_strPrinterName = Cp1252::fromUnicode(cmd.printer);
    }
    // Opening already put the default printer in place of one that is not here.
    if (doc.m_strPrinterName.isEmpty()) {
        printError(tr("No printer is available. Use --export-pdf to print into a PDF file."));
        return 1;
    }
    QPrinter &printer = printers.printer();
    ApplyPageToPrinter(doc, printer);
    printer.setDocName(QFileInfo(cmd.file).fileName());
    printer.setFullPage(false);

    TerminalProgress progress;
    QString error;
    const JobResult result = PrintSheets(doc, printer, GeometryOf(printer.pageLayout(), printer.resolution()),
                                         1, doc.GetSheetCount(), &progress, &error);
    if (result != JobResult::Done) {
        printer.abort();
        printError(error.isEmpty() ? tr("The job was not printed.") : error);
        return 1;
    }
    return 0;
}

int exportPdf(const CommandLine &cmd)
{
    CSequoraDoc doc;
    if (!openTemplate(cmd.file, doc) || !hasSheets(doc))
        return 1;

    // The output appears only once it is complete.
    QSaveFile out(cmd.output);
    if (!out.open(QIODevice::WriteOnly)) {
        printError(QStringLiteral("%1: %2").arg(cmd.output, out.errorString()));
        return 1;
    }
    QString error;
    JobResult result = JobResult::Failed;
    {
        QPdfWriter writer(&out);
        writer.setResolution(cmd.dpi);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setTitle(QFileInfo(cmd.file).completeBaseName());
        writer.setPageLayout(QPageLayout(PageSizeFor(doc), OrientationFor(doc), QMarginsF(0, 0, 0, 0)));
        TerminalProgress progress;
        result = PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), writer.resolution()), 1,
                             doc.GetSheetCount(), &progress, &error);
    }
    if (result != JobResult::Done || !out.commit()) {
        out.cancelWriting();
        printError(QStringLiteral("%1: %2").arg(cmd.output, error.isEmpty() ? out.errorString() : error));
        return 1;
    }
    return 0;
}

} // namespace Batch
