// The printer raster of a background: bench_raster prints the time to prepare a Letter sheet at
// 300 dpi over a page whose media box is far larger than the sheet (only what lands on the sheet
// is rasterised), against the same over a Letter page.
#include "model/template.h"
#include "render/coordinates.h"
#include "render/sheetpainter.h"
#include "testpdf.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct Progress : PrintProgress
{
    int bands = 0;
    void step() override { ++bands; }
    void reportError(const QString &m) override { std::fprintf(stderr, "%s\n", qPrintable(m)); }
};

// Seconds and bands for a page of width × height PDF units, its template as large (at most the
// largest a template can have).
void measure(const char *name, double width, double height)
{
    QByteArray pdf = makeTestPdf({{}});
    pdf.replace("/MediaBox [0 0 612 792]", "/MediaBox [0 0 " + QByteArray::number(width, 'f', 0) +
                                               " " + QByteArray::number(height, 'f', 0) + "]");
    Template doc;
    doc.paper.cx = std::int32_t(std::lround(std::min(width, 2e9 / 20) * 20));
    doc.paper.cy = std::int32_t(std::lround(std::min(height, 2e9 / 20) * 20));
    doc.pdf = pdf;
    doc.pdfFileName = "p.pdf";
    doc.pdfPage = 1;
    const SheetDescription sheet(doc);
    DeviceGeometry g;
    g.dpiX = g.dpiY = 300;
    g.physW = 2550;
    g.physH = 3300;
    Progress progress;
    SheetRaster raster;
    QElapsedTimer t;
    t.start();
    QString error;
    const JobResult result = raster.prepareForPrinter(sheet, g.pageTransform(), g.sheetRect(),
                                                      g.dpiX, g.dpiY, &progress, &error);
    std::printf("%-28s %6.2f s, %3d bands%s\n", name, t.nsecsElapsed() / 1e9, progress.bands,
                result == JobResult::Done ? "" : " (not done)");
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    measure("Letter page (reference)", 612, 792);
    measure("10^6 units square", 1e6, 1e6);
    measure("10^9 units high", 612, 1e9);
    measure("10^15 units square", 1e15, 1e15);
    return 0;
}
