// libFuzzer target: a PDF file as the vector export's background, imported as a form, written
// with the streaming writer under one page, and the output read back with qpdf. What the import
// accepts must come out as a file qpdf reads, whose streams decode, with the PDF/X preflight
// and without.
#include "pdfout/backgroundform.h"
#include "pdfout/pdfwriter.h"

#include <QBuffer>

#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char *what)
{
    std::fprintf(stderr, "fuzz_vector: %s\n", what);
    std::abort();
}

// True when qpdf reads every object of the file without a warning.
bool cleanSource(const QByteArray &pdf)
{
    try {
        QPDF source;
        source.setSuppressWarnings(true);
        source.processMemoryFile("source", pdf.constData(), size_t(pdf.size()));
        QPDFPageDocumentHelper(source).getAllPages();
        for (QPDFObjectHandle &o : source.getAllObjects())
            o.unparse();
        return !source.anyWarnings();
    } catch (const std::exception &) {
        return false;
    }
}

// A small stand-in for an RGB ICC profile: the preflight reads only its header.
QByteArray rgbProfile()
{
    QByteArray icc(128, '\0');
    icc.replace(16, 4, "RGB ");
    icc.replace(36, 4, "acsp");
    return icc;
}

// The form loaded (as for a PDF/X-4 file when `pdfx`), written under one page and read back.
void exercise(const QByteArray &pdf, bool pdfx)
{
    BackgroundForm form;
    if (pdfx)
        form.setPdfx(rgbProfile());
    QString why;
    if (!form.load(pdf, 1, &why))
        return; // the export takes the image path
    if (!pdfx && (!form.pdfxProblems().isEmpty() || !form.pdfxChanges().isEmpty()))
        fault("a preflight without PDF/X");
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    PdfStreamWriter writer(&out);
    writer.begin(form.objectsEnd());
    const int id = form.write(writer, &why);
    if (!id)
        fault(qPrintable(QStringLiteral("write failed after load: %1").arg(why)));
    const int catalog = writer.reserve(), pages = writer.reserve(), page = writer.reserve(),
              content = writer.reserve();
    writer.writeDeflated(content, QByteArray(), "q 1 0 0 1 0 0 cm /Bg Do Q\n");
    writer.writePacked(page, "<< /Type /Page /Parent " + QByteArray::number(pages) +
                                 " 0 R /Contents " + QByteArray::number(content) + " 0 R >>");
    writer.writeObject(pages,
                       "<< /Type /Pages /Kids [" + QByteArray::number(page) +
                           " 0 R] /Count 1 /MediaBox [0 0 612 792] /Resources << /XObject << /Bg " +
                           QByteArray::number(id) + " 0 R >> >> >>");
    writer.writeObject(catalog,
                       "<< /Type /Catalog /Pages " + QByteArray::number(pages) + " 0 R >>");
    if (!writer.finish(catalog, &why))
        fault("finish failed");

    const QByteArray written = out.data();
    try {
        QPDF back;
        back.setSuppressWarnings(true);
        back.processMemoryFile("export", written.constData(), size_t(written.size()));
        if (QPDFPageDocumentHelper(back).getAllPages().size() != 1)
            fault("the output has not one page");
        QPDFObjectHandle bg = back.getObjectByID(id, 0);
        if (!bg.isStream())
            fault("the form is not a stream");
        Pl_Discard discard;
        bool decoded = false;
        if (!bg.pipeStreamData(&discard, &decoded, 0, qpdf_dl_specialized, false, false) ||
            !decoded)
            fault("the form's content does not decode");
        // The form's images, fonts and forms decode as well: the import has decoded them.
        for (QPDFObjectHandle &o : back.getAllObjects()) {
            const size_t warnings = back.numWarnings();
            if (o.isStream() &&
                (!o.pipeStreamData(&discard, nullptr, 0, qpdf_dl_specialized, false, false) ||
                 back.numWarnings() != warnings))
                fault("a stream of the form does not decode");
        }
        // A file read without a warning must come out as one. What is broken in the source
        // (a name with a stray #, say) goes over as it stands.
        if (back.anyWarnings() && cleanSource(pdf))
            fault(back.getWarnings().front().what());
    } catch (const std::exception &e) {
        fault(e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray pdf(reinterpret_cast<const char *>(data), qsizetype(size));
    exercise(pdf, false);
    // The PDF/X preflight walks all the form refers to and changes it: a damaged file must get
    // through that too, into a file qpdf reads.
    exercise(pdf, true);
    return 0;
}
