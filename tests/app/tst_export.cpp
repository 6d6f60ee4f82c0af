#include "format/sqtcodec.h"
#include "model/ticketlayout.h"
#include "register/registerlocation.h"
#include "testenv.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

Q_DECLARE_METATYPE(Orientation)
Q_DECLARE_METATYPE(OutputSettings)

namespace {

// A head where New Head puts it, with its own seed.
void addHead(Template &doc, std::int32_t seed)
{
    Head head = doc.newHead();
    head.seed = seed;
    doc.heads.append(head);
}

// A one-page Letter PDF as the template's background.
void setTestBackground(Template &doc, const QString &name)
{
    doc.pdf = makeTestPdf({{612, 792}});
    doc.pdfFileName = name;
    doc.pdfPage = 1;
}

// The export without a display and without a number register: these tests print one template
// again and again to look at the output. Those about the record name the register (registered()).
QProcessEnvironment jobEnvironment()
{
    QProcessEnvironment env = noDisplay();
    env.insert(QStringLiteral("SEQUORA_REGISTER"), QStringLiteral("none"));
    return env;
}

// --register naming the default register: the user's own file.
QStringList registered()
{
    return {QStringLiteral("--register"), RegisterLocation::defaultLocation().target};
}

} // namespace

// The command-line export, checked with poppler-utils as a user would look at the file.
class TestExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void pagesAndTextOfEverySheet();
    void anyScript_data();
    void anyScript();
    void paperAndOrientation_data();
    void paperAndOrientation();
    void headOneInchIn();
    void rotatedHead();
    void backgroundStoredOnce();
    void failuresLeaveNothing_data();
    void failuresLeaveNothing();
    void streamOutputs_data();
    void streamOutputs();
    void interruptLeavesNothing_data();
    void interruptLeavesNothing();
    void duplicatesRefused();
    void partOfAJob_data();
    void partOfAJob();
    void numbersOnly_data();
    void numbersOnly();
    void cutMarks_data();
    void cutMarks();
    void printReady_data();
    void printReady();
    void historyAndContinue();
    void splitIntoParts();
    void cutAndStackRunsInHistoryAndTitles();
    void startAndCount();
    void repeatedBackground_data();
    void repeatedBackground();
    void ticketArtworkAtOwnSize_data();
    void ticketArtworkAtOwnSize();
    void titleAndCreator_data();
    void titleAndCreator();
    void quietWithoutRuntimeFolder_data();
    void quietWithoutRuntimeFolder();
    void emptyTemplateRefused_data();
    void emptyTemplateRefused();
    void writeFailuresAreNamed_data();
    void writeFailuresAreNamed();
    void existingOutputKeepsItsMode_data();
    void existingOutputKeepsItsMode();
    void symbolFailureReplacesNothing_data();
    void symbolFailureReplacesNothing();
    void imagePathSaidOnlyWhenItLoses_data();
    void imagePathSaidOnlyWhenItLoses();
    void outOfMemoryIsSaid_data();
    void outOfMemoryIsSaid();
    void partsThatCannotAllBePutInPlace();
    void linkIsWrittenThrough();
    void dataRowsAndFields_data();
    void dataRowsAndFields();
    void dataRefusedBeforeOutput_data();
    void dataRefusedBeforeOutput();
    void listingRefusesAMissingColumn();
    void bracesOfAnOldTemplate();

private:
    QString save(const Template &doc, const QString &name);
    int exportPdf(const QString &sqt, const QString &pdf, QByteArray *err = nullptr,
                  const QStringList &extra = {});
    QByteArray pageText(const QString &pdf, int page);
    // The template's jobs as --issued lists them: job, time, workstation, user, destination,
    // numbers, sheets, state; no header.
    QList<QStringList> issued(const QString &sqt);
    QTemporaryDir m_dir;
};

// The first page of a Letter PDF at 72 dpi, a byte of grey a pixel (612 a row); empty when it is
// no such page.
QByteArray letterPageInGray(const QString &pdf)
{
    const QByteArray gray =
        toolOutput("pdftoppm", {"-f", "1", "-l", "1", "-r", "72", "-gray", pdf});
    const QByteArray header = "P5\n612 792\n255\n";
    return gray.startsWith(header) ? gray.mid(header.size()) : QByteArray();
}

QString TestExport::save(const Template &doc, const QString &name)
{
    const QString path = m_dir.filePath(name);
    QString error;
    if (!SqtCodec::writeFile(path, doc, &error))
        return QString();
    return path;
}

int TestExport::exportPdf(const QString &sqt, const QString &pdf, QByteArray *err,
                          const QStringList &extra)
{
    int code = -1;
    toolOutput(QStringLiteral(SEQUORA_EXE), QStringList{"--export-pdf", pdf, sqt} + extra, &code,
               err, jobEnvironment());
    return code;
}

QList<QStringList> TestExport::issued(const QString &sqt)
{
    int code = -1;
    QByteArray err;
    const QByteArray out =
        toolOutput(QStringLiteral(SEQUORA_EXE), QStringList{"--issued", sqt} + registered(), &code,
                   &err, jobEnvironment());
    if (code != 0)
        qWarning() << "--issued:" << err;
    QList<QStringList> jobs;
    for (const QByteArray &line : out.split('\n').mid(1))
        if (!line.isEmpty())
            jobs << QString::fromUtf8(line).split('\t');
    return jobs;
}

void TestExport::anyScript_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("preface");
    QTest::addColumn<bool>("fallback"); // a character the face lacks comes from another face
    QTest::newRow("Cyrillic in a face that has it")
        << "Liberation Sans" << QStringLiteral("Счёт №") << false;
    QTest::newRow("Georgian beyond the face")
        << "Liberation Sans" << QStringLiteral("ნომერი") << true;
    // A Western character the face lacks: the job leaves the writer of one face a head.
    QTest::newRow("Western beyond the face")
        << "DejaVu Math TeX Gyre" << QStringLiteral("No. ½") << true;
}

// A preface in any script goes through the file, --list (UTF-8) and the PDF's text whole, and a
// character the head's face lacks is drawn from a face that has it, never as an empty glyph;
// the job stays in our own writer and says nothing on stderr.
void TestExport::anyScript()
{
    QFETCH(QString, family);
    QFETCH(QString, preface);
    QFETCH(bool, fallback);
    Template doc = newTemplate();
    doc.totalPages = 2;
    doc.heads[0].preface = preface;
    doc.heads[0].font.family = family;
    const QString sqt = save(doc, "invoice.sqt");
    int code = -1;
    const QByteArray listing =
        toolOutput(QStringLiteral(SEQUORA_EXE), {"--list", sqt}, &code, nullptr, jobEnvironment());
    QCOMPARE(code, 0);
    const QString label = preface + QStringLiteral(" 00002");
    QVERIFY2(listing.contains(label.toUtf8()), listing.constData());
    const QString pdf = m_dir.filePath("invoice.pdf");
    QByteArray err;
    QCOMPARE(exportPdf(sqt, pdf, &err), 0);
    QCOMPARE(err, QByteArray()); // a job done as asked says nothing (cron mails any output)
    QCOMPARE(QString::fromUtf8(pageText(pdf, 2)), label);
    // Written by our own writer: Qt's names itself the producer.
    const QByteArray info = toolOutput("pdfinfo", {pdf});
    QVERIFY2(!info.contains("Producer:"), info.constData());
    QByteArray warnings;
    toolOutput("pdftoppm", {"-f", "1", "-l", "1", "-r", "30", pdf}, nullptr, &warnings);
    QCOMPARE(warnings, QByteArray());
    // pdffonts: two heading lines, then a font a line, each embedded.
    const QList<QByteArray> fonts = toolOutput("pdffonts", {pdf}).trimmed().split('\n').mid(2);
    QVERIFY2(fonts.size() >= (fallback ? 2 : 1), toolOutput("pdffonts", {pdf}).constData());
    if (!fallback)
        QVERIFY2(fonts.first().contains("LiberationSans"), fonts.first().constData());
    for (const QByteArray &font : fonts)
        QVERIFY2(font.simplified().split(' ').contains("yes"), font.constData());
}

// Cut-and-stack piles laid out for 125 pages, Total Pages then raised to 200: number 126 would be
// printed on sheets 1 and 126. Export and print refuse the job with the number and both sheets,
// leave no file, and go on with --allow-duplicates.
void TestExport::duplicatesRefused()
{
    Template doc = newTemplate();
    for (int k = 1; k < 8; ++k)
        addHead(doc, k * 125);
    doc.totalPages = 200;
    const QString sqt = save(doc, "piles.sqt");
    const QString pdf = m_dir.filePath("piles.pdf");
    QByteArray err;
    QCOMPARE(exportPdf(sqt, pdf, &err), 1);
    QVERIFY2(err.contains("Number 126") && err.contains("sheet 1 ") && err.contains("sheet 126") &&
                 err.contains("--allow-duplicates"),
             err.constData());
    QVERIFY(!QFileInfo::exists(pdf));
    int code = -1;
    toolOutput(QStringLiteral(SEQUORA_EXE), {"--print", sqt}, &code, &err, jobEnvironment());
    QCOMPARE(code, 1);
    QVERIFY2(err.contains("Number 126"), err.constData());

    QCOMPARE(exportPdf(sqt, pdf, &err, {"--allow-duplicates"}), 0);
    QVERIFY(toolOutput("pdfinfo", {pdf}).contains("Pages:           200"));
}

QByteArray TestExport::pageText(const QString &pdf, int page)
{
    const QString n = QString::number(page);
    return toolOutput("pdftotext", {"-f", n, "-l", n, pdf, "-"}).trimmed();
}

void TestExport::pagesAndTextOfEverySheet()
{
    // Copies 2, Skip 1, three numbers descending, a second head with seed 1000 and a caption
    // that must never reach paper.
    Template doc = newTemplate();
    doc.totalPages = 3;
    doc.copies = 2;
    doc.skip = 1;
    doc.order = NumberOrder::Descending;
    addHead(doc, 1000);
    doc.heads[1].pos = {1440, -7200};
    const QString sqt = save(doc, "job.sqt");
    const QString pdf = m_dir.filePath("job.pdf");
    QByteArray err;
    QCOMPARE(exportPdf(sqt, pdf, &err), 0);
    QCOMPARE(err, QByteArray());

    const QByteArray info = toolOutput("pdfinfo", {pdf});
    QVERIFY(info.contains("Pages:           9"));
    const QStringList expected{"No. 00003\n\nNo. 01003", "No. 00003\n\nNo. 01003", "",
                               "No. 00002\n\nNo. 01002", "No. 00002\n\nNo. 01002", "",
                               "No. 00001\n\nNo. 01001", "No. 00001\n\nNo. 01001", ""};
    for (int i = 0; i < 9; ++i)
        QCOMPARE(QString::fromUtf8(pageText(pdf, i + 1)), expected[i]);
    // Blank sheets are blank to the pixel.
    const QByteArray gray =
        toolOutput("pdftoppm", {"-f", "3", "-l", "3", "-r", "10", "-gray", pdf});
    const QByteArray pixels = gray.mid(gray.indexOf("255\n") + 4);
    QVERIFY(!pixels.isEmpty());
    QCOMPARE(pixels.count(char(255)), pixels.size());
}

void TestExport::paperAndOrientation_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<QString>("size");
    QTest::newRow("letter portrait")
        << 1 << 12240 << 15840 << Orientation::Portrait << "612 x 792 pts";
    // The template's own page, to its twip: A4 is 11906 × 16838 twips.
    QTest::newRow("A4 landscape") << 9 << 11906 << 16838 << Orientation::Landscape
                                  << "841.9 x 595.3 pts";
    QTest::newRow("custom 4 x 2 in")
        << 0 << 5760 << 2880 << Orientation::Portrait << "288 x 144 pts";
}

void TestExport::paperAndOrientation()
{
    QFETCH(int, code);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(Orientation, orientation);
    QFETCH(QString, size);
    Template doc = newTemplate();
    doc.paperCode = std::uint16_t(code);
    doc.paper.cx = width;
    doc.paper.cy = height;
    doc.orientation = orientation;
    doc.totalPages = 2;
    const QString pdf = m_dir.filePath("paper.pdf");
    QCOMPARE(exportPdf(save(doc, "paper.sqt"), pdf), 0);
    const QByteArray info = toolOutput("pdfinfo", {"-f", "1", "-l", "2", pdf});
    QVERIFY2(info.contains("Page    1 size:  " + size.toUtf8()), info.constData());
    QVERIFY(info.contains("Page    2 size:  " + size.toUtf8()));
}

void TestExport::headOneInchIn()
{
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.heads[0].pos = {1440, -1440};
    const QString pdf = m_dir.filePath("inch.pdf");
    QCOMPARE(exportPdf(save(doc, "inch.sqt"), pdf), 0);
    const QString html = QString::fromUtf8(toolOutput("pdftotext", {"-bbox", pdf, "-"}));
    const auto m =
        QRegularExpression("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>No\\.<").match(html);
    QVERIFY2(m.hasMatch(), qPrintable(html));
    QVERIFY(qAbs(m.captured(1).toDouble() - 72) < 1.5);
    QVERIFY(qAbs(m.captured(2).toDouble() - 72) < 4);
    QVERIFY(!html.contains("Master"));
}

void TestExport::rotatedHead()
{
    // Turned 90 degrees counter-clockwise: the number reads upwards from its position.
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.heads[0].pos = {2880, -7200};
    doc.heads[0].rotation = 90;
    const QString pdf = m_dir.filePath("turned.pdf");
    QCOMPARE(exportPdf(save(doc, "turned.sqt"), pdf), 0);
    const QByteArray gray = toolOutput("pdftoppm", {"-r", "72", "-gray", pdf});
    const QByteArray header = "P5\n612 792\n255\n";
    QVERIFY(gray.startsWith(header));
    const QByteArray px = gray.mid(header.size());
    QRect ink;
    for (int y = 0; y < 792; ++y)
        for (int x = 0; x < 612; ++x)
            if (quint8(px[y * 612 + x]) < 128)
                ink |= QRect(x, y, 1, 1);
    // Above the position (y 360 pt) and right of it (x 144 pt); taller than wide.
    QVERIFY2(ink.left() >= 143 && ink.right() <= 144 + 25, qPrintable(QString::number(ink.left())));
    QVERIFY(ink.bottom() <= 361 && ink.top() >= 360 - 95);
    QVERIFY(ink.height() > 3 * ink.width());
}

void TestExport::backgroundStoredOnce()
{
    Template doc = newTemplate();
    doc.totalPages = 20;
    setTestBackground(doc, QStringLiteral("form.pdf"));
    const QString pdf = m_dir.filePath("form.pdf");
    QCOMPARE(exportPdf(save(doc, "form.sqt"), pdf, nullptr, {"--dpi", "100"}), 0);
    const QList<QByteArray> lines = toolOutput("pdfimages", {"-list", pdf}).split('\n');
    // A header of two lines, then one row per use: 20 uses of one object.
    QSet<QByteArray> objects;
    int uses = 0;
    for (const QByteArray &line : lines.mid(2)) {
        const QList<QByteArray> cols = line.simplified().split(' ');
        if (cols.size() < 12)
            continue;
        ++uses;
        objects.insert(cols[10]);
        QCOMPARE(cols[3], QByteArray("850")); // 8.5 in at 100 dpi
        QVERIFY(cols[8] != "jpeg");           // stored losslessly
    }
    QCOMPARE(uses, 20);
    QCOMPARE(objects.size(), 1);
    QCOMPARE(QDir(QDir::tempPath()).entryList({"SQ2*"}, QDir::Files), QStringList());
}

void TestExport::failuresLeaveNothing_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("damaged template") << "damaged";
    QTest::newRow("output cannot be written") << "unwritable";
    QTest::newRow("no sheets") << "nosheets";
    QTest::newRow("missing template") << "missing";
    QTest::newRow("disk full") << "full";
    QTest::newRow("disk full while writing") << "full midway";
}

void TestExport::failuresLeaveNothing()
{
    QFETCH(QString, failure);
    Template doc = newTemplate();
    if (failure == "nosheets")
        doc.copies = 0;
    if (failure == "full midway")
        doc.totalPages = 100000;
    QString sqt = save(doc, "fail.sqt");
    QString out = m_dir.filePath("fail.pdf");
    if (failure == "damaged") {
        QFile f(sqt);
        f.resize(50);
    } else if (failure == "unwritable") {
        out = m_dir.filePath("no/such/folder/out.pdf");
    } else if (failure == "missing") {
        sqt = m_dir.filePath("nowhere.sqt");
    }
    // The export inherits a file size limit that stands in for a full disk; one sheet fits in
    // the write buffer, so only the last flush can fail, a long job fails while it is written.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    if (failure.startsWith("full")) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    QByteArray err;
    const int code = exportPdf(sqt, out, &err);
    setrlimit(RLIMIT_FSIZE, &old);
    QCOMPARE(code, 1);
    QVERIFY(!err.trimmed().isEmpty());
    QVERIFY(!QFile::exists(out));
    QCOMPARE(QDir(m_dir.path()).entryList({"fail.pdf*"}, QDir::Files), QStringList());
    if (failure == "damaged")
        QCOMPARE(err.trimmed(), QByteArray("Unexpected file format."));
    if (failure == "missing")
        QVERIFY2(err.contains(QFile::encodeName(sqt)), err.constData());
    if (failure.startsWith("full"))
        QVERIFY2(err.contains(QFile::encodeName(out) + ": File too large"), err.constData());
}

// Standard output and a FIFO are written straight into, so the job can be piped on.
void TestExport::streamOutputs_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("standard output") << false;
    QTest::newRow("FIFO") << true;
}

void TestExport::streamOutputs()
{
    QFETCH(bool, fifo);
    Template doc = newTemplate();
    doc.totalPages = 3;
    const QString sqt = save(doc, "stream.sqt");
    QByteArray pdf;
    int code = -1;
    if (fifo) {
        const QString path = m_dir.filePath("stream.fifo");
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QProcess reader;
        reader.start("cat", {path});
        QVERIFY(reader.waitForStarted());
        code = exportPdf(sqt, path);
        QVERIFY(reader.waitForFinished());
        pdf = reader.readAllStandardOutput();
        QVERIFY(QFileInfo(path).isSymLink() || !QFileInfo(path).isFile()); // still the FIFO
    } else {
        pdf = toolOutput(QStringLiteral(SEQUORA_EXE), {"--export-pdf", "-", sqt}, &code, nullptr,
                         jobEnvironment());
    }
    QCOMPARE(code, 0);
    QVERIFY(pdf.startsWith("%PDF"));
    const QString copy = m_dir.filePath("stream-copy.pdf");
    QFile f(copy);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    QCOMPARE(pageText(copy, 3), QByteArray("No. 00003"));
}

// Interrupted, the export ends by its signal and leaves neither output nor cache file: in the
// image path's band loop, inside a band that never ends (Poppler never asks whether to stop
// there), and in the vector path however large the job (about 2 x 10^14 sheets, which must start
// writing at once rather than plan its page tree first).
void TestExport::interruptLeavesNothing_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("vector");
    QTest::addColumn<QByteArray>("background");
    const QByteArray plain = makeTestPdf({{612, 792}});
    const QByteArray endless = makeEndlessTilingPdf();
    QTest::newRow("SIGINT, image") << int(SIGINT) << false << plain;
    QTest::newRow("SIGTERM, image") << int(SIGTERM) << false << plain;
    QTest::newRow("SIGINT, image, endless band") << int(SIGINT) << false << endless;
    QTest::newRow("SIGTERM, image, endless band") << int(SIGTERM) << false << endless;
    QTest::newRow("SIGINT, vector, 2 x 10^14 sheets") << int(SIGINT) << true << plain;
    QTest::newRow("SIGTERM, vector, 2 x 10^14 sheets") << int(SIGTERM) << true << plain;
}

void TestExport::interruptLeavesNothing()
{
    QFETCH(int, signal);
    QFETCH(bool, vector);
    QFETCH(QByteArray, background);
    Template doc = newTemplate();
    doc.totalPages = vector ? 9999999 : 1000000;
    if (vector)
        doc.copies = doc.skip = 9999998;
    setTestBackground(doc, QStringLiteral("bg.pdf"));
    doc.pdf = background;
    const QString sqt = save(doc, "long.sqt");
    const QString out = m_dir.filePath("long.pdf");
    const QDir tmp(QDir::tempPath());
    QProcess p;
    p.setProcessEnvironment(jobEnvironment());
    p.start(QStringLiteral(SEQUORA_EXE),
            QStringList{"--export-pdf", out, sqt} +
                (vector ? QStringList() : QStringList{"--dpi", "300"}));
    QVERIFY(p.waitForStarted());
    // Until the job is under way: its background cache is mapped, or its sheets are being written.
    auto underWay = [&] {
        if (vector) {
            // The output has no name before it is complete: the bytes written tell.
            QFile io(QStringLiteral("/proc/%1/io").arg(p.processId()));
            if (!io.open(QIODevice::ReadOnly))
                return false;
            const auto m =
                QRegularExpression("wchar: (\\d+)").match(QString::fromLatin1(io.readAll()));
            return m.hasMatch() && m.captured(1).toLongLong() > 1000000;
        }
        QFile maps(QStringLiteral("/proc/%1/maps").arg(p.processId()));
        return maps.open(QIODevice::ReadOnly) &&
               maps.readAll().contains(QFile::encodeName(QDir::tempPath() + '/'));
    };
    QTRY_VERIFY_WITH_TIMEOUT(underWay(), 20000);
    ::kill(pid_t(p.processId()), signal);
    QVERIFY(p.waitForFinished(5000));
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    QVERIFY(!QFile::exists(out));
    QCOMPARE(QDir(m_dir.path()).entryList({"long.pdf*", "long-*"}, QDir::Files), QStringList());
    QCOMPARE(tmp.entryList({"SQ2*"}, QDir::Files), QStringList());
}

void TestExport::partOfAJob_data()
{
    QTest::addColumn<QStringList>("part");
    QTest::addColumn<QList<int>>("sheets"); // empty: refused
    QTest::addColumn<QString>("message");
    QTest::newRow("sheets") << QStringList{"--sheets", "37-40,88"} << QList<int>{37, 38, 39, 40, 88}
                            << "";
    // Eight piles of 125: 530 to 545 are the fifth pile's, on sheets 30 to 45.
    QList<int> fifth;
    for (int sheet = 30; sheet <= 45; ++sheet)
        fifth << sheet;
    QTest::newRow("numbers of one pile") << QStringList{"--numbers", "530-545"} << fifth << "";
    // 120 to 130 end the first pile and begin the second: in sheet order.
    QTest::newRow("numbers across two piles")
        << QStringList{"--numbers", "128-130,120-125"}
        << QList<int>{3, 4, 5, 120, 121, 122, 123, 124, 125} << "";
    QTest::newRow("a sheet past the job") << QStringList{"--sheets", "120-130"} << QList<int>{}
                                          << "--sheets: The job has sheets 1 to 125";
    QTest::newRow("numbers the job never prints")
        << QStringList{"--numbers", "5000"} << QList<int>{} << "No sheet of the job carries";
    QTest::newRow("not a list") << QStringList{"--numbers", "five"} << QList<int>{}
                                << "--numbers: \"five\" is neither";
}

// A reprint after a jam: --sheets and --numbers give those sheets, in sheet order, to the export
// and to --list alike; a part that is no part of the job is refused and writes nothing.
void TestExport::partOfAJob()
{
    QFETCH(QStringList, part);
    QFETCH(QList<int>, sheets);
    QFETCH(QString, message);
    Template doc = newTemplate();
    for (int k = 1; k < 8; ++k)
        addHead(doc, k * 125);
    doc.totalPages = 125;
    const QString sqt = save(doc, "piles.sqt");
    const QString pdf = m_dir.filePath("part.pdf");
    QFile::remove(pdf);
    QByteArray err;
    int code = -1;
    const QByteArray listing =
        toolOutput(QStringLiteral(SEQUORA_EXE), QStringList{"--list", sqt} + part, &code, &err,
                   jobEnvironment());
    if (sheets.isEmpty()) {
        QCOMPARE(code, 1);
        QVERIFY2(err.contains(message.toUtf8()), err.constData());
        QCOMPARE(exportPdf(sqt, pdf, &err, part), 1);
        QVERIFY2(err.contains(message.toUtf8()), err.constData());
        QVERIFY(!QFileInfo::exists(pdf));
        return;
    }
    QCOMPARE(code, 0);
    const QList<QByteArray> lines = listing.trimmed().split('\n').mid(1);
    QCOMPARE(lines.size(), sheets.size());
    QCOMPARE(exportPdf(sqt, pdf, &err, part), 0);
    QVERIFY(toolOutput("pdfinfo", {pdf})
                .contains(QByteArray("Pages:           ") + QByteArray::number(sheets.size())));
    for (int k = 0; k < sheets.size(); ++k) {
        const QList<QByteArray> cols = lines[k].split('\t');
        QCOMPARE(cols[0].toInt(), sheets[k]);
        // The page shows the numbers the listing gives for its sheet: the master head's first.
        QVERIFY2(pageText(pdf, k + 1).contains(cols[2]), cols[2].constData());
    }
}

void TestExport::numbersOnly_data()
{
    QTest::addColumn<bool>("stored"); // kept with the template, or asked for on the command line
    QTest::newRow("--no-background") << false;
    QTest::newRow("kept with the template") << true;
}

// For stock printed elsewhere: the same text on every page, no background.
void TestExport::numbersOnly()
{
    QFETCH(bool, stored);
    Template doc = newTemplate();
    doc.totalPages = 3;
    setTestBackground(doc, QStringLiteral("form.pdf"));
    const QString whole = m_dir.filePath("whole.pdf"), numbers = m_dir.filePath("numbers.pdf");
    QCOMPARE(exportPdf(save(doc, "form.sqt"), whole, nullptr, {"--dpi", "100"}), 0);
    doc.printBackground = !stored;
    QCOMPARE(exportPdf(save(doc, "form.sqt"), numbers, nullptr,
                       stored ? QStringList{"--dpi", "100"}
                              : QStringList{"--dpi", "100", "--no-background"}),
             0);
    const auto images = [](const QString &pdf) {
        return toolOutput("pdfimages", {"-list", pdf}).trimmed().split('\n').size() - 2;
    };
    QCOMPARE(images(whole), 3);
    QCOMPARE(images(numbers), 0);
    for (int page = 1; page <= 3; ++page)
        QCOMPARE(pageText(numbers, page), pageText(whole, page));
    // And as vectors: no form of the background on any page.
    QCOMPARE(exportPdf(save(doc, "form.sqt"), numbers, nullptr,
                       stored ? QStringList{} : QStringList{"--no-background"}),
             0);
    QVERIFY(!toolOutput("qpdf", {"--qdf", "--object-streams=disable", numbers, "-"})
                 .contains("/Subtype /Form"));
}

void TestExport::printReady_data()
{
    QTest::addColumn<OutputSettings>("stored"); // in the template
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    // In the file (qpdf --show-object; "!" first: not in it), or on stderr.
    QTest::addColumn<QStringList>("expected");
    const QString fogra = QStringLiteral(SQ_BINARY_DIR "/color/profiles/fogra39.icc");
    QTest::newRow("--pdfx --bleed 3 --marks")
        << OutputSettings{} << QStringList{"--pdfx", "--bleed", "3", "--marks"} << 0
        << QStringList{"/OutputConditionIdentifier (FOGRA39)", "/TrimBox [ 0 0 612 792 ]",
                       "/BleedBox [ -8.5 -8.5 620.5 800.5 ]"};
    QTest::newRow("kept in the template") << OutputSettings{true, 170, false} << QStringList{} << 0
                                          << QStringList{"/OutputConditionIdentifier (FOGRA39)",
                                                         "/BleedBox [ -8.5 -8.5 620.5 800.5 ]"};
    QTest::newRow("a bleed of the command line over the template's")
        << OutputSettings{true, 170, false} << QStringList{"--bleed", "0"} << 0
        << QStringList{"/TrimBox [ 0 0 612 792 ]", "!/BleedBox"};
    QTest::newRow("a press's own profile")
        << OutputSettings{} << QStringList{"--pdfx", "--output-profile", fogra} << 0
        << QStringList{"/OutputConditionIdentifier (Custom)",
                       "/Info (Coated FOGRA39 \\(Sequora\\))"};
    QTest::newRow("an RGB profile as the output profile")
        << OutputSettings{}
        << QStringList{"--pdfx", "--output-profile", "/usr/share/color/icc/sRGB.icc"} << 1
        << QStringList{"sRGB.icc is not a CMYK output profile"};
    QTest::newRow("no profile there")
        << OutputSettings{} << QStringList{"--pdfx", "--output-profile", "/nonexistent/press.icc"}
        << 1 << QStringList{"/nonexistent/press.icc"};
    QTest::newRow("--pdfx with --dpi") << OutputSettings{} << QStringList{"--pdfx", "--dpi", "150"}
                                       << 2 << QStringList{"--pdfx and --dpi"};
    QTest::newRow("a bleed in no millimetres")
        << OutputSettings{} << QStringList{"--bleed", "3mm"} << 2 << QStringList{"--bleed takes"};
}

// The command line's print-ready output, over the template's own: PDF/X-4 with its output
// intent and boxes; a profile that is no CMYK press's is refused before anything is written.
void TestExport::printReady()
{
    QFETCH(OutputSettings, stored);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QStringList, expected);
    Template doc = newTemplate();
    doc.totalPages = 2;
    doc.output = stored;
    const QString sqt = save(doc, "ready.sqt"), pdf = m_dir.filePath("ready.pdf");
    QFile::remove(pdf);
    QByteArray err;
    QCOMPARE(exportPdf(sqt, pdf, &err, options), status);
    if (status != 0) {
        QVERIFY(!QFile::exists(pdf));
        for (const QString &e : expected)
            QVERIFY2(QString::fromUtf8(err).contains(e), err.constData());
        return;
    }
    QVERIFY2(err.isEmpty(), err.constData());
    const QByteArray qdf = toolOutput("qpdf", {"--qdf", "--object-streams=disable", pdf, "-"});
    QVERIFY(qdf.startsWith("%PDF-1.6"));
    int code = -1;
    toolOutput("qpdf", {"--check", pdf}, &code);
    QCOMPARE(code, 0);
    QString shown;
    for (int object = 1; object < 40; ++object)
        shown += QString::fromLatin1(
            toolOutput("qpdf", {"--show-object=" + QString::number(object), pdf}));
    for (const QString &e : expected)
        QVERIFY2(e.startsWith('!') ? !shown.contains(e.mid(1)) : shown.contains(e), qPrintable(e));
}

void TestExport::cutMarks_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("as vectors") << QStringList{};
    QTest::newRow("as an image") << QStringList{"--dpi", "144"};
}

// Cut marks of a kept ticket layout at the page's edges, on every printed sheet in both backends,
// never on a blank one.
void TestExport::cutMarks()
{
    QFETCH(QStringList, options);
    Template doc = newTemplate();
    Head &master = doc.heads[0];
    master.pos = {2000, -2000};
    master.box = {2000, -2000, 3440, -2720};
    TicketLayout layout{2, 2, 4000, 3000, 4, true, true};
    ApplyTickets(doc, layout, PlanTickets(doc, layout));
    doc.skip = 1; // sheet 2 blank
    const QString pdf = m_dir.filePath("marks.pdf");
    QCOMPARE(exportPdf(save(doc, "marks.sqt"), pdf, nullptr, options), 0);
    // The darkest pixel of a 3-point square about a point of the page (in twips from its top-left),
    // at 288 dpi.
    const auto darkest = [&pdf](int page, double xTwips, double yTwips) {
        const int x = int(xTwips / 20 * 4) - 6, y = int(yTwips / 20 * 4) - 6;
        const QByteArray gray =
            toolOutput("pdftoppm", {"-f", QString::number(page), "-l", QString::number(page), "-r",
                                    "288", "-gray", "-x", QString::number(x), "-y",
                                    QString::number(y), "-W", "12", "-H", "12", pdf});
        const QByteArray px = gray.mid(gray.indexOf("255\n") + 4);
        int least = 255;
        for (char c : px)
            least = std::min(least, int(quint8(c)));
        return least;
    };
    QVERIFY(darkest(1, 4000, 90) < 128);    // the line between the columns, at the top edge
    QVERIFY(darkest(1, 90, 3000) < 128);    // the line between the rows, at the left edge
    QVERIFY(darkest(1, 12150, 6000) < 128); // the grid's bottom line, at the right edge
    QCOMPARE(darkest(1, 4000, 2000), 255);  // not across the tickets
    QCOMPARE(darkest(2, 4000, 90), 255);    // the blank sheet
}

// Every export goes into the number register; numbers printed before refuse a job unless it is a
// reprint; --continue starts after the highest number issued, also after a part or a reprint.
void TestExport::historyAndContinue()
{
    Template doc = newTemplate();
    doc.totalPages = 10;
    doc.heads.append(doc.newHead());
    doc.heads[1].seed = 10; // numbers 1 to 20 in all
    const QString sqt = save(doc, "book.sqt");
    const QString pdf = m_dir.filePath("book.pdf");
    QByteArray err;
    // A series that has issued nothing continues from the template's own numbers.
    QCOMPARE(exportPdf(sqt, pdf, &err, QStringList{"--continue"} + registered()), 0);
    QCOMPARE(pageText(pdf, 1), QByteArray("No. 00001\nNo. 00011"));
    // A reprint after a jam without saying so: refused, the earlier job and the numbers named.
    QVERIFY(QFile::remove(pdf));
    QCOMPARE(exportPdf(sqt, pdf, &err, QStringList{"--sheets", "2-4"} + registered()), 1);
    QVERIFY2(err.contains("2-4, 12-14") &&
                 err.contains(QFileInfo(pdf).absoluteFilePath().toUtf8()) &&
                 err.contains("--reprint") && err.contains("(at 21)"),
             err.constData());
    QVERIFY(!QFileInfo::exists(pdf));
    QCOMPARE(exportPdf(sqt, pdf, &err, QStringList{"--sheets", "2-4", "--reprint"} + registered()),
             0);
    QList<QStringList> jobs = issued(sqt);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[0][4], QFileInfo(pdf).absoluteFilePath());
    QCOMPARE(jobs[0][5], QStringLiteral("1-20"));
    QCOMPARE(jobs[0][7], QStringLiteral("issued"));
    QCOMPARE(jobs[1][5], QStringLiteral("2-4, 12-14"));
    QCOMPARE(jobs[1][6], QStringLiteral("2-4"));
    QCOMPARE(jobs[1][7], QStringLiteral("reprint"));

    QCOMPARE(exportPdf(sqt, pdf, &err, QStringList{"--continue"} + registered()), 0);
    QCOMPARE(pageText(pdf, 1), QByteArray("No. 00021\nNo. 00031"));
    // A run continued in parts: the part goes furthest, and the next part follows it.
    QCOMPARE(exportPdf(sqt, pdf, &err, QStringList{"--continue", "--sheets", "1-4"} + registered()),
             0);
    QCOMPARE(issued(sqt).last()[5], QStringLiteral("41-44, 51-54"));
    // A reprint of an earlier job's last sheet is no place to continue from either.
    QCOMPARE(exportPdf(sqt, pdf, &err, QStringList{"--numbers", "20", "--reprint"} + registered()),
             0);
    QCOMPARE(issued(sqt).last()[7], QStringLiteral("reprint"));
    QCOMPARE(exportPdf(sqt, pdf, &err, QStringList{"--continue"} + registered()), 0);
    QCOMPARE(pageText(pdf, 1), QByteArray("No. 00055\nNo. 00065"));
    // The template itself is as it was: --continue numbers the job, it does not edit the file.
    Template back;
    QString error;
    bool empty = false;
    QVERIFY(SqtCodec::readFile(sqt, &back, &empty, &error));
    QCOMPARE(back.startNumber, 1);
}

// --split: 10,000 sheets in parts of 3,000 are four files named in order on standard output,
// whose pages add up and run on from one to the next; a part that cannot be written takes the
// ones before it away.
void TestExport::splitIntoParts()
{
    Template doc = newTemplate();
    doc.totalPages = 10000;
    const QString sqt = save(doc, "big.sqt");
    const QString pdf = m_dir.filePath("big.pdf");
    int code = -1;
    QByteArray err;
    const QByteArray names =
        toolOutput(QStringLiteral(SEQUORA_EXE), {"--export-pdf", pdf, sqt, "--split", "3000"},
                   &code, &err, jobEnvironment());
    QCOMPARE(code, 0);
    const QStringList expected{m_dir.filePath("big-0001.pdf"), m_dir.filePath("big-0002.pdf"),
                               m_dir.filePath("big-0003.pdf"), m_dir.filePath("big-0004.pdf")};
    QCOMPARE(QString::fromUtf8(names).trimmed().split('\n'), expected);
    QVERIFY(!QFileInfo::exists(pdf));
    const QList<int> pages{3000, 3000, 3000, 1000};
    for (int k = 0; k < 4; ++k) {
        QVERIFY(toolOutput("pdfinfo", {expected[k]})
                    .contains("Pages:           " + QByteArray::number(pages[k])));
        QCOMPARE(pageText(expected[k], 1),
                 "No. " + QByteArray::number(3001 * k - k + 1).rightJustified(5, '0'));
    }
    for (const QString &part : expected)
        QFile::remove(part);
    QVERIFY(QDir(m_dir.path()).mkdir("big-0003.pdf")); // in the way of the third part
    QCOMPARE(exportPdf(sqt, pdf, &err, {"--split", "3000"}), 1);
    QVERIFY2(err.contains("big-0003.pdf"), err.constData());
    QVERIFY(!QFileInfo::exists(expected[0]) && !QFileInfo::exists(expected[1]));
}

// A cut-and-stack job names the numbers it carries, a run a pile: in the register, and in each
// part's Title, which says which part it is.
void TestExport::cutAndStackRunsInHistoryAndTitles()
{
    Template doc = newTemplate();
    const TicketLayout layout{2, 4, 2000, 1000, 1000, true};
    ApplyTickets(doc, layout, PlanTickets(doc, layout)); // 125 sheets, piles 1, 126, 251, ...
    const QString sqt = save(doc, "raffle.sqt");
    const QString pdf = m_dir.filePath("raffle.pdf");
    QByteArray err;
    int code = -1;
    const QStringList parts =
        QString::fromUtf8(
            toolOutput(QStringLiteral(SEQUORA_EXE),
                       QStringList{"--export-pdf", pdf, sqt, "--split", "50"} + registered(), &code,
                       &err, jobEnvironment()))
            .trimmed()
            .split('\n');
    QCOMPARE(code, 0);
    QCOMPARE(parts.size(), 3);
    const QString info = QString::fromUtf8(toolOutput("pdfinfo", {parts[1]}));
    QVERIFY2(info.contains(QStringLiteral("Title:           raffle (part 2 of 3: sheets 51-100, "
                                          "numbers 51-100, 176-225, 301-350, 426-475, 551-600, "
                                          "676-725, 801-850, 926-975)")),
             qPrintable(info));
    toolOutput("qpdf", {"--check", parts[1]}, &code);
    QCOMPARE(code, 0);
    // The job in parts is one job, its files named; a reprint of a pile's sheets names a run a
    // pile.
    QCOMPARE(
        exportPdf(sqt, pdf, &err, QStringList{"--sheets", "37-40", "--reprint"} + registered()), 0);
    const QList<QStringList> jobs = issued(sqt);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[0][5], QStringLiteral("1-1000"));
    QCOMPARE(jobs[0][6], QStringLiteral("1-125"));
    for (const QString &part : parts)
        QVERIFY2(jobs[0][4].contains(part), qPrintable(jobs[0][4]));
    QCOMPARE(
        jobs[1][5],
        QStringLiteral("37-40, 162-165, 287-290, 412-415, 537-540, 662-665, 787-790, 912-915"));
    for (const QString &part : parts)
        QFile::remove(part);
}

// --start and --count print the job from that number for that many numbers, the file as it was;
// a ticket layout keeps the exact count.
void TestExport::startAndCount()
{
    Template doc = newTemplate();
    const QString sqt = save(doc, "count.sqt");
    const QString pdf = m_dir.filePath("count.pdf");
    QByteArray err;
    QCOMPARE(
        exportPdf(sqt, pdf, &err, QStringList{"--start", "501", "--count", "3"} + registered()), 0);
    QVERIFY(toolOutput("pdfinfo", {pdf}).contains("Pages:           3\n"));
    QCOMPARE(pageText(pdf, 1), QByteArray("No. 00501"));
    QCOMPARE(pageText(pdf, 3), QByteArray("No. 00503"));
    QCOMPARE(issued(sqt).last()[5], QStringLiteral("501-503"));
    // After a job: --continue goes on from it, --count says how far.
    QCOMPARE(exportPdf(sqt, pdf, &err, QStringList{"--continue", "--count", "2"} + registered()),
             0);
    QVERIFY(toolOutput("pdfinfo", {pdf}).contains("Pages:           2\n"));
    QCOMPARE(pageText(pdf, 1), QByteArray("No. 00504"));

    const TicketLayout layout{2, 4, 2000, 1000, 1000, true};
    ApplyTickets(doc, layout, PlanTickets(doc, layout));
    const QString raffle = save(doc, "count-raffle.sqt");
    QCOMPARE(exportPdf(raffle, pdf, &err, QStringList{"--count", "1003"} + registered()), 0);
    QVERIFY(toolOutput("pdfinfo", {pdf}).contains("Pages:           126\n"));
    QCOMPARE(issued(raffle).last()[5], QStringLiteral("1-1003"));
    const QByteArray first = pageText(pdf, 1);
    QVERIFY2(first.startsWith("No. 00001 No. 00127 No. 00253"), first.constData()); // the piles
    Template back;
    QString error;
    bool empty = false;
    QVERIFY(SqtCodec::readFile(raffle, &back, &empty, &error));
    QCOMPARE(back.totalPages, 125);
    QCOMPARE(back.tickets->tickets, qint64(1000));
}

void TestExport::repeatedBackground_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("as vectors") << QStringList{};
    QTest::newRow("as an image") << QStringList{"--dpi", "72"};
}

// Step and repeat: the artwork of one ticket (2 x 2.5 in) on every ticket of a 2 x 4 layout, from
// the sheet's top-left corner; as vectors, the one form drawn 8 times.
void TestExport::repeatedBackground()
{
    QFETCH(QStringList, options);
    Template doc = newTemplate();
    doc.pdf = makeTestPdf({{144, 180}}); // its black square at the lower-left corner
    doc.pdfFileName = QStringLiteral("ticket.pdf");
    doc.heads[0].pos = {400, -400};
    doc.heads[0].box = {400, -400, 1840, -760};
    TicketLayout layout{2, 4, 2880, 3600, 8, true};
    layout.repeatBackground = true;
    ApplyTickets(doc, layout, PlanTickets(doc, layout));
    const QString pdf = m_dir.filePath("repeat.pdf");
    QCOMPARE(exportPdf(save(doc, "repeat.sqt"), pdf, nullptr, options), 0);
    const QByteArray px = letterPageInGray(pdf);
    QVERIFY(!px.isEmpty());
    const auto shade = [&px](int x, int y) { return int(quint8(px[y * 612 + x])); };
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            QVERIFY2(shade(144 * c + 36, 180 * r + 144) < 64,
                     qPrintable(QStringLiteral("ticket %1, %2").arg(r).arg(c)));
    QCOMPARE(shade(36, 360 + 144), 255);     // below the grid
    QCOMPARE(shade(4 * 144 + 10, 144), 255); // right of it
    if (options.isEmpty()) {
        const QByteArray qdf = toolOutput("qpdf", {"--qdf", "--object-streams=disable", pdf, "-"});
        QCOMPARE(qdf.count("/Subtype /Form"), 1);
        QCOMPARE(qdf.count(" Do"), 8);
    }
}

void TestExport::ticketArtworkAtOwnSize_data()
{
    QTest::addColumn<bool>("ownSize");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("own size, as vectors") << true << QStringList{};
    QTest::newRow("own size, as an image") << true << QStringList{"--dpi", "72"};
    QTest::newRow("saved without it: stretched") << false << QStringList{};
}

// One ticket's artwork (3 x 2 in) made into a Letter template, not yet arranged: it prints at its
// own size in the sheet's top-left corner, where the editor shows it and the heads are placed on
// it. A template saved without the setting keeps the page stretched over the sheet.
void TestExport::ticketArtworkAtOwnSize()
{
    QFETCH(bool, ownSize);
    QFETCH(QStringList, options);
    Template doc = newTemplate();
    doc.pdf = makeTestPdf({{216, 144}}); // its 1 in black square at the lower-left corner
    doc.pdfFileName = QStringLiteral("ticket.pdf");
    doc.backgroundAtOwnSize = ownSize;
    doc.totalPages = 1;
    const QString pdf = m_dir.filePath("ticket.pdf");
    QCOMPARE(exportPdf(save(doc, "ticket.sqt"), pdf, nullptr, options), 0);
    const QByteArray px = letterPageInGray(pdf);
    QVERIFY(!px.isEmpty());
    const auto dark = [&px](int x, int y) { return quint8(px[y * 612 + x]) < 64; };
    QCOMPARE(dark(36, 108), ownSize);  // the square at its own size, 1 in down the ticket
    QCOMPARE(dark(36, 756), !ownSize); // the square stretched to the sheet's lower-left corner
    QVERIFY(!dark(108, 108));          // right of the square at its own size
}

void TestExport::titleAndCreator_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("as vectors") << QStringList{};
    QTest::newRow("as an image") << QStringList{"--dpi", "72"};
}

// The export says what it is: the template's name as its Title (in any script), the program as
// its Creator.
void TestExport::titleAndCreator()
{
    QFETCH(QStringList, options);
    Template doc = newTemplate();
    doc.totalPages = 1;
    setTestBackground(doc, QStringLiteral("form.pdf"));
    const QString pdf = m_dir.filePath("titled.pdf");
    QCOMPARE(exportPdf(save(doc, QStringLiteral("Счета 2027.sqt")), pdf, nullptr, options), 0);
    const QString info = QString::fromUtf8(toolOutput("pdfinfo", {pdf}));
    QVERIFY2(info.contains(QStringLiteral("Title:           Счета 2027")), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("Creator:         Sequora Pro")), qPrintable(info));
    int code = -1;
    toolOutput("qpdf", {"--check", pdf}, &code);
    QCOMPARE(code, 0);
}

// A job that went well says nothing on stderr, also run where Qt has no runtime folder (root
// or cron without a login session).
void TestExport::quietWithoutRuntimeFolder_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("export, vectors") << QStringList{"--export-pdf", "@out"};
    QTest::newRow("export, image") << QStringList{"--export-pdf", "@out", "--dpi", "72"};
    QTest::newRow("list") << QStringList{"--list"};
}

void TestExport::quietWithoutRuntimeFolder()
{
    QFETCH(QStringList, args);
    Template doc = newTemplate();
    setTestBackground(doc, QStringLiteral("bg.pdf"));
    const QString sqt = save(doc, "quiet.sqt");
    args.replaceInStrings("@out", m_dir.filePath("quiet.pdf"));
    QProcessEnvironment env = jobEnvironment();
    env.remove("XDG_RUNTIME_DIR");
    int code = -1;
    QByteArray err;
    toolOutput(QStringLiteral(SEQUORA_EXE), args << sqt, &code, &err, env);
    QCOMPARE(code, 0);
    QCOMPARE(err, QByteArray());
}

// An input that reads as empty is no job: the export says so and writes nothing.
void TestExport::emptyTemplateRefused_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("empty file") << "empty.sqt";
    QTest::newRow("/dev/null") << "/dev/null";
}

void TestExport::emptyTemplateRefused()
{
    QFETCH(QString, input);
    if (!input.startsWith('/')) {
        input = m_dir.filePath(input);
        QFile f(input);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString out = m_dir.filePath("empty.pdf");
    QByteArray err;
    QCOMPARE(exportPdf(input, out, &err), 1);
    QCOMPARE(err.trimmed(), QFile::encodeName(input) + " is empty: it holds no template.");
    QVERIFY(!QFile::exists(out));
}

// A reader that went away or a file size limit fails the export with its cause named, whatever
// the signals' dispositions the program inherits.
void TestExport::writeFailuresAreNamed_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("closed pipe, vectors")
        << "pipe" << QStringList() << QByteArray("standard output: Broken pipe");
    QTest::newRow("closed pipe, image")
        << "pipe" << QStringList{"--dpi", "72"} << QByteArray("standard output: Broken pipe");
    QTest::newRow("file size limit, vectors")
        << "limit" << QStringList() << QByteArray("write.pdf: File too large");
    QTest::newRow("file size limit, image")
        << "limit" << QStringList{"--dpi", "72"} << QByteArray(": File too large");
}

void TestExport::writeFailuresAreNamed()
{
    QFETCH(QString, failure);
    QFETCH(QStringList, extra);
    QFETCH(QByteArray, expected);
    Template doc = newTemplate();
    doc.totalPages = 200; // more than a pipe's buffer holds
    const QString sqt = save(doc, "write.sqt");
    const QString out = failure == "pipe" ? QStringLiteral("-") : m_dir.filePath("write.pdf");
    int fds[2] = {-1, -1};
    QVERIFY(::pipe(fds) == 0);
    ::close(fds[0]); // no reader: a write gets EPIPE, or SIGPIPE where not ignored
    const int writeEnd = fds[1];
    QProcess p;
    p.setProcessEnvironment(jobEnvironment());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setChildProcessModifier([failure, writeEnd] {
        std::signal(SIGPIPE, SIG_DFL);
        std::signal(SIGXFSZ, SIG_DFL);
        if (failure == QLatin1String("pipe")) {
            ::dup2(writeEnd, STDOUT_FILENO);
        } else {
            rlimit small{};
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 1000;
            setrlimit(RLIMIT_FSIZE, &small);
        }
    });
    p.start(QStringLiteral(SEQUORA_EXE), QStringList{"--export-pdf", out, sqt} + extra);
    QVERIFY(p.waitForFinished(60000));
    ::close(writeEnd);
    const QByteArray err = p.readAllStandardError();
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.contains(expected), err.constData());
    QVERIFY(!QFile::exists(m_dir.filePath("write.pdf")));
}

// An output file that is there already keeps its mode; a read-only one is not replaced, also not
// by root, who could write it.
void TestExport::existingOutputKeepsItsMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("read-only") << 0444 << false;
    QTest::newRow("owner may write, others read") << 0644 << true;
    QTest::newRow("owner only") << 0600 << true;
    QTest::newRow("group may write") << 0664 << true;
}

void TestExport::existingOutputKeepsItsMode()
{
    QFETCH(int, mode);
    QFETCH(bool, replaced);
    Template doc = newTemplate();
    const QString sqt = save(doc, "mode.sqt");
    const QString out = m_dir.filePath("mode.pdf");
    QFile::remove(out);
    {
        QFile f(out);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QCOMPARE(::chmod(QFile::encodeName(out).constData(), mode_t(mode)), 0);
    QByteArray err;
    const int code = exportPdf(sqt, out, &err);
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(out).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), mode);
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    if (replaced) {
        QCOMPARE(code, 0);
        QVERIFY(f.readAll().startsWith("%PDF"));
    } else {
        QCOMPARE(code, 1);
        QCOMPARE(err.trimmed(), QFile::encodeName(out) + ": The file is read-only.");
        QCOMPARE(f.readAll(), QByteArray("old"));
    }
    QCOMPARE(QDir(m_dir.path()).entryList({"mode.pdf*"}, QDir::Files), QStringList({"mode.pdf"}));
}

void TestExport::symbolFailureReplacesNothing_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QStringList>("outputs"); // the files the job would write
    QTest::newRow("our PDF") << QStringList() << QStringList{"codes.pdf"};
    QTest::newRow("image path") << QStringList{"--dpi", "72"} << QStringList{"codes.pdf"};
    // Parts 1 and 2 are written before part 3 fails: all parts or none. (Part files of an
    // earlier job by those names are not kept: each part replaces its file once written.)
    QTest::newRow("in parts") << QStringList{"--split", "4"} << QStringList();
}

// An EAN-13 that cannot hold number 1000000 (14 digits) in the middle of an exact ticket count:
// the export fails naming the head, the number and libzint's reason, the file it would replace
// stays as it was, nothing else is left and the register issues nothing.
void TestExport::symbolFailureReplacesNothing()
{
    QFETCH(QStringList, extra);
    QFETCH(QStringList, outputs);
    Template doc = newTemplate();
    doc.heads[0].kind = HeadKind::Ean13;
    doc.heads[0].data = QStringLiteral("{number}{number}");
    doc.startNumber = 999990;
    doc.totalPages = 2000; // a long run, whose first and last index print nothing wrong
    doc.lastNumber = 1000003;
    // A series of its own: each row's file is another template of the same name.
    doc.seriesId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QTemporaryDir dir;
    const QString sqt = dir.filePath("codes.sqt");
    QString error;
    QVERIFY2(SqtCodec::writeFile(sqt, doc, &error), qPrintable(error));
    for (const QString &name : std::as_const(outputs)) {
        QFile previous(dir.filePath(name));
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous job");
    }
    QByteArray err;
    QCOMPARE(exportPdf(sqt, dir.filePath("codes.pdf"), &err, extra + registered()), 1);
    QVERIFY2(err.contains("The master head cannot show number 1000000 as an EAN-13: ") &&
                 !err.trimmed().endsWith(':'),
             err.constData());
    QStringList left = outputs;
    left << "codes.sqt";
    left.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), left);
    for (const QString &name : std::as_const(outputs)) {
        QFile previous(dir.filePath(name));
        QVERIFY(previous.open(QIODevice::ReadOnly));
        QCOMPARE(previous.readAll(), QByteArray("previous job"));
    }
    // Reserved, then released: nothing issued.
    for (const QStringList &job : issued(sqt))
        QCOMPARE(job.value(7), QStringLiteral("released"));
}

void TestExport::imagePathSaidOnlyWhenItLoses_data()
{
    QTest::addColumn<QString>("family"); // empty: the default
    QTest::addColumn<QString>("preface");
    QTest::addColumn<bool>("background");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QByteArray>("said"); // empty: nothing on stderr
    // Greek in an sfnt face stays in our own writer, background and all.
    QTest::newRow("Greek, no background")
        << QString() << QStringLiteral("Αρ.") << false << QStringList() << QByteArray();
    QTest::newRow("Greek over a background")
        << QString() << QStringLiteral("Αρ.") << true << QStringList() << QByteArray();
    // A Type 1 face gives its glyphs through its OpenType twin: our own writer too.
    QTest::newRow("Greek in a Type 1 face over a background")
        << "Helvetica" << QStringLiteral("Αρ.") << true << QStringList() << QByteArray();
    QTest::newRow("Greek over a background asked for as an image")
        << QString() << QStringLiteral("Αρ.") << true << QStringList{"--dpi", "72"} << QByteArray();
    QTest::newRow("Greek without its background") << QString() << QStringLiteral("Αρ.") << true
                                                  << QStringList{"--no-background"} << QByteArray();
    QTest::newRow("Western over a background")
        << QString() << QStringLiteral("No.") << true << QStringList() << QByteArray();
}

// The image path for text our own writer cannot set is said on stderr only where the page loses
// by it (the background as an image though it was asked for as in the PDF).
void TestExport::imagePathSaidOnlyWhenItLoses()
{
    QFETCH(QString, family);
    QFETCH(QString, preface);
    QFETCH(bool, background);
    QFETCH(QStringList, extra);
    QFETCH(QByteArray, said);
    Template doc = newTemplate();
    doc.totalPages = 2;
    doc.heads[0].preface = preface;
    if (!family.isEmpty())
        doc.heads[0].font.family = family;
    if (background)
        setTestBackground(doc, "form.pdf");
    const QString sqt = save(doc, "greek.sqt");
    const QString pdf = m_dir.filePath("greek.pdf");
    QByteArray err;
    QCOMPARE(exportPdf(sqt, pdf, &err, extra), 0);
    QCOMPARE(err.trimmed(), said);
    QVERIFY(QString::fromUtf8(pageText(pdf, 2)).contains(preface + QStringLiteral(" 00002")));
}

// Under a memory limit: input that never ends (/dev/zero) is refused as more than any template
// holds, since nothing past the template at its start is kept; memory that runs out while a
// template is read (a pipe that delivers the 4 GB PDF its record claims) or while the job is made
// (a background as an image at 600 dpi, held whole while the page is written) is said. Either
// way the process ends as for any failure and leaves no output.
void TestExport::outOfMemoryIsSaid_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("--list /dev/zero") << QStringList{"--list", "/dev/zero"}
                                      << "It holds more than any template can (4362076159 bytes).";
    QTest::newRow("--export-pdf /dev/zero")
        << QStringList{"--export-pdf", "OUT", "/dev/zero"}
        << "It holds more than any template can (4362076159 bytes).";
    QTest::newRow("--list, a 4 GB PDF through a pipe")
        << QStringList{"--list", "/dev/stdin"} << "Not enough memory to read /dev/stdin.";
    QTest::newRow("image at 600 dpi") << QStringList{"--export-pdf", "OUT", "SQT", "--dpi", "600"}
                                      << "Not enough memory to make the job.";
}

void TestExport::outOfMemoryIsSaid()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    Template doc = newTemplate();
    setTestBackground(doc, QStringLiteral("bg.pdf"));
    const QString out = m_dir.filePath("memory.pdf");
    arguments.replaceInStrings(QStringLiteral("OUT"), out);
    arguments.replaceInStrings(QStringLiteral("SQT"), save(doc, "memory.sqt"));
    QString program = QStringLiteral(SEQUORA_EXE);
    if (arguments.contains("/dev/stdin")) {
        // The record of a template without PDF, its PDF length then claiming 4 GB, and zeros.
        QFile saved(save(newTemplate(), "plain.sqt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QByteArray head = saved.readAll().chopped(8);
        const quint32 length = 0xFFFFFFF0u;
        const qint32 page = 1;
        head.append(reinterpret_cast<const char *>(&length), 4);
        head.append(reinterpret_cast<const char *>(&page), 4);
        QFile record(m_dir.filePath("record.bin"));
        QVERIFY(record.open(QIODevice::WriteOnly));
        QCOMPARE(record.write(head), head.size());
        record.close();
        arguments = QStringList{"-c", "cat \"$0\" /dev/zero | \"$1\" --list /dev/stdin",
                                record.fileName(), program};
        program = QStringLiteral("/bin/sh");
    }
    QProcess p;
    QProcessEnvironment env = jobEnvironment();
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own limit: it needs more address space than any limit would leave.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") +
                                   ":allocator_may_return_null=1:max_allocation_size_mb=64");
#else
    p.setChildProcessModifier([] {
        constexpr rlim_t kLimit = rlim_t(128) << 20;
        const rlimit limit{kLimit, kLimit};
        setrlimit(RLIMIT_DATA, &limit);
    });
#endif
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    QVERIFY(p.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY(!QFile::exists(out));
    QCOMPARE(QDir(m_dir.path()).entryList({"memory.pdf*"}, QDir::Files), QStringList());
}

// Parts go in place all or none, also when the last cannot (in a sticky folder another user's
// file cannot be replaced, however writable): the earlier parts' files are given back as they
// were, not removed with the new ones that had taken their place.
void TestExport::partsThatCannotAllBePutInPlace()
{
    if (geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        QSKIP("needs root and setpriv to run the job as another user");
    QTemporaryDir dir;
    // The way to the folder, for the other user.
    for (QDir up(dir.path()); !up.isRoot(); up.cdUp()) {
        struct stat st = {};
        if (::stat(QFile::encodeName(up.path()).constData(), &st) == 0 && !(st.st_mode & S_IXOTH))
            ::chmod(QFile::encodeName(up.path()).constData(), (st.st_mode & 07777) | S_IXOTH);
    }
    const QString out = dir.filePath("out");
    QVERIFY(QDir().mkpath(out + "/home"));
    QVERIFY(::chmod(QFile::encodeName(out).constData(), 01777) == 0);
    QVERIFY(::chmod(QFile::encodeName(out + "/home").constData(), 0777) == 0);
    Template doc = newTemplate();
    doc.totalPages = 10;
    QString error;
    QVERIFY2(SqtCodec::writeFile(out + "/job.sqt", doc, &error), qPrintable(error));
    const auto put = [](const QString &path, const QByteArray &bytes, uid_t owner) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QVERIFY(::chown(QFile::encodeName(path).constData(), owner, owner) == 0);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
    };
    QVERIFY(::chmod(QFile::encodeName(out + "/job.sqt").constData(), 0644) == 0);
    put(out + "/out-0001.pdf", "earlier part 1", 65534);
    put(out + "/out-0002.pdf", "earlier part 2", 0); // root's: the other user cannot replace it
    QProcessEnvironment env = jobEnvironment();
    env.insert("HOME", out + "/home");
    env.insert("XDG_CONFIG_HOME", out + "/home");
    env.insert("XDG_DATA_HOME", out + "/home");
    env.insert("TMPDIR", out + "/home");
    int code = -1;
    QByteArray err;
    toolOutput("setpriv",
               {"--reuid=65534", "--regid=65534", "--clear-groups", QStringLiteral(SEQUORA_EXE),
                "--export-pdf", out + "/out.pdf", out + "/job.sqt", "--split", "5"},
               &code, &err, env);
    QCOMPARE(code, 1);
    QVERIFY2(err.contains("out-0002.pdf: Operation not permitted"), err.constData());
    const auto contents = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    QCOMPARE(contents(out + "/out-0001.pdf"), QByteArray("earlier part 1"));
    QCOMPARE(contents(out + "/out-0002.pdf"), QByteArray("earlier part 2"));
    QCOMPARE(QDir(out).entryList(QDir::Files),
             QStringList({"job.sqt", "out-0001.pdf", "out-0002.pdf"}));
}

// An output that is a link: the file it points to takes the job, the link stays a link.
void TestExport::linkIsWrittenThrough()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("shared")));
    QFile real(dir.filePath("shared/real.pdf"));
    QVERIFY(real.open(QIODevice::WriteOnly));
    real.write("earlier job");
    real.close();
    QVERIFY(QFile::link("shared/real.pdf", dir.filePath("link.pdf")));
    QCOMPARE(exportPdf(save(newTemplate(), "link.sqt"), dir.filePath("link.pdf")), 0);
    QVERIFY(QFileInfo(dir.filePath("link.pdf")).isSymLink());
    QVERIFY(real.open(QIODevice::ReadOnly));
    QVERIFY(real.readAll().startsWith("%PDF-"));
    QCOMPARE(QDir(dir.filePath("shared")).entryList(QDir::Files), QStringList{"real.pdf"});
}

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"

namespace {

QString writeCsv(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// A seat ticket: the name and seat beside the number, and the row's code as an EAN-13 below.
Template seatTicket(const QString &csv)
{
    Template doc = newTemplate();
    doc.heads[0].preface = QStringLiteral("{Name}");
    doc.heads[0].suffix = QStringLiteral(" seat {Seat}");
    Head code = doc.newHead();
    code.kind = HeadKind::Ean13;
    code.data = QStringLiteral("{Code}");
    code.pos = {1440, -2880};
    doc.heads.append(code);
    doc.data = DataFile{csv, QString(), {"Name", "Seat", "Code"}};
    return doc;
}

const QByteArray kSeats = "Name,Seat,Code\n"
                          "Ada,A1,400638133393\n"
                          "Bob,B2,501234567890\n"
                          "\"Cy, Jr.\",C3,978020137962\n"
                          "Di,D4,871234567890\n"
                          "Ed,E5,590123412345\n";

// The EAN-13 ZXingReader finds on a page of the PDF, rendered at 150 dpi.
QByteArray eanOnPage(const QString &pdf, int page, const QString &png)
{
    const QString n = QString::number(page);
    toolOutput("pdftoppm",
               {"-f", n, "-l", n, "-r", "150", "-png", "-singlefile", pdf, png.chopped(4)});
    return toolOutput("ZXingReader", {"-format", "EAN-13", "-bytes", png}).trimmed();
}

} // namespace

void TestExport::dataRowsAndFields_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("as vectors") << QStringList{};
    QTest::newRow("as an image") << QStringList{"--dpi", "150"};
}

// One number a row: the template's own file prints all five rows; --data gives the job another
// file and --rows part of it, each row with the number it has in the whole job, its text and its
// code on the page. The template's file stays as it was.
void TestExport::dataRowsAndFields()
{
    QFETCH(QStringList, options);
    const QString seats = writeCsv(m_dir.filePath("seats.csv"), kSeats);
    Template doc = seatTicket(seats);
    doc.totalPages = 2; // the rows decide
    // A template of its own a row: the register holds each one's numbers once.
    const QString sqt =
        save(doc, QStringLiteral("seats-%1.sqt").arg(QString::fromLatin1(QTest::currentDataTag())));
    const QByteArray stored = [&] {
        QFile f(sqt);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QString pdf = m_dir.filePath("seats.pdf");
    const QString png = m_dir.filePath("seats.png");
    QByteArray err;
    QCOMPARE(exportPdf(sqt, pdf, &err, options), 0);
    QCOMPARE(err, QByteArray());
    QVERIFY(toolOutput("pdfinfo", {pdf}).contains("Pages:           5\n"));
    QVERIFY2(pageText(pdf, 1).startsWith("Ada 00001 seat A1\n"), pageText(pdf, 1).constData());
    QCOMPARE(eanOnPage(pdf, 1, png), QByteArray("4006381333931"));
    QCOMPARE(pageText(pdf, 3).left(20), QByteArray("Cy, Jr. 00003 seat C"));
    QCOMPARE(eanOnPage(pdf, 3, png), QByteArray("9780201379624"));

    const QString other = writeCsv(m_dir.filePath("other.csv"),
                                   "Seat,Name,Code\nZ9,Zoe,400638133393\nY8,Yan,501234567890\n"
                                   "X7,Xia,978020137962\nW6,Wim,871234567890\n");
    QCOMPARE(exportPdf(sqt, pdf, &err,
                       options + QStringList{"--data", other, "--rows", "2-3"} + registered()),
             0);
    QVERIFY(toolOutput("pdfinfo", {pdf}).contains("Pages:           2\n"));
    QVERIFY2(pageText(pdf, 1).startsWith("Yan 00002 seat Y8"), pageText(pdf, 1).constData());
    QVERIFY2(pageText(pdf, 2).startsWith("Xia 00003 seat X7"), pageText(pdf, 2).constData());
    QCOMPARE(eanOnPage(pdf, 2, png), QByteArray("9780201379624"));
    QCOMPARE(issued(sqt).last()[5], QStringLiteral("2-3")); // the register's record
    // The listing shows the labels as they print.
    int code = -1;
    const QByteArray listing =
        toolOutput(QStringLiteral(SEQUORA_EXE), {"--list", sqt, "--data", other, "--rows", "2-3"},
                   &code, &err, noDisplay());
    QVERIFY2(code == 0, err.constData());
    QVERIFY2(listing.contains("\n1\t0\tYan 00002 seat Y8\tNo. 00002\n2\t1\tXia 00003 seat X7"),
             listing.constData());
    QByteArray warnings;
    toolOutput("pdftoppm", {"-r", "30", pdf}, nullptr, &warnings);
    QCOMPARE(warnings, QByteArray());
    QCOMPARE(toolOutput("qpdf", {"--check", pdf}).contains("No syntax or stream encoding errors"),
             true);
    QFile f(sqt);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), stored);

    QCOMPARE(exportPdf(sqt, pdf, &err, {"--rows", "4-6"}), 1);
    QVERIFY2(err.contains("rows 4 to 6"), err.constData());
}

void TestExport::dataRefusedBeforeOutput_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QByteArrayList>("said");
    QTest::newRow("a column the file lacks") << QByteArray("Name,Place,Code\nAda,A1,400638133393\n")
                                             << false << QByteArrayList{"Seat", "master head"};
    QTest::newRow("an empty required value")
        << QByteArray("Name,Seat,Code\nAda,A1,400638133393\nBob,,501234567890\n") << true
        << QByteArrayList{"Row 2", "Seat", "master head"};
    QTest::newRow("a row EAN-13 cannot encode")
        << QByteArray("Name,Seat,Code\nAda,A1,400638133393\nBob,B2,50123X567890\n") << false
        << QByteArrayList{"Head 2", "EAN-13", "row 2"};
    QTest::newRow("a file that cannot be read")
        << QByteArray("Name,Seat,Code\nAda,A1,400638133393\nBob,\"B2,501234567890\n") << false
        << QByteArrayList{"refused.csv", "Line 3", "quote"};
}

// A job whose data cannot print as asked leaves the file it would replace as it was, and says
// what, where and why.
void TestExport::dataRefusedBeforeOutput()
{
    QFETCH(QByteArray, csv);
    QFETCH(bool, required);
    QFETCH(QByteArrayList, said);
    Template doc = seatTicket(writeCsv(m_dir.filePath("refused.csv"), csv));
    doc.heads[0].required = required;
    const QString sqt = save(doc, "refused.sqt");
    const QString pdf = writeCsv(m_dir.filePath("refused.pdf"), "the job before");
    QByteArray err;
    QCOMPARE(exportPdf(sqt, pdf, &err), 1);
    for (const QByteArray &part : said)
        QVERIFY2(err.contains(part), err.constData());
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("the job before"));
}

// A listing names the columns as the job would print them: one the file lacks refuses it, as it
// refuses the job, rather than list "{Seat}" as written.
void TestExport::listingRefusesAMissingColumn()
{
    const QString sqt = save(seatTicket(writeCsv(m_dir.filePath("nocolumn.csv"),
                                                 "Name,Place,Code\nAda,A1,400638133393\n")),
                             "nocolumn.sqt");
    int code = -1;
    QByteArray err;
    const QByteArray listing =
        toolOutput(QStringLiteral(SEQUORA_EXE), {"--list", sqt}, &code, &err, noDisplay());
    QCOMPARE(code, 1);
    QCOMPARE(listing, QByteArray());
    QVERIFY2(err.contains("\"Seat\", which the data file lacks"), err.constData());
}

// Braces in a template without a data file or a field of the program's own print as they always
// did, a lone one included.
void TestExport::bracesOfAnOldTemplate()
{
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.heads[0].preface = QStringLiteral("{Name} {{x}} {");
    doc.heads[0].suffix = QStringLiteral("}");
    const QString pdf = m_dir.filePath("braces.pdf");
    QCOMPARE(exportPdf(save(doc, "braces.sqt"), pdf), 0);
    QCOMPARE(pageText(pdf, 1), QByteArray("{Name} {{x}} { 00001}"));
}
