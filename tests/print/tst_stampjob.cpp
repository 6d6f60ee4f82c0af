#include "print/stampjob.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(StampAnchor)
Q_DECLARE_METATYPE(StampNumbering)

namespace {

// A word as pdftotext -bbox -cropbox finds it: points from the shown page's top-left corner.
struct Word
{
    QString text;
    QRectF box;
};

struct ShownPage
{
    QSizeF size;
    QList<Word> words;
};

QList<ShownPage> wordsOf(const QString &pdf)
{
    const QString html = QString::fromUtf8(
        toolOutput(QStringLiteral("pdftotext"),
                   {QStringLiteral("-bbox"), QStringLiteral("-cropbox"), pdf, QStringLiteral("-")}));
    QList<ShownPage> pages;
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch &m : tag.globalMatch(html)) {
        if (!m.captured(1).isEmpty()) {
            pages.append({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.isEmpty()) {
            const QPointF from(m.captured(3).toDouble(), m.captured(4).toDouble());
            const QPointF to(m.captured(5).toDouble(), m.captured(6).toDouble());
            pages.last().words.append({m.captured(7), QRectF(from, to)});
        }
    }
    return pages;
}

// The stamp's words on a page: those of the heads' preface.
QList<Word> stampsOn(const ShownPage &page)
{
    QList<Word> found;
    for (const Word &w : page.words)
        if (w.text.startsWith(QLatin1String("ACME")))
            found.append(w);
    return found;
}

bool hasWord(const ShownPage &page, const QString &text)
{
    return std::any_of(page.words.begin(), page.words.end(),
                       [&](const Word &w) { return w.text == text; });
}

QByteArray qpdfCheck(const QString &pdf, int *status)
{
    return toolOutput(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, status);
}

// Liberation Sans, 12 points, "ACME" and six digits, half an inch from the page's top-left corner.
Template bates()
{
    Template doc = newTemplate();
    Head &head = doc.heads[0];
    head.preface = QStringLiteral("ACME");
    head.spaceAfterPreface = false;
    head.digits = 6;
    head.pos = {720, -720};
    head.font.family = QStringLiteral("Liberation Sans");
    head.font.height = -12;
    head.font.weight = 400;
    return doc;
}

// Letter, A4, A3 landscape, pages turned 90, 180 and 270 degrees, a crop box away from the
// media box's corner.
const QList<TestPage> kMixed = {
    {612, 792},
    {595, 842},
    {1191, 842},
    {612, 792, 90},
    {595, 842, 180},
    {612, 792, 270},
    {612, 792, 0, {50, 60, 500, 700}},
    {842, 595, 90, {40, 30, 800, 560}},
};

} // namespace

class TestStampJob : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    bool m_keep = (m_dir.setAutoRemove(qEnvironmentVariableIsEmpty("SQ_KEEP")), true);

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QString folder(const QString &name)
    {
        QDir(m_dir.path()).mkpath(name);
        return m_dir.filePath(name);
    }
    StampOutcome stamp(StampRequest request)
    {
        if (request.doc.heads.isEmpty())
            request.doc = bates();
        return RunStampJob(request, nullptr);
    }

private slots:
    void placesEachNumberUprightOnEveryPage_data();
    void placesEachNumberUprightOnEveryPage();
};

void TestStampJob::placesEachNumberUprightOnEveryPage_data()
{
    QTest::addColumn<StampAnchor>("anchor");
    QTest::addColumn<QPointF>("along"); // how much of the page's extra width and height it follows
    QTest::newRow("top-left") << StampAnchor::TopLeft << QPointF(0, 0);
    QTest::newRow("bottom-right") << StampAnchor::BottomRight << QPointF(1, 1);
    QTest::newRow("top") << StampAnchor::Top << QPointF(0.5, 0);
    QTest::newRow("left") << StampAnchor::Left << QPointF(0, 0.5);
}

void TestStampJob::placesEachNumberUprightOnEveryPage()
{
    QFETCH(StampAnchor, anchor);
    QFETCH(QPointF, along);
    StampRequest request;
    request.files = {write(QStringLiteral("mixed.pdf"), makeTestPdf(kMixed))};
    request.folder = folder(QStringLiteral("placed-") + QTest::currentDataTag());
    request.anchor = anchor;
    // The head near its anchor on the template's Letter page, as a user would place it.
    request.doc = bates();
    request.doc.heads[0].pos = {std::int32_t(720 + along.x() * (12240 - 1440 - 2000)),
                                -std::int32_t(720 + along.y() * (15840 - 1440 - 400))};
    const StampOutcome outcome = stamp(request);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    QCOMPARE(outcome.written.size(), 1);
    int status = -1;
    const QByteArray check = qpdfCheck(outcome.written.first(), &status);
    QVERIFY2(status == 0, check.constData());

    const QList<ShownPage> pages = wordsOf(outcome.written.first());
    QCOMPARE(pages.size(), kMixed.size());
    // Where the number stands on a Letter page at the top-left: the template's own place.
    const QRectF reference = stampsOn(wordsOf(outcome.written.first()).first()).value(0).box;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const ShownPage &page = pages[i];
        const QList<Word> stamps = stampsOn(page);
        QCOMPARE(stamps.size(), 1);
        QCOMPARE(stamps[0].text, QStringLiteral("ACME%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        QVERIFY2(hasWord(page, QString::number(i + 1)), "the page's own text is kept");
        const QRectF box = stamps[0].box;
        QVERIFY2(box.width() > 2 * box.height(), "upright as the page is seen");
        // The page as shown: its crop box, turned.
        const TestPage &input = kMixed[i];
        QSizeF shown = input.crop.isEmpty() ? QSizeF(input.width, input.height)
                                            : QSizeF(input.crop[2] - input.crop[0],
                                                     input.crop[3] - input.crop[1]);
        if (input.rotate % 180 != 0)
            shown.transpose();
        const QPointF expected =
            reference.topLeft() +
            QPointF(along.x() * (shown.width() - 612), along.y() * (shown.height() - 792));
        QVERIFY2(std::abs(box.left() - expected.x()) < 1 && std::abs(box.top() - expected.y()) < 1,
                 qPrintable(QStringLiteral("page %1 at %2,%3, expected %4,%5")
                                .arg(i + 1)
                                .arg(box.left())
                                .arg(box.top())
                                .arg(expected.x())
                                .arg(expected.y())));
    }
}

QTEST_MAIN(TestStampJob)
#include "tst_stampjob.moc"
