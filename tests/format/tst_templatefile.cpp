#include "format/archive.h"
#include "format/sqtcodec.h"
#include "fuzzseeds.h"
#include "pdf/pdfcontent.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "twipstest.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

Q_DECLARE_METATYPE(std::function<void(HeadFont &)>)
Q_DECLARE_METATYPE(Template)
Q_DECLARE_METATYPE(Ink)

namespace {

// Little-endian bytes as the file tables give them.
class Bytes
{
public:
    Bytes() : m_stream(&m_data, QIODevice::WriteOnly)
    {
        // QDataStream writes big-endian unless told otherwise, which would reverse each multi-byte
        // number.
        m_stream.setByteOrder(QDataStream::LittleEndian);
    }
    Bytes &i32(qint32 v)
    {
        m_stream << v;
        return *this;
    }
    Bytes &u32(quint32 v)
    {
        m_stream << v;
        return *this;
    }
    Bytes &u16(quint16 v)
    {
        m_stream << v;
        return *this;
    }
    Bytes &u8(quint8 v)
    {
        m_stream << v;
        return *this;
    }
    Bytes &raw(const QByteArray &b)
    {
        // The stream operator for a QByteArray would put a four-byte length first; writeRawData
        // adds nothing.
        m_stream.writeRawData(b.constData(), int(b.size()));
        return *this;
    }
    QByteArray data() const { return m_data; }

private:
    // Declared before m_stream, which is constructed on its address and writes into it.
    QByteArray m_data;
    QDataStream m_stream;
};

// The fixed part of a default head record and its two strings ("No." and empty).
void defaultHead(Bytes &b, qint32 x, qint32 y)
{
    // A record with these strings takes 141 bytes: 8 for the position, 40 for the extents and
    // boxes, 24 for six numbers, 60 for the font, 4 for the colour and 5 for the two strings.
    b.i32(x).i32(y);
    for (int i = 0; i < 10; ++i)
        b.i32(0); // extent, box, caption box
    // These six numbers start at byte 48 of the record. The fourth, at byte 60, is the seed, which
    // handMadeFileReads patches.
    b.i32(0).i32(1).i32(1).i32(0).i32(5).i32(0);
    QByteArray face("Times New Roman");
    // The face name fills a fixed 32-byte field. Unpadded, its 15 letters would pull the colour
    // and the strings 17 bytes forward.
    face.resize(32, '\0');
    b.i32(-21).i32(0).i32(0).i32(0).i32(700);
    b.u8(0).u8(0).u8(0).u8(0).u8(8).u8(0).u8(2).u8(0x12).raw(face);
    b.u32(0);
    // A short string is one length byte followed by its text, without a terminator; an empty one
    // is the zero byte alone.
    b.u8(3).raw("No.").u8(0);
}

QByteArray defaultTemplateBytes()
{
    // Offsets the other tests rely on: orientation 9, order 33, head count 34, head record 38, its
    // font 110, its colour 170, the end of the head 179. The last nine bytes are the PDF's file
    // name (empty), its length and its page number.
    Bytes b;
    b.u8(0).i32(12240).i32(15840).u16(1).u16(1);
    b.i32(1).i32(1).i32(0).i32(1).i32(10).u8(1).u32(1);
    defaultHead(b, 180, -360);
    b.u8(0).u32(0).i32(1);
    return b.data();
}

// A file that cannot be opened gives the same empty result as an empty file, so the caller's
// comparison with expected bytes is what reveals it.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed check in here records the failure but returns only from this helper; the calling test
// goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A template with two customised heads and a three-page PDF showing page 2.
Template sample()
{
    Template doc = newTemplate();
    doc.printerName = "Shop Printer";
    doc.startNumber = 250;
    doc.copies = 2;
    doc.skip = 1;
    doc.step = 3;
    doc.totalPages = 40;
    doc.order = NumberOrder::Descending;
    doc.orientation = Orientation::Landscape;
    doc.paperCode = 9;
    // Added to the master head that newTemplate supplies, this becomes heads[1].
    Head h = doc.newHead();
    h.preface = QString::fromUtf8("Ticket \u20AC"); // the euro sign: 0x80 in Windows-1252
    h.suffix = "/B";
    h.rotation = 90;
    h.seed = 1000;
    h.box = {1, 2, 3, 4};
    h.color = QColor(0xFF, 0, 0);
    h.font.family = "Arial";
    h.font.italic = true;
    doc.heads.append(h);
    // Only the second page has its own size and a rotation of 90, so a reader that picked the
    // wrong page would be noticed. pdfPage counts from 1.
    doc.pdf = makeTestPdf({{}, {300, 400, 90}, {}});
    doc.pdfFileName = "/home/u/form.pdf";
    doc.pdfPage = 2;
    return doc;
}

// Reads a file that must open.
Template readTemplate(const QString &path)
{
    Template doc;
    bool empty = true;
    QString error;
    // A failure here only prints a warning. The test fails later, when the returned template does
    // not compare as expected.
    if (!SqtCodec::readFile(path, &doc, &empty, &error) || empty)
        qWarning("%s does not open: %s", qPrintable(path), qPrintable(error));
    return doc;
}

} // namespace

class TestTemplateFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultFileIsByteExact();
    void handMadeFileReads();
    void fileWithoutHeadsGetsMaster();
    void stringLengths_data();
    void stringLengths();
    void readsLongAndWideForms_data();
    void readsLongAndWideForms();
    void roundTripWithPdf();
    void editedFontKeepsTheRestOfItsRecord_data();
    void editedFontKeepsTheRestOfItsRecord();
    void anyScriptInTheUtf16Form();
    void extensionRoundTrip();
    void inkRoundTrip_data();
    void inkRoundTrip();
    void seriesRoundTrip_data();
    void seriesRoundTrip();
    void outputRoundTrip_data();
    void outputRoundTrip();
    void seriesIdTakenAsTheRegisterKeysIt_data();
    void seriesIdTakenAsTheRegisterKeysIt();
    void damagedExtension_data();
    void damagedExtension();
    void badDataKeyLeavesTheRest();
    void dataFileBesideTheTemplate();
    void oddStoredValuesGoBackAsTheyWere_data();
    void oddStoredValuesGoBackAsTheyWere();
    void everyTruncationFailsCleanly();
    void lyingLengthsFail_data();
    void lyingLengthsFail();
    void emptyFileReadsAsEmpty();
    void inputWithoutSize_data();
    void inputWithoutSize();
    void endlessInputIsBounded();
    void unreadableStoredPdf_data();
    void unreadableStoredPdf();
    void failedSaveKeepsPreviousFile_data();
    void failedSaveKeepsPreviousFile();

private:
    // Shared by the tests and removed with this object. A test that uses it should choose file
    // names of its own.
    QTemporaryDir m_dir;
};

void TestTemplateFile::initTestCase()
{
    // When initTestCase fails, Qt Test runs none of the other tests, so they can rely on the
    // directory.
    QVERIFY(m_dir.isValid());
}

void TestTemplateFile::defaultFileIsByteExact()
{
    const Template doc = newTemplate(); // no printer name
    const QString path = m_dir.filePath("default.sqt");
    QString error;
    QVERIFY2(SqtCodec::writeFile(path, doc, &error), qPrintable(error));
    const QByteArray bytes = readFile(path);
    QCOMPARE(bytes.size(), 188);
    QCOMPARE(bytes, defaultTemplateBytes());
    saveFuzzSeed("sqt", "default.sqt", bytes);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The file writer and the device writer must agree, since later tests use one or the other.
    SqtCodec::write(&out, doc);
    QCOMPARE(out.data(), bytes);
}

void TestTemplateFile::handMadeFileReads()
{
    // Two heads, the second with seed 7 at (1440, -1440), descending from 20 in steps of 2.
    Bytes b;
    // Printer name, paper size, then 2 for landscape and 9 for the paper code.
    b.u8(4).raw("Lab1").i32(11906).i32(16838).u16(2).u16(9);
    // Start 20, one copy, skip 0, step 2, five pages, order 0 for descending, two heads.
    b.i32(20).i32(1).i32(0).i32(2).i32(5).u8(0).u32(2);
    defaultHead(b, 180, -360);
    Bytes second;
    defaultHead(second, 1440, -1440);
    QByteArray head2 = second.data();
    head2[60] = 7; // the seed's low byte
    b.raw(head2);
    b.u8(0).u32(0).i32(1);
    const QString path = m_dir.filePath("hand.sqt");
    writeFile(path, b.data());

    Template doc;
    bool empty = true;
    QString error;
    QVERIFY2(SqtCodec::readFile(path, &doc, &empty, &error), qPrintable(error));
    QVERIFY(!empty);
    QCOMPARE(doc.printerName, QStringLiteral("Lab1"));
    QCOMPARE(doc.paper, (TwipSize{11906, 16838}));
    QVERIFY(doc.orientation == Orientation::Landscape);
    QCOMPARE(doc.paperCode, 9);
    QCOMPARE(doc.startNumber, 20);
    QCOMPARE(doc.step, 2);
    QCOMPARE(doc.totalPages, 5);
    QVERIFY(doc.order == NumberOrder::Descending);
    QCOMPARE(doc.heads.size(), 2);
    QCOMPARE(doc.heads[0].preface, QStringLiteral("No."));
    QCOMPARE(doc.heads[0].font.family, QStringLiteral("Times New Roman"));
    QCOMPARE(doc.heads[0].font.height, -21);
    QCOMPARE(doc.heads[0].font.weight, 700);
    QCOMPARE(doc.heads[0].color, QColor(Qt::black));
    QCOMPARE(doc.heads[1].pos, (TwipPoint{1440, -1440}));
    // Descending, so the first page carries the highest number: 20 + 2 * (5 - 1) = 28, and the
    // seed of 7 makes it 35.
    QCOMPARE(doc.headValue(0, doc.heads[1]), qint64(20 + 2 * 4 + 7));
}

// The editor and the printing code expect a master head.
void TestTemplateFile::fileWithoutHeadsGetsMaster()
{
    const QByteArray whole = defaultTemplateBytes();
    // Keeps the 34 bytes before the head count, writes a count of zero, and goes on at 179, just
    // after the head record.
    QByteArray bytes = whole.left(34) + QByteArray(4, '\0') + whole.mid(179);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    const Template doc = SqtCodec::read(&in);
    QCOMPARE(doc.heads.size(), 1);
    QCOMPARE(doc.heads[0], newTemplate().heads[0]);
}

void TestTemplateFile::stringLengths_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("prefix");
    // Lengths up to 254 fit in one byte. The byte FF announces a 16-bit length: 300 is 0x012C,
    // stored as 2C 01.
    QTest::newRow("empty") << 0 << QByteArray::fromHex("00");
    QTest::newRow("254") << 254 << QByteArray::fromHex("fe");
    QTest::newRow("255") << 255 << QByteArray::fromHex("ffff00");
    QTest::newRow("300") << 300 << QByteArray::fromHex("ff2c01");
    QTest::newRow("65533") << 65533 << QByteArray::fromHex("fffdff");
    // 65534 would be FFFE as a 16-bit length, but that value marks a UTF-16 string. The length
    // therefore moves to the 32-bit form, announced by FF FF FF, one step earlier than its size
    // alone would need.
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
    // Prefix and text account for the whole output, so nothing such as a terminator is written
    // after them.
    QCOMPARE(out.data().size(), prefix.size() + length);

    QBuffer in;
    in.setData(out.data());
    in.open(QIODevice::ReadOnly);
    QByteArray back;
    Archive(&in, Archive::Loading).string(back);
    QCOMPARE(back, text);
    // The read must stop exactly at the end of the string, or the next field of a file would start
    // at the wrong byte.
    QCOMPARE(in.pos(), in.size());
}

void TestTemplateFile::readsLongAndWideForms_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("text");
    // Seven FF bytes step past the 8-, 16- and 32-bit lengths; the eight bytes after them hold the
    // length 3.
    QTest::newRow("64-bit length")
        << QByteArray::fromHex("ffffffffffffff0300000000000000616263") << QByteArray("abc");
    // After the mark FF FE FF the length counts characters, not bytes: 3 means six bytes of text.
    QTest::newRow("UTF-16, short")
        << QByteArray::fromHex("fffeff03610062006300") << QByteArray("abc");
    // U+20AC, low byte first, becomes the single byte 80 of Windows-1252.
    QTest::newRow("UTF-16, euro sign") << QByteArray::fromHex("fffeff01ac20") << QByteArray("\x80");
    // Read into a byte array, a character the code page lacks turns into a question mark.
    // anyScriptInTheUtf16Form shows that a template's own texts keep it.
    QTest::newRow("UTF-16, no code-page form")
        << QByteArray::fromHex("fffeff014e2d") << QByteArray("?");
    // The length after the UTF-16 mark uses the same escapes: FF, then 0002 in 16 bits.
    QTest::newRow("UTF-16, u16 length")
        << QByteArray::fromHex("fffeffff0200") + QByteArray::fromHex("41004200")
        << QByteArray("AB");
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
    const Template doc = sample();
    const QString path = m_dir.filePath("sample.sqt");
    QString error;
    QVERIFY2(SqtCodec::writeFile(path, doc, &error), qPrintable(error));
    const QByteArray file = readFile(path);
    QVERIFY(file.endsWith(doc.pdf));       // embedded byte for byte, last in the file
    QVERIFY(file.contains("Ticket \x80")); // text is stored as Windows-1252
    saveFuzzSeed("sqt", "sample-with-pdf.sqt", file);

    Template back = readTemplate(path);
    QCOMPARE(back.pdf, doc.pdf);
    const PdfPage page = PdfPageOf(back.pdf, back.pdfPage, &error);
    QVERIFY2(page.IsValid(), qPrintable(error));
    QCOMPARE(page.number(), 2);
    QCOMPARE(page.rotation(), 90);
    QCOMPARE(back.pdfFileName, QStringLiteral("/home/u/form.pdf"));
    QCOMPARE(back.heads[1].box, (TwipRect{1, 2, 3, 4})); // caches are stored as they are
    QCOMPARE(back.heads[1].preface, doc.heads[1].preface);
    QCOMPARE(back.heads[1].color, QColor(0xFF, 0, 0));
    // Equal in every value but the font records, which a read keeps to write them back.
    for (Head &head : back.heads) {
        // 60 bytes is the whole stored font record. The templates made in memory have none, so it
        // is cleared before the comparison.
        QCOMPARE(head.font.stored.size(), 60);
        head.font.stored.clear();
    }
    QVERIFY(back == doc);

    // Saved again, the file is the same byte for byte.
    const QString again = m_dir.filePath("again.sqt");
    // Reads the file again instead of using back, whose stored font records were cleared above.
    QVERIFY(SqtCodec::writeFile(again, readTemplate(path), &error));
    QCOMPARE(readFile(again), file);
}

using FontChange = std::function<void(HeadFont &)>;

void TestTemplateFile::editedFontKeepsTheRestOfItsRecord_data()
{
    // The default file's font record is at offset 110: height 110, italic 130, face name 138-169.
    QTest::addColumn<FontChange>("change");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("written");
    // Replacing nothing at offset 0 leaves the expected bytes as they were, so this row asks for
    // an identical file.
    QTest::newRow("unchanged") << FontChange([](HeadFont &) {}) << 0 << QByteArray();
    // -30 is FFFFFFE2 in two's complement, stored low byte first.
    QTest::newRow("height") << FontChange([](HeadFont &f) { f.height = -30; }) << 110
                            << QByteArray::fromHex("e2ffffff");
    QTest::newRow("italic") << FontChange([](HeadFont &f) { f.italic = true; }) << 130
                            << QByteArray("\x01");
    // A new face is written whole: nothing of the old name stays after it.
    QTest::newRow("face") << FontChange([](HeadFont &f) { f.family = "Arial"; }) << 138
                          << QByteArray("Arial").leftJustified(32, '\0');
}

namespace {

QByteArray bytesOf(const Template &t)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    SqtCodec::write(&buffer, t);
    return out;
}

// Takes its own copy of the bytes because QBuffer needs an array it may modify. A file that cannot
// be read at all throws ArchiveError from here.
Template fromBytes(QByteArray bytes, QString *warning = nullptr)
{
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    return SqtCodec::read(&in, warning);
}

// A template whose second head uses every key of the extension block, with keys of a later
// version at both levels.
Template extended()
{
    Template t = newTemplate();
    Head h = t.newHead();
    h.kind = HeadKind::Qr;
    h.data = QStringLiteral("https://tickets.example.org/v/{number}");
    h.humanReadable = false;
    h.symbolSize = 1440;
    h.check = CheckDigit::Luhn;
    h.numerals = Numerals::Series;
    h.align = Alignment::Centre;
    h.font.family = QStringLiteral("A Family Name Far Too Long For The Font Record");
    h.ink = Ink{Ink::Kind::Spot, {0, 0.85, 1, 0.05}, QStringLiteral("Raffle Red / 485"), false};
    h.extraKeys.insert(QStringLiteral("tint"), QStringLiteral("later"));
    t.heads.append(h);
    t.extraKeys.insert(QStringLiteral("later"), QJsonArray{1, 2});
    t.tickets = TicketLayout{1, 2, 5760, 0, 3, false, true, true};
    t.lastNumber = 3;
    t.printBackground = false;
    t.backgroundAtOwnSize = true;
    return t;
}

} // namespace

// A text Windows-1252 cannot hold goes in the UTF-16 string form and reads back whole; one it
// can hold stays single-byte.
void TestTemplateFile::anyScriptInTheUtf16Form()
{
    Template t = newTemplate();
    t.heads[0].preface = QStringLiteral("Счёт №");
    t.heads[0].suffix = QStringLiteral("/B");
    const QByteArray bytes = bytesOf(t);
    QByteArray wide("\xFF\xFE\xFF\x06", 4);
    // Each character is written low byte first, matching the file's byte order.
    for (QChar c : QStringLiteral("Счёт №"))
        wide.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QVERIFY(bytes.contains(wide));
    QVERIFY(bytes.contains(QByteArray("\x02/B", 3)));
    // "No." took 4 bytes and gives way to 4 + 6 * 2 = 16; the empty suffix took 1 byte and now
    // takes 3. That makes 188 - 4 + 16 + 2 = 202.
    QCOMPARE(bytes.size(), 188 - 4 + wide.size() + 2); // "No." and "" replaced
    QCOMPARE(fromBytes(bytes).heads[0].preface, QStringLiteral("Счёт №"));
    QCOMPARE(bytesOf(fromBytes(bytes)), bytes);
}

// The block follows the record only when needed; it reads back to the same template and writes
// the same bytes, keys of later versions included. A reader of the record alone stops before it.
void TestTemplateFile::extensionRoundTrip()
{
    const Template t = extended();
    const QByteArray bytes = bytesOf(t);
    Template plain = t;
    plain.heads[1] = plain.newHead();
    plain.heads[1].pos = t.heads[1].pos;
    plain.extraKeys = {};
    plain.tickets.reset();
    plain.lastNumber.reset();
    plain.printBackground = true;
    plain.backgroundAtOwnSize = false;
    const QByteArray record = bytesOf(plain);
    QVERIFY(!bytes.contains("SQX1") || bytes.indexOf("SQX1") >= record.size() - 40);
    const qsizetype at = bytes.indexOf("SQX1");
    QVERIFY(at > 0);
    quint32 length = 0;
    std::memcpy(&length, bytes.constData() + at + 4, 4);
    QCOMPARE(qsizetype(at + 8 + length), bytes.size());

    QString warning;
    const Template back = fromBytes(bytes, &warning);
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    Template compared = back;
    for (Head &head : compared.heads)
        head.font.stored.clear(); // what a read keeps of the font records to write them back
    QVERIFY(compared == t);
    QCOMPARE(bytesOf(back), bytes);
    // The record alone, as an older reader sees it.
    const Template older = fromBytes(bytes.left(at));
    QCOMPARE(older.heads.size(), 2);
    QCOMPARE(older.heads[1].kind, HeadKind::Text);
    saveFuzzSeed("sqt", "extended.sqt", bytes);

    // Nothing beyond the record: no block, the file as before.
    QCOMPARE(bytesOf(newTemplate()).size(), 188);
    QVERIFY(!bytesOf(plain).contains("SQX1"));
}

void TestTemplateFile::inkRoundTrip_data()
{
    QTest::addColumn<Ink>("ink");
    QTest::addColumn<QByteArray>("written"); // the second head's object; none: no block at all
    QTest::newRow("plain") << Ink() << QByteArray();
    QTest::newRow("plain, told to overprint")
        << Ink{Ink::Kind::Plain, {}, {}, true} << QByteArray("{\"overprint\":true}");
    QTest::newRow("process") << Ink{Ink::Kind::Process, {0.1, 0.25, 0.5, 0.75}, {}, {}}
                             << QByteArray("{\"ink\":{\"cmyk\":[0.1,0.25,0.5,0.75]}}");
    Ink knockout = Ink::processBlack();
    knockout.overprint = false;
    QTest::newRow("black that knocks out")
        << knockout << QByteArray("{\"ink\":{\"cmyk\":[0,0,0,1]},\"overprint\":false}");
    QTest::newRow("spot") << Ink::numberingRed()
                          << QByteArray(
                                 "{\"ink\":{\"cmyk\":[0,1,1,0],\"spot\":\"Numbering Red\"}}");
    QTest::newRow("spot named in any script")
        << Ink{Ink::Kind::Spot, {0, 0.2, 0.9, 0.1}, QStringLiteral("Золото \"1\" (金)"), true}
        << QByteArray("{\"ink\":{\"cmyk\":[0,0.2,0.9,0.1],\"spot\":\"Золото \\\"1\\\" "
                      "(金)\"},\"overprint\":true}");
}

// A head's ink goes in the block as its kind needs it, and reads back as it was; a plain ink
// that keeps its default writes nothing, so that the file is as before.
void TestTemplateFile::inkRoundTrip()
{
    QFETCH(Ink, ink);
    QFETCH(QByteArray, written);
    Template t = newTemplate();
    t.heads.append(t.newHead());
    const QByteArray plain = bytesOf(t);
    t.heads[1].ink = ink;
    const QByteArray bytes = bytesOf(t);
    if (written.isEmpty()) {
        QCOMPARE(bytes, plain);
        return;
    }
    QCOMPARE(bytes.mid(plain.size() + 8), "{\"heads\":[{}," + written + "]}");
    QString warning;
    const Template back = fromBytes(bytes, &warning);
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    QCOMPARE(back.heads[1].ink, ink);
    QCOMPARE(back.heads[0].ink, Ink());
    QCOMPARE(bytesOf(back), bytes);
}

void TestTemplateFile::seriesRoundTrip_data()
{
    QTest::addColumn<Template>("tmpl");
    Template plain = newTemplate();
    plain.seriesId = QStringLiteral("6f1c2a4e-9b1d-4c55-8a0e-3d2f7b9e1c01");
    plain.seriesName = QStringLiteral("Invoices");
    QTest::newRow("the series alone") << plain;
    Template named = plain;
    named.seriesName = QStringLiteral("Rechnungen \"2027\"\tFiliale Köln – 請求書");
    QTest::newRow("a name in any script, with quotes and a tab") << named;
    Template unnamed = plain;
    unnamed.seriesName.clear();
    QTest::newRow("not named yet") << unnamed;
    Template withRest = extended();
    withRest.seriesId = plain.seriesId;
    withRest.seriesName = plain.seriesName;
    QTest::newRow("with the rest of the block") << withRest;
}

// A template's series travels in the extension block, which it alone calls for, and reads back to
// the same bytes; without one, the file is as before.
void TestTemplateFile::seriesRoundTrip()
{
    QFETCH(Template, tmpl);
    const QByteArray bytes = bytesOf(tmpl);
    QVERIFY(bytes.contains("SQX1"));
    QString warning;
    const Template back = fromBytes(bytes, &warning);
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    QCOMPARE(back.seriesId, tmpl.seriesId);
    QCOMPARE(back.seriesName, tmpl.seriesName);
    QCOMPARE(bytesOf(back), bytes);

    Template older = tmpl;
    older.seriesId.clear();
    older.seriesName.clear();
    const QByteArray olderBytes = bytesOf(older);
    const Template olderBack = fromBytes(olderBytes);
    QVERIFY(olderBack.seriesId.isEmpty() && olderBack.seriesName.isEmpty());
    QCOMPARE(bytesOf(olderBack), olderBytes);
    if (older.heads.size() == 1)
        QCOMPARE(olderBytes, defaultTemplateBytes());
}

void TestTemplateFile::outputRoundTrip_data()
{
    QTest::addColumn<OutputSettings>("output");
    QTest::addColumn<QByteArray>("json"); // what the block says of it
    QTest::newRow("PDF/X, 3 mm bleed, marks")
        << OutputSettings{true, 170, true}
        << QByteArray("\"output\":{\"bleed\":170,\"marks\":true,\"pdfx\":true}");
    QTest::newRow("PDF/X alone") << OutputSettings{true, 0, false}
                                 << QByteArray("\"output\":{\"pdfx\":true}");
    QTest::newRow("a bleed alone")
        << OutputSettings{false, 2880, false} << QByteArray("\"output\":{\"bleed\":2880}");
    QTest::newRow("marks alone") << OutputSettings{false, 0, true}
                                 << QByteArray("\"output\":{\"marks\":true}");
}

// The print-ready output is kept in the block, written only when it is not the default, and
// reads back to the same bytes.
void TestTemplateFile::outputRoundTrip()
{
    QFETCH(OutputSettings, output);
    QFETCH(QByteArray, json);
    Template t = newTemplate();
    t.output = output;
    const QByteArray bytes = bytesOf(t);
    QVERIFY2(bytes.contains(json), bytes.mid(bytes.indexOf("SQX1")).constData());
    QString warning;
    const Template back = fromBytes(bytes, &warning);
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    QCOMPARE(back.output, output);
    QCOMPARE(bytesOf(back), bytes);

    t.output = OutputSettings{};
    QCOMPARE(bytesOf(t), defaultTemplateBytes());
}

// A series id written by hand with braces or in capitals is the same UUID: read as the register
// keys it, not left out with the whole block.
void TestTemplateFile::seriesIdTakenAsTheRegisterKeysIt_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::newRow("braces") << QByteArray("{6f1c2a4e-9b1d-4c55-8a0e-3d2f7b9e1c01}");
    QTest::newRow("capitals") << QByteArray("6F1C2A4E-9B1D-4C55-8A0E-3D2F7B9E1C01");
    QTest::newRow("both") << QByteArray("{6F1C2A4E-9b1d-4c55-8a0e-3d2f7b9e1c01}");
}

void TestTemplateFile::seriesIdTakenAsTheRegisterKeysIt()
{
    QFETCH(QByteArray, id);
    Template t = newTemplate();
    t.heads.append(t.newHead());
    const QByteArray json = "{\"heads\":[{},{}],\"series\":{\"id\":\"" + id + "\",\"name\":\"I\"}}";
    QByteArray block("SQX1");
    const quint32 n = quint32(json.size());
    block.append(reinterpret_cast<const char *>(&n), 4);
    QString warning;
    const Template back = fromBytes(bytesOf(t) + block + json, &warning);
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    QCOMPARE(back.seriesId, QStringLiteral("6f1c2a4e-9b1d-4c55-8a0e-3d2f7b9e1c01"));
    QCOMPARE(back.seriesName, QStringLiteral("I"));
}

void TestTemplateFile::damagedExtension_data()
{
    QTest::addColumn<QByteArray>("tail"); // after the record
    QTest::addColumn<bool>("reported");
    auto block = [](const QByteArray &json, qint64 claimed = -1) {
        QByteArray b("SQX1");
        const quint32 n = quint32(claimed < 0 ? json.size() : claimed);
        b.append(reinterpret_cast<const char *>(&n), 4);
        return b + json;
    };
    QTest::newRow("longer than the file") << block("{}", 4000) << true;
    QTest::newRow("cut after the mark") << QByteArray("SQX1\x02", 5) << true;
    QTest::newRow("not JSON") << block("{\"heads\": [") << true;
    QTest::newRow("an array, not an object") << block("[1]") << true;
    QTest::newRow("heads not a list") << block("{\"heads\": 3}") << true;
    QTest::newRow("a head not an object") << block("{\"heads\": [{}, 7]}") << true;
    QTest::newRow("size of the wrong type")
        << block("{\"heads\": [{}, {\"size\": \"big\"}]}") << true;
    QTest::newRow("check of the wrong type") << block("{\"heads\": [{}, {\"check\": 11}]}") << true;
    QTest::newRow("more heads than the template") << block("{\"heads\": [{}, {}, {}]}") << true;
    QTest::newRow("a size past any number")
        << block("{\"heads\": [{}, {\"size\": 1e300}]}") << true;
    QTest::newRow("printBackground of the wrong type") << block("{\"printBackground\": 0}") << true;
    QTest::newRow("backgroundAtOwnSize of the wrong type")
        << block("{\"backgroundAtOwnSize\": 1}") << true;
    QTest::newRow("data without a file") << block("{\"data\": {\"columns\": []}}") << true;
    QTest::newRow("data columns not names")
        << block("{\"data\": {\"file\": \"a.csv\", \"columns\": [1]}}") << true;
    QTest::newRow("required of the wrong type")
        << block("{\"heads\": [{}, {\"required\": \"yes\"}]}") << true;
    QTest::newRow("an ink that is a name")
        << block("{\"heads\": [{}, {\"ink\": \"red\"}]}") << true;
    QTest::newRow("an ink of three values")
        << block("{\"heads\": [{}, {\"ink\": {\"cmyk\": [0, 1, 1]}}]}") << true;
    QTest::newRow("an ink beyond full")
        << block("{\"heads\": [{}, {\"ink\": {\"cmyk\": [0, 1.5, 1, 0]}}]}") << true;
    QTest::newRow("an ink below none")
        << block("{\"heads\": [{}, {\"ink\": {\"cmyk\": [0, -0.1, 1, 0]}}]}") << true;
    QTest::newRow("an ink value that is text")
        << block("{\"heads\": [{}, {\"ink\": {\"cmyk\": [0, \"1\", 1, 0]}}]}") << true;
    QTest::newRow("a spot without its mix")
        << block("{\"heads\": [{}, {\"ink\": {\"spot\": \"Gold\"}}]}") << true;
    QTest::newRow("a spot without a name")
        << block("{\"heads\": [{}, {\"ink\": {\"spot\": \"\", \"cmyk\": [0, 0, 1, 0]}}]}") << true;
    QTest::newRow("a spot name that is a number")
        << block("{\"heads\": [{}, {\"ink\": {\"spot\": 485, \"cmyk\": [0, 0, 1, 0]}}]}") << true;
    QTest::newRow("overprint of the wrong type")
        << block("{\"heads\": [{}, {\"overprint\": 1}]}") << true;
    QTest::newRow("an ink of a later version: kept")
        << block("{\"heads\":[{},{\"ink\":{\"cmyk\":[0,1,1,0],\"tint\":0.5}}]}") << false;
    QTest::newRow("tickets in no order")
        << block("{\"tickets\": {\"rows\": 2, \"columns\": 4, \"across\": 0, \"down\": 0, "
                 "\"count\": 8, \"order\": \"diagonal\"}}")
        << true;
    QTest::newRow("tickets without rows")
        << block("{\"tickets\": {\"columns\": 4, \"across\": 0, \"down\": 0, \"count\": 8, "
                 "\"order\": \"across\"}}")
        << true;
    QTest::newRow("a last number that is text") << block("{\"lastNumber\": \"1003\"}") << true;
    QTest::newRow("a negative last number") << block("{\"lastNumber\": -1}") << true;
    QTest::newRow("a series that is text") << block("{\"series\": \"Invoices\"}") << true;
    QTest::newRow("a series id that is no UUID")
        << block("{\"series\": {\"id\": \"invoices-2027\", \"name\": \"Invoices\"}}") << true;
    QTest::newRow("a series name that is a number")
        << block("{\"series\": {\"id\": \"6f1c2a4e-9b1d-4c55-8a0e-3d2f7b9e1c01\", \"name\": 7}}")
        << true;
    QTest::newRow("output that is not an object") << block("{\"output\": true}") << true;
    QTest::newRow("pdfx of the wrong type") << block("{\"output\": {\"pdfx\": 1}}") << true;
    QTest::newRow("a negative bleed") << block("{\"output\": {\"bleed\": -170}}") << true;
    QTest::newRow("a bleed of a fraction") << block("{\"output\": {\"bleed\": 1.5}}") << true;
    QTest::newRow("a bleed past any press") << block("{\"output\": {\"bleed\": 1e9}}") << true;
    QTest::newRow("marks as text") << block("{\"output\": {\"marks\": \"yes\"}}") << true;
    QTest::newRow("print-ready output: read and kept")
        << block("{\"heads\":[{},{}],\"output\":{\"bleed\":170,\"pdfx\":true}}") << false;
    QTest::newRow("a series: read and kept")
        << block("{\"heads\":[{},{}],\"series\":{\"id\":\"6f1c2a4e-9b1d-4c55-8a0e-3d2f7b9e1c01\","
                 "\"name\":\"Invoices\"}}")
        << false;
    QTest::newRow("other bytes: ignored") << QByteArray("trailing bytes") << false;
    // Written as this program writes JSON, so that what is kept comes back byte for byte.
    QTest::newRow("an unknown check: kept")
        << block("{\"heads\":[{},{\"check\":\"damm\"}]}") << false;
    QTest::newRow("an unknown key: kept")
        << block("{\"heads\":[{},{}],\"later\":{\"a\":1}}") << false;
    QTest::newRow("numbers only: read and kept")
        << block("{\"heads\":[{},{}],\"printBackground\":false}") << false;
    QTest::newRow("a ticket's artwork at its own size: read and kept")
        << block("{\"backgroundAtOwnSize\":true,\"heads\":[{},{}]}") << false;
}

// A block that cannot be used is reported and left out; the template itself always opens.
void TestTemplateFile::damagedExtension()
{
    QFETCH(QByteArray, tail);
    QFETCH(bool, reported);
    Template t = newTemplate();
    t.heads.append(t.newHead());
    t.startNumber = 77;
    const QByteArray record = bytesOf(t);
    QString warning;
    const Template back = fromBytes(record + tail, &warning);
    QCOMPARE(back.startNumber, 77);
    QCOMPARE(back.heads.size(), 2);
    QCOMPARE(back.heads[1].check, CheckDigit::None);
    QCOMPARE(back.printBackground, !tail.contains("\"printBackground\":false"));
    QCOMPARE(back.backgroundAtOwnSize, tail.contains("\"backgroundAtOwnSize\":true"));
    QVERIFY(!back.data);
    QCOMPARE(back.heads[1].ink, Ink());
    QCOMPARE(!warning.isEmpty(), reported);
    // A damaged series is left out with the rest of the block: the register then finds the
    // template's series by its path, as for a file from before it.
    QCOMPARE(back.seriesId.isEmpty(), reported || !tail.contains("\"series\""));
    if (!reported && tail.startsWith("SQX1"))
        QCOMPARE(bytesOf(back), record + tail); // kept as it came
}

// A data file described wrongly is left out alone: the block's other settings open, and the key
// goes back into the file as it came.
void TestTemplateFile::badDataKeyLeavesTheRest()
{
    Template t = newTemplate();
    t.heads.append(t.newHead());
    const QByteArray record = bytesOf(t);
    const QByteArray json =
        "{\"data\":{\"columns\":\"Name\",\"file\":\"d.csv\"},\"heads\":[{},{}],"
        "\"printBackground\":false,\"series\":{\"id\":\"6f1c2a4e-9b1d-4c55-8a0e-3d2f7b9e1c01\","
        "\"name\":\"Invoices\"}}";
    QByteArray tail("SQX1");
    const quint32 n = quint32(json.size());
    tail.append(reinterpret_cast<const char *>(&n), 4);
    tail += json;
    QString warning;
    const Template back = fromBytes(record + tail, &warning);
    QVERIFY(!back.data);
    QVERIFY(!back.printBackground);
    QCOMPARE(back.seriesName, QStringLiteral("Invoices"));
    QVERIFY2(warning.contains("data file"), qPrintable(warning));
    QCOMPARE(bytesOf(back), record + tail);
}

void TestTemplateFile::oddStoredValuesGoBackAsTheyWere_data()
{
    QTest::addColumn<int>("offset"); // in the default template's bytes
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<quint32>("changed"); // written once the program changed the value
    // The last column is what the file holds after the edit in the test, which sets portrait (1),
    // both flags off (0) and red.
    QTest::newRow("orientation 0") << 9 << 2 << quint32(0) << quint32(1);
    QTest::newRow("orientation 3") << 9 << 2 << quint32(3) << quint32(1);
    QTest::newRow("space before suffix 2") << 86 << 4 << quint32(2) << quint32(0);
    QTest::newRow("zero pad -1") << 94 << 4 << quint32(0xFFFFFFFF) << quint32(0);
    // Red sits in the lowest byte of a stored colour, so plain red is written as 0xFF and the odd
    // high byte disappears.
    QTest::newRow("colour with a high byte") << 170 << 4 << quint32(0x02FF0000) << quint32(0xFF);
    QTest::newRow("colour 0xFFFFFFFF") << 170 << 4 << quint32(0xFFFFFFFF) << quint32(0xFF);
}

// Values the program never writes (a flag of 2, a colour's high byte) read as what they mean and
// go back unchanged while the template says the same; a change writes the program's own value.
void TestTemplateFile::oddStoredValuesGoBackAsTheyWere()
{
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(quint32, value);
    QFETCH(quint32, changed);
    QByteArray odd = defaultTemplateBytes();
    // Copies the low bytes of the value, two for the orientation and four for the others; this
    // counts on a little-endian machine.
    std::memcpy(odd.data() + offset, &value, size_t(size));
    auto roundTrip = [](QByteArray bytes, const std::function<void(Template &)> &edit) {
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        Template t = SqtCodec::read(&in);
        // An empty function means no edit: the template is then written exactly as it was read.
        if (edit)
            edit(t);
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        SqtCodec::write(&buffer, t);
        return out;
    };
    QCOMPARE(roundTrip(odd, {}), odd);
    // All four values are edited in every row, but a row checks only the bytes at its own offset.
    const QByteArray edited = roundTrip(odd, [](Template &t) {
        t.orientation = Orientation::Portrait;
        t.heads[0].spaceBeforeSuffix = false;
        t.heads[0].zeroPad = false;
        t.heads[0].color = Qt::red;
    });
    // Starts at zero because a two-byte field fills only the lower half.
    quint32 written = 0;
    std::memcpy(&written, edited.constData() + offset, size_t(size));
    QCOMPARE(written, changed);
}

// A font changed in the program is written over the record the file held: its other fields (the
// quality, the bytes after the face name) go back as they were.
void TestTemplateFile::editedFontKeepsTheRestOfItsRecord()
{
    QFETCH(FontChange, change);
    QFETCH(int, offset);
    QFETCH(QByteArray, written);
    QByteArray bytes = defaultTemplateBytes();
    bytes[135] = 1;   // lfClipPrecision
    bytes[136] = 5;   // lfQuality
    // Offset 168 lies inside the face name's field, 138 to 169, well behind the 15 letters of the
    // name.
    bytes[168] = 'x'; // after the face name's terminator
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    Template doc = SqtCodec::read(&in);
    change(doc.heads[0].font);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    SqtCodec::write(&out, doc);
    // The expected file is the input with only the changed field replaced, so any other byte that
    // moved or was reset shows up. The replacement is made on a copy.
    QCOMPARE(out.data(), QByteArray(bytes).replace(offset, written.size(), written));
}

void TestTemplateFile::everyTruncationFailsCleanly()
{
    const QString full = m_dir.filePath("full.sqt");
    QVERIFY(SqtCodec::writeFile(full, sample(), nullptr));
    const QByteArray bytes = readFile(full);

    // Given values unlike a fresh template's, so that both a partial read and a reset to defaults
    // would be seen.
    Template current = newTemplate();
    current.startNumber = 77;
    current.heads.append(current.newHead());
    const Template before = current;

    const QString cut = m_dir.filePath("cut.sqt");
    // Starts at 1 because a file of no bytes is not an error but reads as empty. The last cut
    // lacks a single byte of the PDF, which the stored PDF length exposes.
    for (int length = 1; length < bytes.size(); ++length) {
        writeFile(cut, bytes.left(length));
        bool empty = true;
        QString error;
        QVERIFY2(!SqtCodec::readFile(cut, &current, &empty, &error),
                 qPrintable(QString::number(length)));
        QVERIFY(!empty);
        QCOMPARE(error, QStringLiteral("Unexpected file format."));
        QVERIFY2(current == before, qPrintable(QString::number(length)));
    }
}

void TestTemplateFile::lyingLengthsFail_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<QString>("message");
    // Offsets in the default 188-byte file.
    QTest::newRow("head count") << 34 << QByteArray::fromHex("ffffffff")
                                << "Unexpected file format.";
    // After the one real head only nine bytes remain, too few for a second record.
    QTest::newRow("head count one too many")
        << 34 << QByteArray::fromHex("02000000") << "Unexpected file format.";
    // Claims a name of 0x7FEEEEEE bytes, about 2 GB, in a file of 188.
    QTest::newRow("printer name, u32 length")
        << 0 << QByteArray::fromHex("ffffffeeeeee7f") << "Unexpected file format.";
    // The largest signed 64-bit length. It is refused with a different message from the other
    // rows.
    QTest::newRow("printer name, 64-bit length")
        << 0 << QByteArray::fromHex("ffffffffffffffffffffffffffff7f") << "Failed to open document.";
    QTest::newRow("PDF length") << 179 << QByteArray::fromHex("ffffffff")
                                << "Unexpected file format.";
}

void TestTemplateFile::lyingLengthsFail()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, patch);
    QFETCH(QString, message);
    QByteArray bytes = defaultTemplateBytes();
    bytes.replace(offset, patch.size(), patch);
    const QString path = m_dir.filePath("lying.sqt");
    writeFile(path, bytes);

    Template doc = newTemplate();
    bool empty = true;
    QString error;
    QVERIFY(!SqtCodec::readFile(path, &doc, &empty, &error));
    QCOMPARE(error, message);
    QCOMPARE(doc, newTemplate());

    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    // The device reader reports by exception what readFile turned into false and a message.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, SqtCodec::read(&in));
}

// An empty file holds no template: the reader says so and leaves the template as it was (what
// an empty file opens as is the document's choice).
void TestTemplateFile::emptyFileReadsAsEmpty()
{
    const QString path = m_dir.filePath("empty.sqt");
    writeFile(path, QByteArray());
    Template doc = newTemplate();
    doc.paper.cx = 11906;
    doc.orientation = Orientation::Landscape;
    doc.startNumber = 99;
    doc.heads.append(doc.newHead());
    const Template before = doc;
    // Set to the opposite of what is expected, so the reader has to assign it.
    bool empty = false;
    QString error;
    QVERIFY2(SqtCodec::readFile(path, &doc, &empty, &error), qPrintable(error));
    QVERIFY(empty);
    QCOMPARE(doc, before);
}

// Input that cannot say its size is read to its end: a template through a pipe opens, an empty
// pipe or device reads as empty.
void TestTemplateFile::inputWithoutSize_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("startNumber"); // 0: empty
    QTest::newRow("template through a FIFO") << "fifo template" << 77;
    // Only the template is kept; what follows it is read to the end and ignored, as in a file.
    QTest::newRow("template and more through a FIFO") << "fifo template trailing" << 77;
    QTest::newRow("template, extension and more through a FIFO")
        << "fifo template extension trailing" << 77;
    QTest::newRow("empty FIFO") << "fifo empty" << 0;
    QTest::newRow("/dev/null") << "/dev/null" << 0;
    QTest::newRow("empty file") << "file empty" << 0;
}

void TestTemplateFile::inputWithoutSize()
{
    QFETCH(QString, source);
    QFETCH(int, startNumber);
    QByteArray bytes;
    if (source.contains("template")) {
        Template doc = newTemplate();
        doc.startNumber = 77;
        if (source.contains("extension"))
            doc.printBackground = false; // kept in the extension block
        const QString saved = m_dir.filePath("piped.sqt");
        QVERIFY(SqtCodec::writeFile(saved, doc, nullptr));
        bytes = readFile(saved);
        if (source.contains("trailing"))
            bytes += QByteArray(3 << 20, 'x');
    }
    QString path = source;
    std::thread writer;
    if (source.startsWith("fifo")) {
        path = m_dir.filePath(QTest::currentDataTag());
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        writer = std::thread([path, bytes] { writeFile(path, bytes); });
    } else if (source.startsWith("file")) {
        path = m_dir.filePath("zero.sqt");
        writeFile(path, bytes);
    }
    Template doc = newTemplate();
    doc.startNumber = 5;
    bool empty = false;
    QString error;
    const bool read = SqtCodec::readFile(path, &doc, &empty, &error);
    if (writer.joinable())
        writer.join();
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(empty, startNumber == 0);
    QCOMPARE(doc.startNumber, startNumber == 0 ? 5 : startNumber);
    QCOMPARE(doc.heads.size(), 1);
    QCOMPARE(doc.printBackground, !source.contains("extension"));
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
        QCOMPARE(e.message(),
                 QStringLiteral("It holds more than any template can (3145733 bytes)."));
    }
    QBuffer exact;
    exact.setData(QByteArray(100, 'x'));
    QVERIFY(exact.open(QIODevice::ReadOnly));
    QCOMPARE(ReadToEnd(&exact, 100).size(), 100); // the limit itself is allowed
    // The buffer grows no further than the limit needs: a 4 GB input must not take 8 GB.
    constexpr qint64 kLimit = (5 << 20) + 3;
    QBuffer large;
    large.setData(QByteArray(kLimit, 'x'));
    QVERIFY(large.open(QIODevice::ReadOnly));
    const QByteArray all = ReadToEnd(&large, kLimit);
    QCOMPARE(all.size(), kLimit);
    QVERIFY2(all.capacity() <= kLimit + 1, qPrintable(QString::number(all.capacity())));
    // What is past the bytes worth keeping is read to the end, and counts, but is not kept.
    QVERIFY(large.seek(0));
    const QByteArray start = ReadToEnd(&large, kLimit, [](const QByteArray &) { return 10; });
    QCOMPARE(start, QByteArray(10, 'x'));
    QVERIFY(large.atEnd());
    QVERIFY(large.seek(0));
    QVERIFY_THROWS_EXCEPTION(ArchiveError,
                             ReadToEnd(&large, kLimit - 1, [](const QByteArray &) { return 10; }));
}

void TestTemplateFile::unreadableStoredPdf_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<int>("page");
    // Starts with a PDF header, so looking at the first bytes alone would not reveal that it
    // cannot be opened.
    QTest::newRow("not a PDF") << QByteArray("%PDF-1.4 this is no PDF at all") << 1;
    QTest::newRow("page it lacks") << makeTestPdf({{}, {}}) << 5;
}

void TestTemplateFile::unreadableStoredPdf()
{
    QFETCH(QByteArray, pdf);
    QFETCH(int, page);
    QByteArray bytes = defaultTemplateBytes();
    // Removes the PDF length and the page number, four bytes each. The empty file name before them
    // stays, and the new length, page and content follow it.
    bytes.chop(8);
    Bytes tail;
    tail.u32(quint32(pdf.size())).i32(page).raw(pdf);
    bytes += tail.data();
    const QString path = m_dir.filePath("badpdf.sqt");
    writeFile(path, bytes);

    // The template reads; its page cannot be shown, and says why.
    const Template doc = readTemplate(path);
    QCOMPARE(doc.pdf, pdf);
    QCOMPARE(doc.pdfPage, page);
    QString warning;
    QVERIFY(!PdfPageOf(doc.pdf, doc.pdfPage, &warning).IsValid());
    QVERIFY(!warning.isEmpty());

    // Nothing is lost: saving writes the same file again.
    const QString again = m_dir.filePath("badpdf-again.sqt");
    QVERIFY(SqtCodec::writeFile(again, doc, nullptr));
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
    // A directory of its own, so the listing at the end shows only what this save left behind.
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.sqt");
    const QByteArray previous = large ? defaultTemplateBytes() : QByteArray(50, 'x');
    writeFile(path, previous);

    Template doc = sample();
    if (large) {
        doc.pdf = makeTestPdf(QList<TestPage>(200));
        doc.pdfFileName = "big.pdf";
        doc.pdfPage = 1;
    }

    // Writes beyond the limit fail (as on a full disk), also for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without privileges. With SIGXFSZ ignored, a write past the limit returns an error instead of
    // ending the process.
    small.rlim_cur = rlim_t(limit);
    setrlimit(RLIMIT_FSIZE, &small);
    QString error;
    const bool saved = SqtCodec::writeFile(path, doc, &error);
    // Restored before any check, because a failed check returns from the test and the limit
    // applies to the whole process, later tests included.
    setrlimit(RLIMIT_FSIZE, &old);

    QVERIFY(!saved);
    // The system's text for EFBIG must reach the caller, not just a general failure.
    QVERIFY2(error.contains("File too large"), qPrintable(error));
    QCOMPARE(readFile(path), previous);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.sqt"}); // no leftovers
}

// The data file's path is kept relative to the template's folder, so the two move together; its
// sheet, columns and the heads' required fields come back as they went.
void TestTemplateFile::dataFileBesideTheTemplate()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("jobs/data"));
    Template t = newTemplate();
    t.heads.append(t.newHead());
    t.heads[1].required = true;
    t.data = DataFile{dir.filePath("jobs/data/seats.xlsx"), "Sheet 2", {"Name", "Seat", "Näme"}};
    QString error;
    const QString sqt = dir.filePath("jobs/seats.sqt");
    QVERIFY2(SqtCodec::writeFile(sqt, t, &error), qPrintable(error));
    QFile file(sqt);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.contains("\"file\":\"data/seats.xlsx\""), bytes.constData());
    QVERIFY(bytes.contains("\"required\":true"));

    Template back;
    bool empty = false;
    QVERIFY2(SqtCodec::readFile(sqt, &back, &empty, &error), qPrintable(error));
    QCOMPARE(back.data->file, t.data->file);
    QCOMPARE(back.data->sheet, t.data->sheet);
    QCOMPARE(back.data->columns, t.data->columns);
    QVERIFY(back.heads[1].required && !back.heads[0].required);
    // Moved with its data, it finds the file where it now is.
    QVERIFY(QDir(dir.path()).rename("jobs", "moved"));
    QVERIFY(SqtCodec::readFile(dir.filePath("moved/seats.sqt"), &back, &empty, &error));
    QCOMPARE(back.data->file, dir.filePath("moved/data/seats.xlsx"));
    // Written again, the same bytes.
    QVERIFY(SqtCodec::writeFile(dir.filePath("moved/again.sqt"), back, &error));
    QFile again(dir.filePath("moved/again.sqt"));
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), bytes);
    // A data file outside the template's folder keeps its whole path: the template moves alone.
    QVERIFY(QDir(dir.path()).mkpath("moved/sub"));
    QVERIFY(SqtCodec::writeFile(dir.filePath("moved/sub/outside.sqt"), back, &error));
    QVERIFY(QDir(dir.path()).rename("moved/sub", "elsewhere"));
    QVERIFY(SqtCodec::readFile(dir.filePath("elsewhere/outside.sqt"), &back, &empty, &error));
    QCOMPARE(back.data->file, dir.filePath("moved/data/seats.xlsx"));
}

QTEST_APPLESS_MAIN(TestTemplateFile)
#include "tst_templatefile.moc"
