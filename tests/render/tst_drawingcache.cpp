#include "render/drawingcache.h"
#include "render/fontmeasurer.h"
#include "render/sheetpainter.h"
#include "testpdf.h"

#include <QTest>
#include <QTranslator>
#include <QtConcurrent/QtConcurrentMap>
#include <atomic>

class TestDrawingCache : public QObject
{
    Q_OBJECT
private slots:
    void sharedByThePool();
    void layoutsKeptForTheOwnersThread();
    void captionsInTheLanguageOfTheirOwner();
};

// One cache for a job's worker threads: every font is the one made for its record, though the
// fonts outnumber what is kept (the list is cleared under the others), and every thread gets
// the one document opened for the bytes.
void TestDrawingCache::sharedByThePool()
{
    DrawingCache cache;
    const QByteArray pdf = makeTestPdf({{}, {144, 72, 90}});
    std::vector<int> heights(400);
    for (size_t i = 0; i < heights.size(); ++i)
        heights[i] = -int(10 + i % 150) * 20;
    std::atomic<int> wrong = 0;
    std::atomic<const PdfContent *> opened = nullptr;
    QtConcurrent::blockingMap(heights, [&](int height) {
        HeadFont record;
        record.height = height;
        const TwipFont f = cache.font(record);
        double scale = 1;
        const QFont expected = twipFontFor(record, &scale);
        if (!(f.key == record) || f.font != expected || f.scale != scale ||
            f.metrics.height() != QFontMetricsF(expected).height())
            ++wrong;
        const PdfPage page = cache.pdfPage(pdf, 2);
        const PdfContent *none = nullptr;
        if (page.rotation() != 90 || (!opened.compare_exchange_strong(none, page.content().get()) &&
                                      none != page.content().get()))
            ++wrong;
    });
    QCOMPARE(wrong.load(), 0);
    QCOMPARE(cache.pdfPage(pdf, 1).content().get(), opened.load());
}

// A text layout lays itself out as it is drawn: kept for the thread that owns the cache, where
// it is found again, never handed to another.
void TestDrawingCache::layoutsKeptForTheOwnersThread()
{
    DrawingCache cache;
    const QFont font = twipFontFor(HeadFont());
    const QStaticText *kept = cache.layout(font, QStringLiteral("No. 00001"));
    QVERIFY(kept);
    QCOMPARE(kept->text(), QStringLiteral("No. 00001"));
    QCOMPARE(cache.layout(font, QStringLiteral("No. 00001")), kept);
    std::vector<int> tasks(8);
    std::atomic<int> handedOut = 0;
    QtConcurrent::blockingMap(tasks, [&](int) {
        if (cache.layout(font, QStringLiteral("No. 00002")))
            ++handedOut;
    });
    QCOMPARE(handedOut.load(), 0);
}

// Captions are translated once for the life of their owner: a view made after the language
// changed shows the new one.
void TestDrawingCache::captionsInTheLanguageOfTheirOwner()
{
    DrawingCache before;
    QCOMPARE(before.captionText(0), QStringLiteral("Master Head"));
    const TwipSize english = before.captionSize(0);
    const TwipRect box{1440, -1440, 2880, -1800}, page{0, 0, 12240, -15840};
    QCOMPARE(CaptionRect(0, box, page).width(), english.cx);
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(SQ_BINARY_DIR "/app/translations/sequora_de.qm")));
    QCoreApplication::installTranslator(&german);
    DrawingCache after;
    QCOMPARE(after.captionText(0), QStringLiteral("Hauptzähler"));
    QVERIFY(after.captionSize(0).cx != english.cx);
    QCOMPARE(CaptionRect(0, box, page).width(), after.captionSize(0).cx); // measured afresh
    QCOMPARE(before.captionText(0), QStringLiteral("Master Head"));
    QCoreApplication::removeTranslator(&german);
}

QTEST_MAIN(TestDrawingCache)
#include "tst_drawingcache.moc"
