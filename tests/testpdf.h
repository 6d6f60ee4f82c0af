#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Small PDF files written by hand for the tests: each page has a media box of the given size
// in points, an optional /Rotate, and a black square of 72 points at its lower-left corner
// (so the rendered page is not blank) plus a text line naming the page, and optionally a crop
// box (x1 y1 x2 y2) inside the media box.
struct TestPage
{
    double width = 612;
    double height = 792;
    int rotate = 0;
    QList<double> crop = {};
    double left = 0; // the media box's lower-left corner
    double bottom = 0;
};

// A PDF file of the given object bodies, numbered from 1 in order; object 1 must be the catalog.
inline QByteArray pdfOfObjects(const QList<QByteArray> &objects)
{
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    offsets.reserve(objects.size());
    for (const QByteArray &body : objects) {
        offsets.append(out.size());
        out += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype off : offsets)
        out += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// A Letter page filled with a tiling pattern whose cells are a ten-thousandth of a point apart:
// trillions of cells, drawn inside one operator of the page, which no renderer gets through.
inline QByteArray makeEndlessTilingPdf()
{
    const QByteArray cell = "0 0 1 rg 0 0 0.00005 0.00005 re f";
    const QByteArray page = "/Pattern cs /P1 scn 0 0 612 792 re f";
    return pdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Pattern << /P1 5 0 "
         "R >> >> /Contents 4 0 R >>",
         "<< /Length " + QByteArray::number(page.size()) + " >>\nstream\n" + page + "\nendstream",
         "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 0.0001 0.0001] "
         "/XStep 0.0001 /YStep 0.0001 /Resources << >> /Length " +
             QByteArray::number(cell.size()) + " >>\nstream\n" + cell + "\nendstream"});
}

// countExtra makes the page tree claim pages it does not have, as damaged files do.
inline QByteArray makeTestPdf(const QList<TestPage> &pages, int countExtra = 0)
{
    QList<QByteArray> objects;
    auto object = [&](const QByteArray &body) { objects.append(body); };
    const int n = int(pages.size());
    // 1 catalog, 2 pages, 3 font, then a page and its content stream for each page.
    QByteArray kids;
    for (int i = 0; i < n; ++i)
        kids += QByteArray::number(4 + 2 * i) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(n + countExtra) +
           " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int i = 0; i < n; ++i) {
        const TestPage &p = pages[i];
        QByteArray crop;
        for (double v : p.crop)
            crop += QByteArray::number(v) + " ";
        if (!crop.isEmpty())
            crop = " /CropBox [" + crop + "]";
        object("<< /Type /Page /Parent 2 0 R /MediaBox [" + QByteArray::number(p.left) + " " +
               QByteArray::number(p.bottom) + " " + QByteArray::number(p.left + p.width) + " " +
               QByteArray::number(p.bottom + p.height) + "]" + crop + " /Rotate " +
               QByteArray::number(p.rotate) + " /Resources << /Font << /F1 3 0 R >> >> /Contents " +
               QByteArray::number(5 + 2 * i) + " 0 R >>");
        const QByteArray at = QByteArray::number(p.left) + " " + QByteArray::number(p.bottom);
        const QByteArray stream = "0 0 0 rg " + at + " 72 72 re f BT /F1 24 Tf " +
                                  QByteArray::number(p.left + 100) + " " +
                                  QByteArray::number(p.bottom + 100) + " Td (Page " +
                                  QByteArray::number(i + 1) + ") Tj ET";
        object("<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream +
               "\nendstream");
    }
    return pdfOfObjects(objects);
}

// A page whose signature field is signed (its value a signature dictionary): a change to the
// file breaks the signature.
inline QByteArray makeSignedTestPdf()
{
    const QByteArray content = "BT /F1 24 Tf 100 700 Td (Signed) Tj ET";
    return pdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] /SigFlags 3 >> >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R "
         ">> >> /Contents 7 0 R /Annots [5 0 R] >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         "<< /Type /Annot /Subtype /Widget /FT /Sig /T (Signature1) /V 6 0 R /Rect [0 0 0 0] /P 3 "
         "0 R >>",
         "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [0 0 0 "
         "0] /Contents <00> >>",
         "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
             "\nendstream"});
}
