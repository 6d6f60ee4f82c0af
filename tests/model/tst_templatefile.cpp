/*
 * Checks how a CSequoraDoc is written to and read from a template file, byte for byte. Expected
 * files are put together by hand with Bytes, apart from the code under test, and either compared
 * with what OnSaveDocument writes or given to OnOpenDocument. Archive's string lengths are tested
 * alone on a QBuffer. Other tests give damaged, empty or endless input and make saves fail, to see
 * that a refused open leaves the template as it was and a failed save leaves the earlier file. No
 * test relies on a file that another one left.
 */
#include "model/archive.h"
#include "model/sequoradoc.h"
#include "fuzzseeds.h"
#include "testpdf.h"
#include "twipstest.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>
#include <thread>
#include <sys/resource.h>

namespace {

// Little-endian bytes as the file tables give them.
class Bytes
{
public:
    // The stream writes through a pointer into m_data, so m_data has to be declared, and with it
    // constructed, before m_stream. QDataStream is big-endian by default; without the call below
    // the numbers would come out with their bytes reversed.
    Bytes() : m_stream(&m_data, QIODevice::WriteOnly)
    {
        m_stream.setByteOrder(QDataStream::LittleEndian);
    }
    Bytes &i32(qint32 v) { m_stream << v; return *this; }
    Bytes &u32(quint32 v) { m_stream << v; return *this; }
    Bytes &u16(quint16 v) { m_stream << v; return *this; }
    Bytes &u8(quint8 v) { m_stream << v; return *this; }
    // writeRawData adds no length; << on a QByteArray would put a 32-bit count in front.
    Bytes &raw(const QByteArray &b) { m_stream.writeRawData(b.constData(), int(b.size())); return *this; }
    QByteArray data() const { return m_data; }

private:
    QByteArray m_data;
    QDataStream m_stream;
};

// The fixed part of a default head record and its two strings ("No." and empty).
void defaultHead(Bytes &b, qint32 x, qint32 y)
{
    // One head takes 141 bytes: 8 for the position, 40 of zeros, 24 for six numbers, 60 for the
    // font, 4 for one more number and 5 for the two strings. Tests that patch bytes by offset rely
    // on this.
    b.i32(x).i32(y);
    for (int i = 0; i < 10; ++i)
        b.i32(0); // extent, box, caption box
    b.i32(0).i32(1).i32(1).i32(0).i32(5).i32(0);
    QByteArray face("Times New Roman");
    face.resize(32, '\0');
    b.i32(-21).i32(0).i32(0).i32(0).i32(700);
    b.u8(0).u8(0).u8(0).u8(0).u8(8).u8(0).u8(2).u8(0x12).raw(face);
    b.u32(0);
    b.u8(3).raw("No.").u8(0);
}

// 38 bytes come before the head (13 for printer name and paper, 21 for the numbering, 4 for the
// head count), then 141 for the head and 9 for the PDF's empty path, length and page: 188 in all.
QByteArray defaultTemplateBytes()
{
    Bytes b;
    b.u8(0).i32(12240).i32(15840).u16(1).u16(1);
    b.i32(1).i32(1).i32(0).i32(1).i32(10).u8(1).u32(1);
    defaultHead(b, 180, -360);
    b.u8(0).u32(0).i32(1);
    return b.data();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing empties the file first, so shorter content leaves no tail of older content.
// A failed check leaves only this function: it is recorded, but the caller carries on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A template with two customised heads and a three-page PDF showing page 2.
void fillSample(CSequoraDoc &doc)
{
    // Comes first, as it leaves a template with one head; AddHead then makes the head with index
    // 1. The values below differ from a new template's, so that a field lost on the way shows up.
    doc.OnNewDocument();
    doc.m_strPrinterName = "Shop Printer";
    doc.m_nStartNumber = 250;
    doc.m_nCopies = 2;
    doc.m_nSkip = 1;
    doc.m_nStep = 3;
    doc.m_nTotalPages = 40;
    doc.m_bAscending = 0;
    doc.m_wOrientation = 2;
    doc.m_wPaperCode = 9;
    doc.AddHead();
    HEADING *h = doc.GetHeadAt(1);
    h->m_strPreface = "Ticket \x80"; // the euro sign in Windows-1252
    h->m_strSuffix = "/B";
    h->m_nRotation = 90;
    h->m_nSeed = 1000;
    h->m_rectBox = {1, 2, 3, 4};
    h->m_crText = 0x000000FF;
    doc.SetPdf(PdfContent::open(makeTestPdf({{}, {300, 400, 90}, {}})), "/home/u/form.pdf", 2);
}

} // namespace

class TestTemplateFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultFileIsByteExact();
    void handMadeFileReads();
    void stringLengths_data();
    void stringLengths();
    void readsLongAndWideForms_data();
    void readsLongAndWideForms();
    void roundTripWithPdf();
    void everyTruncationFailsCleanly();
    void lyingLengthsFail_data();
    void lyingLengthsFail();
    void emptyFileOpensEmptyTemplate();
    void inputWithoutSize_data();
    void inputWithoutSize();
    void endlessInputIsBounded();
    void unreadableStoredPdf_data();
    void unreadableStoredPdf();
    void failedSaveKeepsPreviousFile_data();
    void failedSaveKeepsPreviousFile();

private:
    QTemporaryDir m_dir;
};

void TestTemplateFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestTemplateFile::defaultFileIsByteExact()
{
    CSequoraDoc doc; // no printers here: the printer name stays empty
    doc.OnNewDocument();
    const QString path = m_dir.filePath("default.sqt");
    QString error;
    QVERIFY2(doc.OnSaveDocument(path, &error), qPrintable(error));
    const QByteArray bytes = readFile(path);
    QCOMPARE(bytes.size(), 188);
    QCOMPARE(bytes, defaultTemplateBytes());
    saveFuzzSeed("sqt", "default.sqt", bytes);
    QVERIFY(!doc.IsModified());
    QCOMPARE(doc.GetPathName(), path);
}

void TestTemplateFile::handMadeFileReads()
{
    // Two heads, the second with seed 7 at (1440, -1440), descending from 20 in steps of 2.
    Bytes b;
    b.u8(4).raw("Lab1").i32(11906).i32(16838).u16(2).u16(9);
    b.i32(20).i32(1).i32(0).i32(2).i32(5).u8(0).u32(2);
    defaultHead(b, 180, -360);
    Bytes second;
    defaultHead(second, 1440, -1440);
    QByteArray head2 = second.data();
    // 8 bytes of position, 40 of zeros and three numbers of 4 make 60, where the seed begins.
    // Little-endian order lets this one byte set a small seed.
    head2[60] = 7; // the seed's low byte
    b.raw(head2);
    b.u8(0).u32(0).i32(1);
    const QString path = m_dir.filePath("hand.sqt");
    writeFile(path, b.data());

    CSequoraDoc doc;
    QString error;
    QVERIFY2(doc.OnOpenDocument(path, &error), qPrintable(error));
    QCOMPARE(doc.m_strPrinterName, QByteArray("Lab1"));
    QCOMPARE(doc.GetPaperSize(), (TwipSize{11906, 16838}));
    QCOMPARE(doc.m_wOrientation, 2);
    QCOMPARE(doc.m_wPaperCode, 9);
    QCOMPARE(doc.m_nStartNumber, 20);
    QCOMPARE(doc.m_nStep, 2);
    QCOMPARE(doc.m_nTotalPages, 5);
    QCOMPARE(doc.m_bAscending, 0);
    QCOMPARE(doc.GetHeadCount(), 2);
    QCOMPARE(doc.GetHeadAt(1)->m_ptPos, (TwipPoint{1440, -1440}));
    // Descending, the first of five sheets has the highest number: start 20, plus step 2 times the
    // 4 sheets after it, plus seed 7, makes 35.
    QCOMPARE(doc.GetHeadValue(0, *doc.GetHeadAt(1)), qint64(20 + 2 * 4 + 7));
}

void TestTemplateFile::stringLengths_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("prefix");
    // A length below 255 takes one byte. 0xff says that a 16-bit length follows, and 0xffff there
    // that a 32-bit one follows. 65533 is the last to fit 16 bits, because 0xfffe in that place
    // marks UTF-16 text.
    QTest::newRow("empty") << 0 << QByteArray::fromHex("00");
    QTest::newRow("254") << 254 << QByteArray::fromHex("fe");
    QTest::newRow("255") << 255 << QByteArray::fromHex("ffff00");
    QTest::newRow("300") << 300 << QByteArray::fromHex("ff2c01");
    QTest::newRow("65533") << 65533 << QByteArray::fromHex("fffdff");
    QTest::newRow("65534") << 65534 << QByteArray::fromHex("fffffffeff0000");
    QTest::newRow("70000") << 70000 << QByteArray::fromHex("ffffff70110100");
}

void TestTemplateFile::stringLengths()
{
    QFETCH(int, length);
    QFETCH(QByteArray, prefix);
    QByteArray text(length, 'x');
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    Archive(&out, Archive::Storing).string(text);
    QCOMPARE(out.data().left(prefix.size()), prefix);
    QCOMPARE(out.data().size(), prefix.size() + length);

    QBuffer in;
    in.setData(out.data());
    in.open(QIODevice::ReadOnly);
    QByteArray back;
    Archive(&in, Archive::Loading).string(back);
    QCOMPARE(back, text);
    QCOMPARE(in.pos(), in.size());
}

void TestTemplateFile::readsLongAndWideForms_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("64-bit length") << QByteArray::fromHex("ffffffffffffff0300000000000000616263") << QByteArray("abc");
    // 0xff and then 0xfffe mark UTF-16, after which the length starts over with its own prefix. It
    // counts code units, not bytes: 3 stands for the six bytes of abc.
    QTest::newRow("UTF-16, short") << QByteArray::fromHex("fffeff03610062006300") << QByteArray("abc");
    QTest::newRow("UTF-16, euro sign") << QByteArray::fromHex("fffeff01ac20") << QByteArray("\x80");
    QTest::newRow("UTF-16, no code-page form") << QByteArray::fromHex("fffeff014e2d") << QByteArray("?");
    QTest::newRow("UTF-16, u16 length") << QByteArray::fromHex("fffeffff0200") + QByteArray::fromHex("41004200") << QByteArray("AB");
}

void TestTemplateFile::readsLongAndWideForms()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, text);
    QBuffer in;
    in.setData(stored);
    in.open(QIODevice::ReadOnly);
    QByteArray back;
    Archive(&in, Archive::Loading).string(back);
    QCOMPARE(back, text);
    QCOMPARE(in.pos(), in.size());
}

void TestTemplateFile::roundTripWithPdf()
{
    CSequoraDoc doc;
    fillSample(doc);
    const QString path = m_dir.filePath("sample.sqt");
    QVERIFY(doc.OnSaveDocument(path, nullptr));
    const QByteArray file = readFile(path);
    const QByteArray pdf = doc.m_pPdfDoc->data();
    QVERIFY(file.endsWith(pdf)); // embedded byte for byte, last in the file
    saveFuzzSeed("sqt", "sample-with-pdf.sqt", file);

    CSequoraDoc back;
    QString error;
    QVERIFY2(back.OnOpenDocument(path, &error), qPrintable(error));
    QCOMPARE(back.m_pPdfDoc->data(), pdf);
    QVERIFY(back.m_pdfPage.IsValid());
    QCOMPARE(back.m_pdfPage.number(), 2);
    QCOMPARE(back.m_pdfPage.rotation(), 90);
    QCOMPARE(back.m_strPdfFile, QByteArray("/home/u/form.pdf"));
    QCOMPARE(back.m_nPdfLength, quint32(pdf.size()));
    QCOMPARE(back.GetHeadAt(1)->m_rectBox, (TwipRect{1, 2, 3, 4})); // caches are stored as they are
    // Equal in every value but the content object, which a read makes anew.
    back.m_pPdfDoc = doc.m_pPdfDoc;
    QVERIFY(back.IsEqual(doc));

    // Saved again, the file is the same byte for byte.
    const QString again = m_dir.filePath("again.sqt");
    QVERIFY(back.OnSaveDocument(again, nullptr));
    QCOMPARE(readFile(again), file);
}

void TestTemplateFile::everyTruncationFailsCleanly()
{
    CSequoraDoc sample;
    fillSample(sample);
    const QString full = m_dir.filePath("full.sqt");
    QVERIFY(sample.OnSaveDocument(full, nullptr));
    const QByteArray bytes = readFile(full);

    CSequoraDoc current;
    current.OnNewDocument();
    // Set apart from both a new template and the sample, so that a load that gave up halfway would
    // show in the comparison with before.
    current.m_nStartNumber = 77;
    current.AddHead();
    CSequoraDoc before{CSequoraDoc::SnapshotTag()};
    before.CopyValues(current);

    const QString cut = m_dir.filePath("cut.sqt");
    // Length 0 is left out because an empty file opens as an empty template, and the full length
    // because it is valid. Cuts inside the PDF at the end are tried too.
    for (int length = 1; length < bytes.size(); ++length) {
        writeFile(cut, bytes.left(length));
        QString error;
        QVERIFY2(!current.OnOpenDocument(cut, &error), qPrintable(QString::number(length)));
        QCOMPARE(error, QStringLiteral("Unexpected file format."));
        QVERIFY2(current.IsEqual(before), qPrintable(QString::number(length)));
    }
}

void TestTemplateFile::lyingLengthsFail_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<QString>("message");
    // Offsets in the default 188-byte file.
    QTest::newRow("head count") << 34 << QByteArray::fromHex("ffffffff") << "Unexpected file format.";
    // The reader goes on to a second head with only the 9 bytes after the first one left.
    QTest::newRow("head count one too many") << 34 << QByteArray::fromHex("02000000") << "Unexpected file format.";
    QTest::newRow("printer name, u32 length") << 0 << QByteArray::fromHex("ffffffeeeeee7f") << "Unexpected file format.";
    // The 64-bit length is the largest signed value, 0x7fffffffffffffff, and is refused with
    // another message than the 32-bit one above.
    QTest::newRow("printer name, 64-bit length") << 0 << QByteArray::fromHex("ffffffffffffffffffffffffffff7f") << "Failed to open document.";
    QTest::newRow("PDF length") << 179 << QByteArray::fromHex("ffffffff") << "Unexpected file format.";
}

void TestTemplateFile::lyingLengthsFail()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, patch);
    QFETCH(QString, message);
    QByteArray bytes = defaultTemplateBytes();
    // Takes out as many bytes as it puts in, so the file stays 188 bytes long.
    bytes.replace(offset, patch.size(), patch);
    const QString path = m_dir.filePath("lying.sqt");
    writeFile(path, bytes);

    CSequoraDoc doc;
    doc.OnNewDocument();
    QString error;
    QVERIFY(!doc.OnOpenDocument(path, &error));
    QCOMPARE(error, message);
    QCOMPARE(doc.GetHeadCount(), 1);
}

void TestTemplateFile::emptyFileOpensEmptyTemplate()
{
    const QString path = m_dir.filePath("empty.sqt");
    writeFile(path, QByteArray());
    CSequoraDoc doc;
    doc.OnNewDocument();
    // Paper width and orientation outlive the opening of an empty file, while start number and
    // heads go back to those of a new template. The values set here let kept and reset be told
    // apart.
    doc.m_nPaperWidth = 11906;
    doc.m_wOrientation = 2;
    doc.m_nStartNumber = 99;
    doc.AddHead();
    QString error;
    QVERIFY2(doc.OnOpenDocument(path, &error), qPrintable(error));
    QCOMPARE(doc.m_nPaperWidth, 11906);
    QCOMPARE(doc.m_wOrientation, 2);
    QCOMPARE(doc.m_nStartNumber, 1);
    QCOMPARE(doc.GetHeadCount(), 1); // a master head, so the template can be edited and printed
}

// Input that cannot say its size is read to its end: a template through a pipe opens, an empty
// pipe or device is an empty template, refused where the caller asks for a template.
void TestTemplateFile::inputWithoutSize_data()
{
    // The first word tells what kind of input to make, the second what it holds; a path such as
    // /dev/null is opened as it stands.
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("acceptEmpty");
    QTest::addColumn<int>("startNumber"); // 0: refused
    QTest::newRow("template through a FIFO") << "fifo template" << false << 77;
    QTest::newRow("empty FIFO, accepted") << "fifo empty" << true << 1;
    QTest::newRow("empty FIFO, refused") << "fifo empty" << false << 0;
    QTest::newRow("/dev/null, refused") << "/dev/null" << false << 0;
    QTest::newRow("empty file, refused") << "file empty" << false << 0;
}

void TestTemplateFile::inputWithoutSize()
{
    QFETCH(QString, source);
    QFETCH(bool, acceptEmpty);
    QFETCH(int, startNumber);
    QByteArray bytes;
    if (source.endsWith("template")) {
        CSequoraDoc doc;
        doc.OnNewDocument();
        doc.m_nStartNumber = 77;
        const QString saved = m_dir.filePath("piped.sqt");
        QVERIFY(doc.OnSaveDocument(saved, nullptr));
        bytes = readFile(saved);
    }
    QString path = source;
    std::thread writer;
    if (source.startsWith("fifo")) {
        // mkfifo fails if the name exists, so each FIFO row uses its own tag as the name. Such a
        // tag must be unique and hold no slash.
        path = m_dir.filePath(QTest::currentDataTag());
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // Opening a FIFO to write waits until someone opens it to read, and the other way round,
        // so one thread alone would hang. The writer has its own copies of path and bytes.
        writer = std::thread([path, bytes] { writeFile(path, bytes); });
    } else if (source.startsWith("file")) {
        path = m_dir.filePath("zero.sqt");
        writeFile(path, bytes);
    }
    CSequoraDoc doc;
    doc.OnNewDocument();
    QString error;
    const bool opened = doc.OnOpenDocument(path, &error, nullptr, acceptEmpty);
    // Joined before the checks: a failing QCOMPARE returns at once, and destroying a thread that
    // is still joinable ends the program.
    if (writer.joinable())
        writer.join();
    QCOMPARE(opened, startNumber != 0);
    if (!opened) {
        QCOMPARE(error, QDir::toNativeSeparators(path) + " is empty: it holds no template.");
        return;
    }
    QCOMPARE(doc.m_nStartNumber, startNumber);
    QCOMPARE(doc.GetHeadCount(), 1);
}

// Input that never ends is read only as far as a template can reach.
void TestTemplateFile::endlessInputIsBounded()
{
    QFile zero(QStringLiteral("/dev/zero"));
    QVERIFY(zero.open(QIODevice::ReadOnly));
    try {
        ReadToEnd(&zero, 3 * (1 << 20) + 5);
        QFAIL("read without end");
    } catch (const ArchiveError &e) {
        QCOMPARE(e.message(), QStringLiteral("It holds more than any template can (3145733 bytes)."));
    }
    QBuffer exact;
    exact.setData(QByteArray(100, 'x'));
    QVERIFY(exact.open(QIODevice::ReadOnly));
    QCOMPARE(ReadToEnd(&exact, 100).size(), 100); // the limit itself is allowed
}

void TestTemplateFile::unreadableStoredPdf_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<int>("page");
    QTest::newRow("not a PDF") << QByteArray("%PDF-1.4 this is no PDF at all") << 1;
    QTest::newRow("page it lacks") << makeTestPdf({{}, {}}) << 5;
}

void TestTemplateFile::unreadableStoredPdf()
{
    QFETCH(QByteArray, pdf);
    QFETCH(int, page);
    QByteArray bytes = defaultTemplateBytes();
    // Takes off the PDF's length and page number, 4 bytes each, and leaves its empty path, so that
    // the tail can be written anew with a PDF behind it.
    bytes.chop(8);
    Bytes tail;
    tail.u32(quint32(pdf.size())).i32(page).raw(pdf);
    bytes += tail.data();
    const QString path = m_dir.filePath("badpdf.sqt");
    writeFile(path, bytes);

    CSequoraDoc doc;
    QString error, warning;
    // A stored PDF that cannot be shown does not stop the template from opening: the call
    // succeeds, the warning is filled, and there is no valid page.
    QVERIFY2(doc.OnOpenDocument(path, &error, &warning), qPrintable(error));
    QVERIFY(!warning.isEmpty());
    QVERIFY(!doc.m_pdfPage.IsValid());
    QCOMPARE(doc.m_nPdfLength, quint32(pdf.size()));

    // Nothing is lost: saving writes the same file again.
    const QString again = m_dir.filePath("badpdf-again.sqt");
    QVERIFY(doc.OnSaveDocument(again, nullptr));
    QCOMPARE(readFile(again), bytes);
}

void TestTemplateFile::failedSaveKeepsPreviousFile_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("limit");
    QTest::newRow("larger than the write buffer") << true << 4096;
    // The whole file sits in the buffer until the commit: its failure must not be lost there.
    QTest::newRow("within the write buffer") << false << 100;
}

void TestTemplateFile::failedSaveKeepsPreviousFile()
{
    QFETCH(bool, large);
    QFETCH(int, limit);
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.sqt");
    const QByteArray previous = large ? defaultTemplateBytes() : QByteArray(50, 'x');
    writeFile(path, previous);

    CSequoraDoc doc;
    fillSample(doc);
    if (large)
        doc.SetPdf(PdfContent::open(makeTestPdf(QList<TestPage>(200))), "big.pdf", 1);

    // Writes beyond the limit fail (as on a full disk), also for root.
    std::signal(SIGXFSZ, SIG_IGN);
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with EFBIG instead, the error text looked for below.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, because a process without privileges could not raise the
    // hard one again.
    small.rlim_cur = rlim_t(limit);
    setrlimit(RLIMIT_FSIZE, &small);
    QString error;
    const bool saved = doc.OnSaveDocument(path, &error);
    // Put back before the checks: they return on failure, and the limit would then stay on for
    // whatever this process writes next.
    setrlimit(RLIMIT_FSIZE, &old);

    QVERIFY(!saved);
    QVERIFY2(error.contains("File too large"), qPrintable(error));
    QCOMPARE(readFile(path), previous);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.sqt"}); // no leftovers
    // The document takes over a path only when the save succeeds.
    QVERIFY(doc.GetPathName().isEmpty());
}

QTEST_APPLESS_MAIN(TestTemplateFile)
#include "tst_templatefile.moc"
