#include "vectorexport.h"

#include "render/sheet.h"

#include "model/cp1252.h"
#include "model/sequoradoc.h"
#include "pdfout/backgroundform.h"
#include "pdfout/fontembedder.h"
#include "pdfout/pagetree.h"
#include "pdfout/pdfwriter.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QRawFont>
#include <QSet>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PrintJob", text);
}

QByteArray num(double v)
{
    QByteArray s = QByteArray::number(v, 'f', 4);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    return s == "-0" ? QByteArray("0") : s;
}

QByteArray matrix(const QTransform &t)
{
    return num(t.m11()) + " " + num(t.m12()) + " " + num(t.m21()) + " " + num(t.m22()) + " " + num(t.dx()) + " " +
           num(t.dy());
}

// A PDF literal string of Windows-1252 bytes (WinAnsiEncoding is the same code page).
QByteArray literal(const QByteArray &text)
{
    QByteArray out = "(";
    for (const char c : text) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ")";
}

QByteArray colour(const QColor &c)
{
    return num(c.redF()) + " " + num(c.greenF()) + " " + num(c.blueF()) + " rg";
}

} // namespace

JobResult ExportVectorJob(const CSequoraDoc &doc, QIODevice &out, qint64 from, qint64 to, PrintProgress *progress,
                          QString *error, bool *needsRaster)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return JobResult::Failed;
    };
    if (needsRaster)
        *needsRaster = false;
    const SheetDescription description(doc);
    const QSizeF sheet = description.pagePoints();

    BackgroundForm background;
    const PdfPage page = doc.GetPdfPage();
    const bool hasBackground = page.IsValid() && doc.m_pPdfDoc;
    if (hasBackground) {
        QString why;
        if (!background.load(doc.m_pPdfDoc->data(), page.number(), &why)) {
            if (needsRaster)
                *needsRaster = true;
            return fail(tr("The PDF background cannot be written as vectors (%1); it is printed as an image.").arg(why));
        }
    }

    // A head in a font that cannot be embedded would print in some other face: such a job takes
    // the image path, decided before anything is written.
    QSet<QString> fontsChecked;
    for (const SheetHead &head : description.heads()) {
        const QFont &font = head.font;
        QString why;
        if (!fontsChecked.contains(font.key()) && !FontEmbedder::canEmbed(font, &why)) {
            if (needsRaster)
                *needsRaster = true;
            return fail(tr("The heads cannot be written as text (%1); they are printed as an image.").arg(why));
        }
        fontsChecked.insert(font.key());
    }

    PdfStreamWriter writer(&out);
    writer.begin(hasBackground ? background.objectsEnd() : 1);
    QString unwritten;
    const int form = hasBackground ? background.write(writer, &unwritten) : 0;
    if (hasBackground && !form)
        return fail(tr("The PDF background could not be written: %1").arg(unwritten));
    // Page twips (origin at the top-left, y up) to PDF points (origin at the bottom-left).
    const QTransform twipsToPoints(1.0 / 20, 0, 0, 1.0 / 20, 0, sheet.height());
    // The form, drawn at its natural size, fills the page as the description places it.
    const QTransform formToPoints =
        hasBackground ? QTransform::fromScale(description.background().shownPoints.width() / background.size().width(),
                                              description.background().shownPoints.height() / background.size().height()) *
                            description.background().toPage * twipsToPoints
                      : QTransform();
    const QByteArray placeBackground = hasBackground ? "q " + matrix(formToPoints) + " cm /Bg Do Q\n" : QByteArray();
    const QByteArray clip = "0 0 " + num(sheet.width()) + " " + num(sheet.height()) + " re W n\n";

    const int catalog = writer.reserve();
    const qint64 count = std::max<qint64>(0, to - from + 1);
    PdfPageTree tree(writer, count);
    FontEmbedder fonts(writer);
    struct HeadCode
    {
        QByteArray prefix;
        QByteArray font;
        QFont qfont;
        double ascent = 0;
    };
    const std::vector<SheetHead> &heads = description.heads();
    std::vector<HeadCode> codes(heads.size());

    for (qint64 s = 0; s < count; ++s) {
        const qint64 sheetNumber = from + s;
        const qint64 index = description.indexOfSheet(sheetNumber);
        const int pageObject = writer.reserve();
        QByteArray content;
        if (index >= 0) {
            content = placeBackground + "q\n" + clip;
            for (size_t i = 0; i < heads.size(); ++i) {
                HeadCode &code = codes[i];
                const QByteArray label = description.label(index, i);
                if (code.prefix.isEmpty()) {
                    // Where, how big and in what colour a head stands does not change from sheet to
                    // sheet: written out once, only its label is new.
                    const SheetHead &text = heads[i];
                    code.font = fonts.use(text.font);
                    const double em = text.font.pixelSize();
                    code.prefix = "q " + matrix(text.frame * twipsToPoints) + " cm " + colour(text.color) + " BT /" +
                                  code.font + " 1 Tf " + num(em) + " 0 0 " + num(-em) + " 0 " + num(text.ascent) +
                                  " Tm ";
                    code.qfont = text.font;
                    code.ascent = text.ascent;
                }
                fonts.note(code.font, label);
                content += code.prefix + literal(label) + " Tj ET";
                if (code.qfont.underline() || code.qfont.strikeOut()) {
                    const QFontMetricsF fm(code.qfont);
                    const double width = fm.horizontalAdvance(Cp1252::toUnicode(label));
                    const double line = fm.lineWidth();
                    // Lines centred where Qt draws them, below and through the baseline.
                    if (code.qfont.underline())
                        content += " 0 " + num(code.ascent + fm.underlinePos() - line / 2) + " " + num(width) + " " +
                                   num(line) + " re f";
                    if (code.qfont.strikeOut())
                        content += " 0 " + num(code.ascent - fm.strikeOutPos() - line / 2) + " " + num(width) + " " +
                                   num(line) + " re f";
                }
                content += " Q\n";
            }
            content += "Q\n";
        }
        const int contents = writer.reserve();
        writer.writeDeflated(contents, QByteArray(), content);
        writer.writePacked(pageObject, "<< /Type /Page /Parent " + QByteArray::number(tree.parentOfNext()) +
                                           " 0 R /Contents " + QByteArray::number(contents) + " 0 R >>");
        tree.add(pageObject);
        if (progress) {
            progress->sheetDone(sheetNumber, to);
            progress->processEvents();
            if (progress->cancelled())
                return JobResult::Cancelled;
        }
        if (writer.failed())
            return fail(writer.errorString());
    }

    const QByteArray fontEntries = fonts.write();
    tree.finish("/MediaBox [0 0 " + num(sheet.width()) + " " + num(sheet.height()) + "] /Resources << /Font << " +
                fontEntries + ">> " +
                (hasBackground ? "/XObject << /Bg " + QByteArray::number(form) + " 0 R >> " : "") +
                "/ProcSet [/PDF /Text /ImageB /ImageC /ImageI] >>");
    writer.writeObject(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(tree.root()) + " 0 R >>");
    QString why;
    if (!writer.finish(catalog, &why))
        return fail(why);
    return JobResult::Done;
}
