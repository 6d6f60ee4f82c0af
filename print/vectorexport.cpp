#include "vectorexport.h"

#include "render/sheet.h"

#include "pdfout/pdfdocumentwriter.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QSet>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

// A head as the PDF pages draw it, worked out once for the job.
struct PdfHead
{
    PdfTextPlacement text;
    PdfColor color;
    QTransform frame; // the head's frame → page points, for its bands
    bool bands = false;
    // A centred or right-aligned head is placed label by label: its font and em square.
    PdfFont font;
    QTransform em;
};

// One sheet: the background, then the heads in one text block, left only where a head has bands
// to draw (later heads paint over them, as in the template's order).
void drawSheet(PdfContentBuilder &content, PdfForm background, const std::vector<SheetHead> &heads,
               const std::vector<PdfHead> &pdfHeads, const std::vector<std::string> &labels)
{
    content.drawForm(background);
    bool inText = false;
    for (size_t i = 0; i < heads.size(); ++i) {
        const SheetHead &head = heads[i];
        const PdfHead &pdf = pdfHeads[i];
        if (!inText) {
            content.beginText();
            inText = true;
        }
        const QByteArray label =
            QByteArray::fromRawData(labels[i].data(), qsizetype(labels[i].size()));
        const double start = head.start(label);
        content.setFillColor(pdf.color);
        if (start == 0)
            content.placeText(pdf.text);
        else
            content.placeText(PdfTextPlacement(
                pdf.font, pdf.em * QTransform::fromTranslate(start, 0) * pdf.frame));
        content.showText(labels[i]);
        if (!pdf.bands)
            continue;
        content.endText();
        inText = false;
        const double width = head.advance(label);
        content.save();
        content.concat(pdf.frame);
        for (const SheetHead::Band &band : {head.underline, head.strikeOut})
            if (!band.isEmpty())
                content.fillRect(QRectF(start, band.y, width, band.thickness));
        content.restore();
    }
    if (inText)
        content.endText();
}

} // namespace

JobResult ExportVectorJob(const Template &doc, QIODevice &out, qint64 from, qint64 to,
                          PrintProgress *progress, QString *error, bool *needsRaster)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return JobResult::Failed;
    };
    const auto failAsImage = [&](const QString &message) {
        if (needsRaster)
            *needsRaster = true;
        return fail(message);
    };
    if (needsRaster)
        *needsRaster = false;
    const SheetDescription sheet(doc);
    const QSizeF pageSize = sheet.pagePoints();
    const qint64 count = std::max<qint64>(0, to - from + 1);
    PdfDocumentWriter pdf(&out, pageSize, count);
    // Page twips (origin at the top-left, y up) to PDF points (origin at the bottom-left).
    const QTransform twipsToPoints(1.0 / 20, 0, 0, 1.0 / 20, 0, pageSize.height());

    const SheetBackground &background = sheet.background();
    if (!background.isEmpty()) {
        QString why;
        if (!pdf.setBackground(background.page.content()->data(), background.page.number(),
                               background.toPage * twipsToPoints, &why))
            return failAsImage(Tr::tr("The PDF background cannot be written as vectors (%1); it is "
                                      "printed as an image.")
                                   .arg(why));
    }

    // A head in a font that cannot be embedded would print in some other face: such a job takes
    // the image path, decided before anything is written.
    const std::vector<SheetHead> &heads = sheet.heads();
    QSet<QString> fontsChecked;
    for (const SheetHead &head : heads) {
        QString why;
        if (!fontsChecked.contains(head.font.key()) &&
            !PdfDocumentWriter::canEmbed(head.font, &why))
            return failAsImage(
                Tr::tr("The heads cannot be written as text (%1); they are printed as an image.")
                    .arg(why));
        fontsChecked.insert(head.font.key());
    }

    QString why;
    if (!pdf.begin(&why))
        return fail(Tr::tr("The PDF background could not be written: %1").arg(why));
    std::vector<PdfHead> pdfHeads;
    pdfHeads.reserve(heads.size());
    for (const SheetHead &head : heads) {
        const int pixels =
            head.font.pixelSize() > 0 ? head.font.pixelSize() : QFontInfo(head.font).pixelSize();
        PdfHead h;
        h.frame = head.frame * twipsToPoints;
        // The em square, y up from the baseline, in the frame's pixels (y down from the cell's
        // top).
        h.font = pdf.font(head.font);
        h.em = QTransform(pixels, 0, 0, -pixels, 0, head.ascent);
        h.text = PdfTextPlacement(h.font, h.em * h.frame);
        h.color = PdfColor(head.color);
        h.bands = !head.underline.isEmpty() || !head.strikeOut.isEmpty();
        pdfHeads.push_back(h);
    }

    std::vector<std::string> labels; // reused: a long job allocates nothing per sheet
    for (qint64 s = 0; s < count; ++s) {
        const qint64 sheetNumber = from + s;
        const qint64 index = sheet.indexOfSheet(sheetNumber);
        if (index >= 0) {
            sheet.labels(index, labels);
            drawSheet(pdf.content(), pdf.background(), heads, pdfHeads, labels);
        }
        pdf.addPage(); // a blank sheet is a blank page
        if (progress) {
            progress->sheetDone(sheetNumber, to);
            progress->processEvents();
            if (progress->cancelled())
                return JobResult::Cancelled;
        }
        if (pdf.failed())
            return fail(pdf.errorString());
    }
    if (!pdf.finish(&why))
        return fail(why);
    return JobResult::Done;
}
