#include "pdf/bandrenderer.h"
#include "testpdf.h"

#include <QTest>

// Bands on a thread of their own: a band that never ends is left behind when its job stops, and
// no more than a few are ever left burning at once.
class TestBandRenderer : public QObject
{
    Q_OBJECT
private slots:
    void bandRenders();
    void bandsLeftBehindAreBounded();
};

void TestBandRenderer::bandRenders()
{
    const PdfPage page(PdfContent::open(makeTestPdf({TestPage{}})), 1);
    PdfBandRenderer renderer(page);
    const QImage band = renderer.render(72, 72, QRect(0, 0, 100, 50), [] { return false; });
    QCOMPARE(band.size(), QSize(100, 50));
    QCOMPARE(PdfBandRenderer::abandoned(), 0);
}

// The first bands are left to their threads, each as its job stops waiting; past the bound a
// job gets a message instead of another thread that may never end.
void TestBandRenderer::bandsLeftBehindAreBounded()
{
    const PdfPage page(PdfContent::open(makeEndlessTilingPdf()), 1);
    QString refusal;
    for (int job = 1; job <= 5 && refusal.isEmpty(); ++job) {
        PdfBandRenderer renderer(page);
        int asked = 0;
        try {
            QVERIFY(renderer.render(300, 300, QRect(0, 0, 2550, 600), [&] { return ++asked > 2; })
                        .isNull());
            QCOMPARE(PdfBandRenderer::abandoned(), job);
        } catch (const PdfError &e) {
            refusal = e.message();
            QCOMPARE(job, 5);
        }
    }
    QVERIFY2(refusal.contains("still being drawn"), qPrintable(refusal));
    QCOMPARE(PdfBandRenderer::abandoned(), 4);
}

QTEST_GUILESS_MAIN(TestBandRenderer)
#include "tst_bandrenderer.moc"
