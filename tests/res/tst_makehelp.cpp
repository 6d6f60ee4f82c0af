// The user guide's maker: screenshots go in whole, and a guide with a picture missing is not made.
#include "tooloutput.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestMakeHelp : public QObject
{
    Q_OBJECT
private slots:
    void picturesGoInWhole();
    void unreadablePictureMakesNoGuide_data();
    void unreadablePictureMakesNoGuide();
    void theGuideHasEveryPicture();

private:
    // Writes the Markdown into a fresh folder and runs make_help on it.
    int make(const QByteArray &markdown, QByteArray *err);
    QString writePicture(const QString &name, QSize size);
    // pdfimages -list: one row a picture, "width height encoding x-ppi".
    QStringList pictures(const QString &pdf);

    QTemporaryDir m_dir;
    QString m_out;
};

int TestMakeHelp::make(const QByteArray &markdown, QByteArray *err)
{
    QFile md(m_dir.filePath("guide.md"));
    if (!md.open(QIODevice::WriteOnly | QIODevice::Truncate) || md.write(markdown) < 0)
        return -1;
    md.close();
    m_out = m_dir.filePath("guide.pdf");
    QFile::remove(m_out);
    int code = -1;
    toolOutput(MAKE_HELP_EXE, {md.fileName(), m_out}, &code, err);
    return code;
}

QString TestMakeHelp::writePicture(const QString &name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QDir(m_dir.path()).mkpath("images");
    const QString path = m_dir.filePath("images/" + name);
    image.save(path);
    return path;
}

QStringList TestMakeHelp::pictures(const QString &pdf)
{
    QStringList rows;
    const QList<QByteArray> lines = toolOutput("pdfimages", {"-list", pdf}).split('\n');
    for (qsizetype k = 2; k < lines.size(); ++k) {
        const QStringList f =
            QString::fromLatin1(lines[k]).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() >= 13)
            rows << QStringLiteral("%1 %2 %3 %4").arg(f[3], f[4], f[8], f[12]);
    }
    return rows;
}

void TestMakeHelp::picturesGoInWhole()
{
    QVERIFY(m_dir.isValid());
    writePicture("wide.png", {1600, 300});
    writePicture("small.png", {200, 100});
    QByteArray err;
    QCOMPARE(make("# Guide\n\nText before.\n\n![The whole window](images/wide.png)\n\n"
                  "More text.\n\n![A small dialog](images/small.png)\n",
                  &err),
             0);
    // Every pixel, without loss; the wide one shrunk to the text's width (more pixels to the
    // inch), the small one at its screen size, never enlarged.
    const QStringList rows = pictures(m_out);
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows[0].startsWith("1600 300 image "), qPrintable(rows[0]));
    QVERIFY2(rows[0].section(' ', 3).toInt() > 200, qPrintable(rows[0]));
    QCOMPARE(rows[1], QStringLiteral("200 100 image 96"));
    // Each picture with its caption under it.
    const QString text = QString::fromUtf8(toolOutput("pdftotext", {m_out, "-"}));
    QVERIFY(text.indexOf("The whole window") > text.indexOf("Text before."));
    QVERIFY(text.indexOf("A small dialog") > text.indexOf("More text."));
}

void TestMakeHelp::unreadablePictureMakesNoGuide_data()
{
    QTest::addColumn<QByteArray>("markdown");
    QTest::addColumn<QString>("named"); // what the message must name

    QTest::newRow("missing") << QByteArray("# Guide\n\n![Gone](images/gone.png)\n")
                             << "guide.md:3: the image " + m_dir.filePath("images/gone.png");
    QTest::newRow("not an image") << QByteArray("# Guide\n\nText.\n\n![Text](guide.md)\n")
                                  << "guide.md:5: the image " + m_dir.filePath("guide.md");
    QTest::newRow("inside a paragraph")
        << QByteArray("# Guide\n\n![Fine](images/ok.png)\n\nSee ![this](images/gone.png) here.\n")
        << "guide.md:5: the image " + m_dir.filePath("images/gone.png");
}

void TestMakeHelp::unreadablePictureMakesNoGuide()
{
    QFETCH(QByteArray, markdown);
    QFETCH(QString, named);
    writePicture("ok.png", {20, 10});
    QByteArray err;
    QCOMPARE(make(markdown, &err), 1);
    QVERIFY2(err.contains(named.toUtf8()), err.constData());
    QVERIFY(!QFile::exists(m_out));
}

void TestMakeHelp::theGuideHasEveryPicture()
{
    // The guide the build made, against its source: a picture line each, in the PDF.
    QFile source(SQ_SOURCE_DIR "/res/help/SQ2ProHelp.md");
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString markdown = QString::fromUtf8(source.readAll());
    const qsizetype lines = markdown.count(QRegularExpression(
        QStringLiteral(R"(^!\[[^\]]*\]\([^)]+\)\s*$)"), QRegularExpression::MultilineOption));
    QVERIFY(lines >= 6);
    QCOMPARE(pictures(SQ_BINARY_DIR "/app/SQ2ProHelp.pdf").size(), lines);
}

QTEST_MAIN(TestMakeHelp)
#include "tst_makehelp.moc"
