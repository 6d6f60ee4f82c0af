#include "pdfjob.h"

#include "printjob.h"
#include "vectorexport.h"

#include "model/template.h"
#include "pdf/pdfcontent.h"
#include "pdfout/pdfdocumentwriter.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <algorithm>

QString LibraryVersions()
{
    return QStringLiteral("Qt %1, Poppler %2, qpdf %3")
        .arg(QString::fromLatin1(qVersion()), PopplerVersion(), PdfDocumentWriter::qpdfVersion());
}

QString PartFileName(const QString &path, qint64 part, qint64 parts)
{
    // Width follows the number of parts, so a job's files sort in order: part 7 of 12 gives -0007,
    // of 12345 gives -00007.
    const int digits = std::max(4, int(QString::number(parts).size()));
    const QString number = QStringLiteral("-%1").arg(part, digits, 10, QLatin1Char('0'));
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return path.chopped(4) + number + path.right(4);
    return path + number;
}

qint64 SheetsPerPart(qint64 requested)
{
    return requested > 0 ? std::min(requested, kMostSheetsInAPdf) : kMostSheetsInAPdf;
}

QString PartTitle(const Template &doc, const QString &title, const SheetSelection &sheets,
                  qint64 part, qint64 parts)
{
    // A print queue shows a line of it: the first runs say where the part's numbers lie.
    constexpr qsizetype kRunsShown = 8;
    return QCoreApplication::translate("PrintJob", "%1 (part %2 of %3: sheets %4, numbers %5)")
        .arg(title)
        .arg(part)
        .arg(parts)
        .arg(sheets.toString(), NumberRunsText(NumbersOn(doc, sheets), kRunsShown));
}

JobResult WriteJob(const Template &doc, QIODevice &out,
                   const std::function<QPagedPaintDevice &()> &imageDevice,
                   const SheetSelection &sheets, PrintBackgroundMode mode, PrintProgress *progress,
                   QString *error, bool *wroteImage, const QString &title)
{
    bool asImage = mode == BackgroundAsImage;
    // Trim and bleed boxes, marks and PDF/X are our own writer's: a print-ready job that can
    // only go as an image is refused rather than written without what was asked for.
    const auto notPrintReady = [&](const QString &why) {
        if (error)
            *error = QCoreApplication::translate("PrintJob",
                                                 "The job cannot be written print-ready (PDF/X, "
                                                 "bleed, marks): %1")
                         .arg(why);
        if (wroteImage)
            *wroteImage = false;
        return JobResult::Failed;
    };
    if (asImage && !doc.output.isDefault())
        return notPrintReady(
            QCoreApplication::translate("PrintJob", "the background is to print as an image."));
    if (!asImage) {
        QString why;
        bool loses = false;
        const JobResult result =
            ExportVectorJob(doc, out, sheets, progress, &why, &asImage, title, &loses);
        if (!asImage) {
            if (error)
                *error = why;
            if (wroteImage)
                *wroteImage = false;
            return result;
        }
        if (!doc.output.isDefault())
            return notPrintReady(why);
        // Said, then written with the image, when that is less than was asked for; the route to
        // the same page is no news to the user (a cron job's mail).
        if (progress && loses)
            progress->reportError(why);
    }
    if (wroteImage)
        *wroteImage = true;
    QPagedPaintDevice &device = imageDevice();
    const int dpi = device.logicalDpiX();
    return PrintSheets(doc, device, GeometryOf(device.pageLayout(), dpi), sheets, progress, error);
}
