/*
 * Exports templates as PDF twice, with one condition changed between the runs, and requires both
 * files to be the same bytes. The condition is either sheet patching switched off and on, or a
 * thread pool of one and then four threads. Table rows carry functions that alter a fresh
 * template; the test bodies apply them, export into memory and compare. The patching switch, the
 * glyph counter and the global pool are shared by the whole process, so the tests set or read them
 * around single exports and put the settings back. One more test stops a long export midway and
 * checks the outcome.
 */
#include "model/ticketlayout.h"
#include "print/jobdata.h"
#include "print/jobrequest.h"
#include "print/sheetcontent.h"
#include "print/vectorexport.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <functional>
#include <random>

using Change = std::function<void(Template &)>;
// The rows hold functions: addColumn and QFETCH pass them through Qt's meta-type system, which has
// to know this type.
Q_DECLARE_METATYPE(Change)

namespace {

// Returns an empty array for any result but Done, so callers test isEmpty and find the reason in
// `error`.
QByteArray exportOf(const Template &doc, bool patching, QString *error)
{
    // The switch is static and outlives the call. It is turned back on before the result is looked
    // at, so a failed export cannot leave later ones unpatched; it ends up on whatever it was
    // before.
    SheetContent::setPatchingEnabled(patching);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const JobResult result = ExportVectorJob(doc, out, 1, doc.sheetCount(), nullptr, error);
    SheetContent::setPatchingEnabled(true);
    return result == JobResult::Done ? out.data() : QByteArray();
}

// Patching is left as it stands here; only the size of the global pool differs between two calls.
QByteArray exportOn(const Template &doc, int threads, QString *error)
{
    // The pool belongs to the whole process, so its old limit is kept and restored on both
    // outcomes.
    QThreadPool &pool = *QThreadPool::globalInstance();
    const int had = pool.maxThreadCount();
    pool.setMaxThreadCount(threads);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const JobResult result = ExportVectorJob(doc, out, 1, doc.sheetCount(), nullptr, error);
    pool.setMaxThreadCount(had);
    return result == JobResult::Done ? out.data() : QByteArray();
}

// The two exports are the very same bytes, and qpdf reads them.
void sameReadableFile(const QByteArray &file, const QByteArray &reference)
{
    // Sizes go first because QCOMPARE prints both numbers when they differ, while the bytes are
    // compared with QVERIFY to keep whole files out of the log. A failure returns from this helper
    // only, not from the test that called it, which is why the callers have it as their last step.
    QCOMPARE(file.size(), reference.size());
    QVERIFY(file == reference);
    // Starting from -1, the check passes only if the call stores a 0. qpdf also exits with a code
    // other than 0 for mere warnings, so those fail the test too. Checking one file is enough once
    // the bytes are known to be equal.
    int code = -1;
    const QByteArray check = toolOutputOnBytes("qpdf", {"--check"}, file, {}, &code);
    QVERIFY2(code == 0, check.constData());
}

// An installed face with Cyrillic whose digits differ in width; empty when none has.
QString unevenDigitsFamily()
{
    for (const QString &family : QFontDatabase::families()) {
        // Asking for a family may yield a substitute face, so the name of the face really loaded
        // must match. U+0421 is the Cyrillic capital Es, taken as the sign that the face covers
        // Cyrillic.
        const QRawFont raw = QRawFont::fromFont(QFont(family));
        if (raw.familyName() != family || !raw.supportsCharacter(QChar(0x0421)))
            continue;
        const QList<QPointF> advances =
            raw.advancesForGlyphIndexes(raw.glyphIndexesForString(QStringLiteral("0123456789")));
        // Each digit is measured against the zero: with advances of 7 for 0 and 5 for 1, the
        // family is returned at the second digit. Faces whose ten digits are equally wide fall
        // through to the next family.
        for (const QPointF &advance : advances)
            if (advance.x() != advances.first().x())
                return family;
    }
    return {};
}

} // namespace

// The vector export patches each sheet's labels into the last sheet's content: the file must be
// the very one that building every sheet token by token writes, whatever the heads show.
class TestSheetContent : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs each test with the slot of the same name plus _data, and runs the test once
    // for each row that slot adds.
    void patchedAsBuilt_data();
    void patchedAsBuilt();
    void patchedAsBuiltForRandomTemplates();
    void shapedLabelsPatched_data();
    void shapedLabelsPatched();
    void sameOnEveryCore_data();
    void sameOnEveryCore();
    void cancelledWhileAStreamIsCompressed();
};

void TestSheetContent::patchedAsBuilt_data()
{
    QTest::addColumn<Change>("change");
    // Adds a head at another place and with another seed, so that a sheet carries two labels. The
    // reference points into doc.heads and holds only until the next append; a row that adds a
    // third head must be done with it first.
    const auto second = [](Template &doc) -> Head & {
        doc.heads.append(doc.newHead());
        Head &head = doc.heads.back();
        head.pos = {2880, -4320};
        head.seed = 500;
        return head;
    };
    QTest::newRow("plain") << Change([](Template &) {});
    QTest::newRow("over a background")
        << Change([](Template &doc) { doc.pdf = makeTestPdf({{}}); });
    QTest::newRow("two heads, one centred, one right-aligned and underlined")
        << Change([second](Template &doc) {
               doc.heads[0].align = Alignment::Centre;
               Head &head = second(doc);
               head.align = Alignment::Right;
               head.font.underline = true;
           });
    QTest::newRow("struck out") << Change(
        [](Template &doc) { doc.heads[0].font.strikeOut = true; });
    // 95 … 104 unpadded: the label grows by a digit on the way.
    QTest::newRow("unpadded, growing") << Change([](Template &doc) {
        doc.heads[0].zeroPad = false;
        doc.startNumber = 95;
        doc.heads[0].align = Alignment::Centre;
    });
    // Counting up from 98, the number gains its third digit on the third sheet, so the filling
    // blanks have to change along with the digits.
    QTest::newRow("padded with blanks after") << Change([](Template &doc) {
        doc.heads[0].digits = -6;
        doc.startNumber = 98;
    });
    // Counting down from 3, the run reaches zero on the fourth of twelve sheets, well before the
    // job ends.
    QTest::newRow("descending, across zero") << Change([](Template &doc) {
        doc.order = NumberOrder::Descending;
        doc.startNumber = 3;
    });
    QTest::newRow("copies and skip") << Change([](Template &doc) {
        doc.copies = 2;
        doc.skip = 1;
    });
    // Letters are as wide as they are: a centred label moves, its band changes.
    QTest::newRow("letters, centred and underlined") << Change([](Template &doc) {
        doc.heads[0].numerals = Numerals::Letters;
        doc.heads[0].align = Alignment::Centre;
        doc.heads[0].font.underline = true;
        doc.startNumber = 20;
    });
    QTest::newRow("series") << Change([](Template &doc) {
        doc.heads[0].numerals = Numerals::Series;
        doc.heads[0].digits = 1;
        doc.startNumber = 5;
    });
    // The twelve numbers include 80442957. With the weights 10 down to 2 of ISBN-10, its nine
    // digits 080442957 sum to 199, which is 1 more than 18 times 11, so the check digit is 10,
    // written X. An ordinary digit thus gives way to a letter and back.
    QTest::newRow("check digit X") << Change([](Template &doc) {
        doc.heads[0].check = CheckDigit::Mod11;
        doc.startNumber = 80442950;
        doc.heads[0].digits = 9;
    });
    // Parentheses and the backslash have a meaning of their own inside a PDF literal string. The
    // preface ends in a single backslash, which unescaped would swallow the character written
    // after it.
    QTest::newRow("preface to escape") << Change([](Template &doc) {
        doc.heads[0].preface = QStringLiteral("(No. \\");
        doc.heads[0].suffix = QStringLiteral(")");
    });
    QTest::newRow("Western European preface")
        << Change([](Template &doc) { doc.heads[0].preface = QStringLiteral("Numéro"); });
    QTest::newRow("Cyrillic preface, as glyphs")
        << Change([](Template &doc) { doc.heads[0].preface = QStringLiteral("Счёт №"); });
    QTest::newRow("inks: overprinting spot beside plain and process")
        << Change([second](Template &doc) {
               doc.pdf = makeTestPdf({{}});
               doc.heads[0].ink = Ink::numberingRed();
               second(doc).ink = Ink{Ink::Kind::Process, {0.1, 0.2, 0.3, 0.4}, {}, {}};
               Head third = doc.newHead();
               third.seed = 50;
               doc.heads.append(third);
           });
    // The number starts at 7 while the sheet count starts at 1, so the two cannot be mistaken for
    // each other, and the field grows to two digits at sheet 10.
    QTest::newRow("a sheet field") << Change([](Template &doc) {
        doc.heads[0].suffix = QStringLiteral("/{sheet}");
        doc.startNumber = 7;
    });
    QTest::newRow("a symbol beside the text")
        << Change([second](Template &doc) { second(doc).kind = HeadKind::Code128; });
    // Two rows of two make 4 places a sheet: 37 tickets fill nine sheets and a single place of the
    // tenth.
    QTest::newRow("tickets with marks, the last sheet part blank") << Change([](Template &doc) {
        doc.pdf = makeTestPdf({{}});
        TicketLayout layout;
        layout.rows = 2;
        layout.columns = 2;
        layout.tickets = 37;
        layout.marks = true;
        ProposeTicketDistances(doc, layout);
        const TicketPlan plan = PlanTickets(doc, layout);
        // The macro returns from the lambda alone: after a failure the tickets are not applied and
        // the row is marked as failed, but the test body still runs on.
        QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
        ApplyTickets(doc, layout, plan);
    });
}

void TestSheetContent::patchedAsBuilt()
{
    // Page count and position are set before the row's change runs, so a row can override them.
    // The unpatched export comes out as the reference for the patched one.
    QFETCH(Change, change);
    Template doc = newTemplate();
    doc.totalPages = 12;
    doc.heads[0].pos = {1440, -1440};
    change(doc);
    QString error;
    const QByteArray built = exportOf(doc, false, &error);
    QVERIFY2(!built.isEmpty(), qPrintable(error));
    const QByteArray patched = exportOf(doc, true, &error);
    QVERIFY2(!patched.isEmpty(), qPrintable(error));
    sameReadableFile(patched, built);
}

// Templates made at random from a fixed seed, mixing what the table above takes one at a time:
// several heads of every alignment, font, numeral form, padding, field and ink, rotated, over a
// background or not, with copies, skips, a last number, a bleed and marks, and rows of a data file
// whose values are as long as each other but not as wide.
void TestSheetContent::patchedAsBuiltForRandomTemplates()
{
    // The folder is deleted with this object, so it is declared outside the loop and the data file
    // lasts for all the templates.
    QTemporaryDir dir;
    QFile csv(dir.filePath("rows.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("Name\n");
    const char *names[] = {"iii", "WWW", "Ill", "MMM", "1.1", "a(b", "Zoë", "Ян"};
    // Every third row gets two trailing blanks. As 8 and 3 share no factor, 24 rows already show
    // each name both with and without them.
    for (int r = 0; r < 40; ++r)
        csv.write(QByteArray(names[r % 8]) + (r % 3 ? "" : "  ") + '\n');
    // Closing flushes the rows to disk, where they are later read by file name.
    csv.close();

    // The standard fixes the output of mt19937 for a given seed, so a template number names the
    // same template in every run. Adding, removing or moving a draw changes everything drawn after
    // it.
    std::mt19937 rng(33);
    // Gives 0 to n - 1, and n must be above zero. Where it indexes an array below, the number
    // passed is the array's length and has to follow it when entries are added.
    const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    const QString families[] = {"Times New Roman", "DejaVu Sans", "Liberation Serif", "URW Gothic",
                                "DejaVu Sans Mono"};
    const QString texts[] = {"No.",        "",       "(", "Nr\\", "Numéro", "{sheet}/{sheets}",
                             "{copy:A|B}", "{Name}", "T"};
    const Ink inks[] = {Ink(), Ink::processBlack(), Ink::numberingRed(),
                        Ink{Ink::Kind::Process, {0.1, 0.2, 0.3, 0.4}, {}, {}},
                        Ink{Ink::Kind::Spot, {0, 0.5, 1, 0}, QStringLiteral("Gold"), false}};
    // Several starts lie just under a new digit: counting up by one from 998, the third number is
    // 1000.
    const std::int32_t starts[] = {1, 7, 95, 998, 9995, 3, 24, 700, 99998};
    for (int t = 0; t < 60; ++t) {
        JobRequest request;
        // `doc` refers into the request, so whatever PrepareJobData does to request.doc is what
        // gets exported.
        Template &doc = request.doc;
        doc = newTemplate();
        doc.heads.clear();
        doc.startNumber = starts[pick(9)];
        doc.step = pick(3) == 0 ? 3 : 1;
        doc.order = pick(4) == 0 ? NumberOrder::Descending : NumberOrder::Ascending;
        doc.copies = 1 + pick(3);
        doc.skip = pick(3) == 0 ? 1 : 0;
        doc.totalPages = 6 + pick(18);
        if (pick(3) == 0)
            doc.pdf = makeTestPdf({{}});
        bool rows = false;
        const int heads = 1 + pick(4);
        for (int h = 0; h < heads; ++h) {
            Head head = doc.newHead();
            // Draws within braces are evaluated from left to right, so x is always drawn before y;
            // as function arguments their order would be left to the compiler.
            head.pos = {720 + pick(8000), -720 - pick(12000)};
            // The first head keeps seed 0, and the others get 0, 250 or 500.
            head.seed = h == 0 ? 0 : std::int32_t(pick(3) * 250);
            head.align = Alignment(pick(3));
            head.font.family = families[pick(5)];
            head.font.height = -(12 + pick(30));
            head.font.weight = pick(2) ? 700 : 400;
            head.font.italic = pick(4) == 0;
            head.font.underline = pick(4) == 0;
            head.font.strikeOut = pick(6) == 0;
            head.numerals = pick(5) == 0 ? Numerals(1 + pick(2)) : Numerals::Decimal;
            head.check = pick(4) == 0 ? CheckDigit(1 + pick(5)) : CheckDigit::None;
            head.zeroPad = pick(3) != 0;
            // Runs from -3 to 6, so blanks after the number, no width at all and padding in front
            // all occur.
            head.digits = std::int32_t(pick(10) - 3);
            head.preface = texts[pick(9)];
            head.suffix = pick(2) ? texts[pick(9)] : QString();
            head.spaceAfterPreface = pick(2);
            head.spaceBeforeSuffix = pick(2);
            // Zero is listed twice to come up more often, and 33 is the one angle that is not a
            // quarter turn.
            head.rotation = std::int32_t(QList<int>{0, 0, 90, 180, 270, 33}[pick(6)]);
            head.color = QColor::fromRgb(rng() & 0xFFFFFF);
            head.ink = inks[pick(5)];
            // Stays true once any head uses the data field; the template then needs the data file,
            // whichever head asked for it.
            rows = rows || head.preface == "{Name}" || head.suffix == "{Name}";
            doc.heads.append(head);
        }
        if (rows) {
            // One number a row: the heads show the same run.
            for (Head &head : doc.heads)
                head.seed = 0;
            doc.data = DataFile{csv.fileName(), {}, {"Name"}};
            // An empty string means the data was prepared; anything else is shown as the failure.
            QCOMPARE(PrepareJobData(request), QString());
        }
        // The last number lies from 0 to totalPages - 1 above the start: 95 with 6 pages gives 95
        // to 100.
        if (pick(3) == 0)
            doc.lastNumber = doc.startNumber + pick(doc.totalPages);
        // For a press: the marks go in streams of their own around the sheet's content.
        if (pick(4) == 0) {
            doc.output.bleed = 180 * pick(3);
            doc.output.marks = pick(2);
        }
        const QByteArray what = "template " + QByteArray::number(t);
        QString error;
        const QByteArray built = exportOf(doc, false, &error);
        QVERIFY2(!built.isEmpty(), qPrintable(what + ": " + error));
        const QByteArray patched = exportOf(doc, true, &error);
        QVERIFY2(!patched.isEmpty(), qPrintable(what + ": " + error));
        // Compared directly rather than through sameReadableFile, so that a failure names the
        // template, and qpdf is not started for each of the 60.
        QVERIFY2(patched == built, what.constData());
    }
}

// A label shown as glyphs is patched where only its digits change, it runs left to right and
// its face sets each digit alone, all as wide: the very file all the same, and the glyphs really
// patched (or not, where the label holds right-to-left text).
void TestSheetContent::shapedLabelsPatched_data()
{
    QTest::addColumn<Change>("change");
    // Whether patching must have touched glyph labels. The bytes alone cannot tell, since they
    // have to match either way.
    QTest::addColumn<bool>("patched");
    QTest::newRow("Cyrillic preface")
        << Change([](Template &doc) { doc.heads[0].preface = QStringLiteral("Счёт №"); }) << true;
    QTest::newRow("Greek preface and suffix, in a monospaced face") << Change([](Template &doc) {
        doc.heads[0].preface = QStringLiteral("Αριθμός");
        doc.heads[0].suffix = QStringLiteral("τεμ.");
        doc.heads[0].font.family = QStringLiteral("DejaVu Sans Mono");
    }) << true;
    // 95 … 106 unpadded: the label grows by a digit on the way, its start and band move.
    QTest::newRow("Cyrillic, centred, underlined, growing") << Change([](Template &doc) {
        doc.heads[0].preface = QStringLiteral("Лист ");
        doc.heads[0].zeroPad = false;
        doc.heads[0].align = Alignment::Centre;
        doc.heads[0].font.underline = true;
        doc.startNumber = 95;
    }) << true;
    QTest::newRow("Cyrillic suffix, right-aligned, descending across zero")
        << Change([](Template &doc) {
               doc.heads[0].suffix = QStringLiteral(" шт.");
               doc.heads[0].align = Alignment::Right;
               doc.order = NumberOrder::Descending;
               doc.startNumber = 3;
           })
        << true;
    QTest::newRow("CJK preface, from a face of its own")
        << Change([](Template &doc) { doc.heads[0].preface = QStringLiteral("编号"); }) << true;
    // A digit changed would move what follows it: every sheet is built.
    const QString uneven = unevenDigitsFamily();
    // The row exists only on a machine that has such a face. The family is captured by value,
    // because the function runs after this one has returned.
    if (!uneven.isEmpty())
        QTest::newRow("Cyrillic preface, digits as wide as they are drawn: not patched")
            << Change([uneven](Template &doc) {
                   doc.heads[0].preface = QStringLiteral("Счёт №");
                   doc.heads[0].suffix = QStringLiteral(" шт.");
                   doc.heads[0].font.family = uneven;
               })
            << false;
    QTest::newRow("Hebrew preface: not patched")
        << Change([](Template &doc) { doc.heads[0].preface = QStringLiteral("מספר "); }) << false;
    QTest::newRow("Arabic suffix: not patched")
        << Change([](Template &doc) { doc.heads[0].suffix = QStringLiteral(" رقم"); }) << false;
}

void TestSheetContent::shapedLabelsPatched()
{
    QFETCH(Change, change);
    QFETCH(bool, patched);
    Template doc = newTemplate();
    doc.totalPages = 12;
    doc.heads[0].pos = {1440, -1440};
    change(doc);
    QString error;
    const QByteArray built = exportOf(doc, false, &error);
    QVERIFY2(!built.isEmpty(), qPrintable(error));
    // Read after the unpatched export and before the patched one, so only the latter can raise it.
    // The counter runs on from row to row, which is why its growth is tested and not its value.
    const qint64 before = SheetContent::glyphLabelsPatched();
    const QByteArray same = exportOf(doc, true, &error);
    QVERIFY2(!same.isEmpty(), qPrintable(error));
    QCOMPARE(SheetContent::glyphLabelsPatched() > before, patched);
    sameReadableFile(same, built);
}

// On several cores each object stream is compressed on another thread while the next fills:
// the file is the one a single core writes, across many streams, blank sheets and all.
void TestSheetContent::sameOnEveryCore_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("over a background, copies and skip") << Change([](Template &doc) {
        doc.pdf = makeTestPdf({{}});
        doc.copies = 2;
        doc.skip = 1;
    });
    // A thousand sheets down from 700 end at -299, so the labels lose digits at 99 and 9 and then
    // take a minus sign.
    QTest::newRow("unpadded and descending, across zero") << Change([](Template &doc) {
        doc.heads[0].zeroPad = false;
        doc.order = NumberOrder::Descending;
        doc.startNumber = 700;
        // Copied after padding was switched off, so the second head is unpadded as well; place,
        // seed and colour then set it apart.
        doc.heads.append(doc.heads[0]);
        doc.heads[1].pos = {2880, -4320};
        doc.heads[1].seed = 90;
        doc.heads[1].color = Qt::red;
    });
    QTest::newRow("tickets with marks, the last sheet part blank") << Change([](Template &doc) {
        TicketLayout layout;
        layout.rows = 2;
        layout.columns = 2;
        // At 4 places a sheet, 3999 tickets fill 999 sheets and leave one place blank on the
        // thousandth.
        layout.tickets = 3999;
        layout.marks = true;
        ProposeTicketDistances(doc, layout);
        const TicketPlan plan = PlanTickets(doc, layout);
        QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
        ApplyTickets(doc, layout, plan);
    });
    QTest::newRow("centred") << Change(
        [](Template &doc) { doc.heads[0].align = Alignment::Centre; });
    QTest::newRow("Cyrillic") << Change(
        [](Template &doc) { doc.heads[0].preface = QStringLiteral("Билет"); });
}

void TestSheetContent::sameOnEveryCore()
{
    QFETCH(Change, change);
    Template doc = newTemplate();
    // Long enough for the output to spread over many object streams; a dozen sheets would hardly
    // put the threads to work.
    doc.totalPages = 1000;
    doc.heads[0].pos = {1440, -1440};
    change(doc);
    QString error;
    const QByteArray one = exportOn(doc, 1, &error);
    QVERIFY2(!one.isEmpty(), qPrintable(error));
    const QByteArray four = exportOn(doc, 4, &error);
    QVERIFY2(!four.isEmpty(), qPrintable(error));
    sameReadableFile(four, one);
}

// Stopped while an object stream is being compressed on another thread: the job ends at once,
// cleanly.
void TestSheetContent::cancelledWhileAStreamIsCompressed()
{
    // Keeps the count the export reports and asks for a stop from sheet 300 on. Because `done` is
    // stored as given, the final value shows how far the job got.
    struct Stop : PrintProgress
    {
        qint64 sheets = 0;
        void sheetDone(qint64 done, qint64) override { sheets = done; }
        void processEvents() override {}
        bool cancelled() const override { return sheets >= 300; }
        void reportError(const QString &) override {}
    } stop;
    Template doc = newTemplate();
    // Far more sheets than are ever made, so the job cannot finish before the stop takes effect.
    doc.totalPages = 100000;
    QThreadPool &pool = *QThreadPool::globalInstance();
    const int had = pool.maxThreadCount();
    // A fixed limit allows several workers whatever the number of cores on the machine.
    pool.setMaxThreadCount(4);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    const JobResult result = ExportVectorJob(doc, out, 1, doc.sheetCount(), &stop, &error);
    // Restored before the checks, since a failing QCOMPARE returns at once and would leave the
    // pool changed for later tests.
    pool.setMaxThreadCount(had);
    QCOMPARE(result, JobResult::Cancelled);
    // Exactly 300 means the export asked about cancelling after that sheet and reported no further
    // one; a check made less often would let the count run past it.
    QCOMPARE(stop.sheets, 300);
}

// Sets up the application object that the font classes need before any test slot runs.
QTEST_MAIN(TestSheetContent)
#include "tst_sheetcontent.moc"
