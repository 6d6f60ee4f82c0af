/*
 * Checks the program's command line at two levels. The parse tests hand argument lists straight to
 * CommandLine::parse() and compare the fields it returns, while the others start the built program
 * and check its exit status, standard output and standard error. In those runs 0 means done, 1 a
 * job that failed and 2 a wrong command line. Templates and PDFs are written to one temporary
 * directory that all tests share, so each test uses file names of its own. Relative names such as
 * a.sqt appear only where no file needs to exist.
 */
#include "app/commandline.h"
#include "format/sqtcodec.h"
#include "model/ticketlayout.h"

#include "testpdf.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <unistd.h>

// Test data columns are stored as QVariant, and the mode is such a column in parse_data() and
// parseRegister_data().
Q_DECLARE_METATYPE(CommandLine::Mode)
Q_DECLARE_METATYPE(StampNumbering)
Q_DECLARE_METATYPE(StampAnchor)

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in this order. A slot named with _data runs before its test
    // and fills the table, and the test then runs once for each row.
    void parse_data();
    void parse();
    void parseRegister_data();
    void parseRegister();
    void parseStamp_data();
    void parseStamp();
    void stampWithoutDisplay();
    void listWithoutDisplay();
    void helpVersionAndErrors();
    void listBlankSheetsAndHeads();
    void listDamagedFile_data();
    void listDamagedFile();
    void badValuesAreUsageErrors_data();
    void badValuesAreUsageErrors();
    void listWriteFailuresAreNamed_data();
    void listWriteFailuresAreNamed();
    void listWithStartAndCount();

private:
    // Runs the program with no display and no platform chosen, as from a plain terminal.
    int run(const QStringList &args, QByteArray *out, QByteArray *err);
    // Deleted with its contents when the test object goes.
    QTemporaryDir m_dir;
};

// Each row gives the arguments and the five fields expected from them. Rows that expect Invalid
// carry empty strings and 300 merely to fill the columns, as parse() returns before it compares
// those. Further options need no column, because parse() works out their expected values from the
// arguments.
void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<CommandLine::Mode>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("dpi");

    // No arguments at all is a valid command line. The resolution is 300 wherever --dpi is not
    // given, even in modes that do not export.
    QTest::newRow("nothing") << QStringList{} << CommandLine::NewTemplate << ""
                             << ""
                             << "" << 300;
    QTest::newRow("file") << QStringList{"a.sqt"} << CommandLine::Open << "a.sqt"
                          << ""
                          << "" << 300;
    QTest::newRow("list") << QStringList{"--list", "a.sqt"} << CommandLine::List << "a.sqt"
                          << ""
                          << "" << 300;
    QTest::newRow("/p") << QStringList{"/p", "a.sqt"} << CommandLine::Print << "a.sqt"
                        << ""
                        << "" << 300;
    QTest::newRow("--print") << QStringList{"--print", "a.sqt"} << CommandLine::Print << "a.sqt"
                             << ""
                             << "" << 300;
    // The two ways of naming a printer differ in order: /pt takes the file and then the printer,
    // --print-to the printer and then the file. The last two words of /pt are accepted but appear
    // in none of the expected fields.
    QTest::newRow("/pt") << QStringList{"/pt", "a.sqt", "PDF", "drv", "port"}
                         << CommandLine::PrintTo << "a.sqt"
                         << "PDF"
                         << "" << 300;
    QTest::newRow("--print-to") << QStringList{"--print-to", "PDF", "a.sqt"} << CommandLine::PrintTo
                                << "a.sqt"
                                << "PDF"
                                << "" << 300;
    QTest::newRow("export") << QStringList{"--export-pdf", "o.pdf", "a.sqt"}
                            << CommandLine::ExportPdf << "a.sqt"
                            << ""
                            << "o.pdf" << 300;
    // Options may follow the file, and 150 here is the one valid value that differs from the
    // default.
    QTest::newRow("export dpi") << QStringList{"--export-pdf", "o.pdf", "a.sqt", "--dpi", "150"}
                                << CommandLine::ExportPdf << "a.sqt"
                                << ""
                                << "o.pdf" << 150;
    QTest::newRow("dpi without export")
        << QStringList{"--dpi", "150", "a.sqt"} << CommandLine::Invalid << ""
        << ""
        << "" << 300;
    QTest::newRow("bad dpi") << QStringList{"--export-pdf", "o.pdf", "a.sqt", "--dpi", "x"}
                             << CommandLine::Invalid << ""
                             << ""
                             << "" << 300;
    QTest::newRow("list without file") << QStringList{"--list"} << CommandLine::Invalid << ""
                                       << ""
                                       << "" << 300;
    // Without its last two words /pt is refused, although the file and the printer are both there.
    QTest::newRow("/pt short") << QStringList{"/pt", "a.sqt", "PDF"} << CommandLine::Invalid << ""
                               << ""
                               << "" << 300;
    QTest::newRow("two files") << QStringList{"a.sqt", "b.sqt"} << CommandLine::Invalid << ""
                               << ""
                               << "" << 300;
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << CommandLine::Invalid << ""
                                    << ""
                                    << "" << 300;
    // A word starting with a dash is taken as an option and not as a file to open. A file with
    // such a name can still be opened through a path, as "./-v.sqt" below shows.
    QTest::newRow("unknown short option") << QStringList{"-v"} << CommandLine::Invalid << ""
                                          << ""
                                          << "" << 300;
    QTest::newRow("unknown short option, file")
        << QStringList{"-x", "a.sqt"} << CommandLine::Invalid << ""
        << ""
        << "" << 300;
    QTest::newRow("a file named with a dash")
        << QStringList{"./-v.sqt"} << CommandLine::Open << "./-v.sqt"
        << ""
        << "" << 300;
    // --allow-duplicates is accepted before or after the mode's option, but only for a job that
    // exports or prints. The two rows after the next refuse it for a listing and on its own.
    QTest::newRow("export, duplicates allowed")
        << QStringList{"--allow-duplicates", "--export-pdf", "o.pdf", "a.sqt"}
        << CommandLine::ExportPdf << "a.sqt"
        << ""
        << "o.pdf" << 300;
    QTest::newRow("print, duplicates allowed")
        << QStringList{"--print", "a.sqt", "--allow-duplicates"} << CommandLine::Print << "a.sqt"
        << ""
        << "" << 300;
    QTest::newRow("duplicates allowed with --list")
        << QStringList{"--list", "a.sqt", "--allow-duplicates"} << CommandLine::Invalid << ""
        << ""
        << "" << 300;
    QTest::newRow("duplicates allowed alone")
        << QStringList{"--allow-duplicates"} << CommandLine::Invalid << ""
        << ""
        << "" << 300;
    // The list must come back as the text that was typed, "37-40,88", and not expanded into
    // sheets.
    QTest::newRow("export of some sheets")
        << QStringList{"--export-pdf", "o.pdf", "a.sqt", "--sheets", "37-40,88"}
        << CommandLine::ExportPdf << "a.sqt"
        << ""
        << "o.pdf" << 300;
    QTest::newRow("listing of some numbers")
        << QStringList{"--numbers", "530-545", "--list", "a.sqt"} << CommandLine::List << "a.sqt"
        << ""
        << "" << 300;
    QTest::newRow("numbers only") << QStringList{"--print", "a.sqt", "--no-background"}
                                  << CommandLine::Print << "a.sqt"
                                  << ""
                                  << "" << 300;
    // A job is limited by sheets or by numbers, not by both.
    QTest::newRow("sheets and numbers")
        << QStringList{"--print", "a.sqt", "--sheets", "1", "--numbers", "5"}
        << CommandLine::Invalid << ""
        << ""
        << "" << 300;
    // An option that needs a value is refused as the last word, where nothing follows it.
    QTest::newRow("sheets without their list")
        << QStringList{"--print", "a.sqt", "--sheets"} << CommandLine::Invalid << ""
        << ""
        << "" << 300;
    // Opening a template takes no selection of sheets, so this must not quietly open the file and
    // drop the option.
    QTest::newRow("sheets of a template to open")
        << QStringList{"a.sqt", "--sheets", "3"} << CommandLine::Invalid << ""
        << ""
        << "" << 300;
    QTest::newRow("numbers only with --list")
        << QStringList{"--list", "a.sqt", "--no-background"} << CommandLine::Invalid << ""
        << ""
        << "" << 300;
    // All the print-ready options together in one valid export. The bleed has to be 3, as parse()
    // compares it with the fixed result for that width.
    QTest::newRow("print-ready export")
        << QStringList{"--export-pdf",     "o.pdf",    "a.sqt", "--pdfx", "--bleed", "3", "--marks",
                       "--output-profile", "press.icc"}
        << CommandLine::ExportPdf << "a.sqt"
        << ""
        << "o.pdf" << 300;
    // PDF/X and marks belong to an exported file, so both ways of printing refuse them.
    QTest::newRow("PDF/X on a printer")
        << QStringList{"--print", "a.sqt", "--pdfx"} << CommandLine::Invalid << ""
        << ""
        << "" << 300;
    QTest::newRow("marks on a printer")
        << QStringList{"--print-to", "PDF", "a.sqt", "--marks"} << CommandLine::Invalid << ""
        << ""
        << "" << 300;
    // The bleed is given in millimetres. 51 is the first whole number past the upper limit, and
    // the next row tries the side below zero.
    QTest::newRow("a bleed past 50 mm")
        << QStringList{"--export-pdf", "o.pdf", "a.sqt", "--bleed", "51"} << CommandLine::Invalid
        << ""
        << ""
        << "" << 300;
    QTest::newRow("a negative bleed")
        << QStringList{"--export-pdf", "o.pdf", "a.sqt", "--bleed", "-3"} << CommandLine::Invalid
        << ""
        << ""
        << "" << 300;
    // An output profile is accepted only together with --pdfx, as in the print-ready row above.
    QTest::newRow("an output profile without PDF/X")
        << QStringList{"--export-pdf", "o.pdf", "a.sqt", "--output-profile", "press.icc"}
        << CommandLine::Invalid << ""
        << ""
        << "" << 300;
    QTest::newRow("numbers only alone")
        << QStringList{"--no-background"} << CommandLine::Invalid << ""
        << ""
        << "" << 300;
}

// Compares one parsed command line with its row. Flags and plain text values are looked up in the
// arguments themselves, so a new row for such an option is checked without a new column.
void TestCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(CommandLine::Mode, mode);
    QFETCH(QString, file);
    QFETCH(QString, printer);
    QFETCH(QString, output);
    QFETCH(int, dpi);
    const CommandLine c = CommandLine::parse(args);
    QCOMPARE(c.mode, mode);
    // A refused command line needs only some error text. Its other fields are not compared, so
    // nothing may rely on them.
    if (mode == CommandLine::Invalid) {
        QVERIFY(!c.error.isEmpty());
        return;
    }
    QCOMPARE(c.file, file);
    QCOMPARE(c.printer, printer);
    QCOMPARE(c.output, output);
    QCOMPARE(c.dpi, dpi);
    QCOMPARE(c.allowDuplicates, args.contains("--allow-duplicates"));
    QCOMPARE(c.noBackground, args.contains("--no-background"));
    // Gives the word after the option, or an empty string if the option is absent. With
    // "--sheets", "37-40,88" the result is "37-40,88", and in the rows without --sheets the field
    // must be empty.
    const auto valueOf = [&args](const char *option) {
        const qsizetype at = args.indexOf(QLatin1String(option));
        return at < 0 ? QString() : args.value(at + 1);
    };
    QCOMPARE(c.sheets, valueOf("--sheets"));
    QCOMPARE(c.numbers, valueOf("--numbers"));
    QCOMPARE(c.pdfx, args.contains("--pdfx"));
    QCOMPARE(c.marks, args.contains("--marks"));
    QCOMPARE(c.outputProfile, valueOf("--output-profile"));
    // An absent bleed must stay unset and not become 0. The expected number is fixed, so a valid
    // row with another width would need its own value here.
    if (args.contains("--bleed"))
        QCOMPARE(c.bleed, std::optional<std::int32_t>(170)); // 3 mm
    else
        QVERIFY(!c.bleed);
}

// Rows for the options that concern the number register. The expected place is the very text given
// after --register, whether an address, a file name or the word none, and it is empty if the
// option is absent.
void TestCommandLine::parseRegister_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<CommandLine::Mode>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("registerAt");
    QTest::addColumn<QString>("value"); // --void's numbers or --export-register's format

    const QString pg = "postgresql://shop-server/sequora";
    QTest::newRow("export to a shared register")
        << QStringList{"--register", pg, "--export-pdf", "o.pdf", "a.sqt"} << CommandLine::ExportPdf
        << "a.sqt" << pg << "";
    QTest::newRow("print without a register")
        << QStringList{"--print", "a.sqt", "--register", "none"} << CommandLine::Print << "a.sqt"
        << "none"
        << "";
    // --reprint goes with a printing job and may stand before it. parseRegister() reads the
    // expected flag from the arguments.
    QTest::newRow("reprint") << QStringList{"--reprint", "--print", "a.sqt", "--numbers", "5"}
                             << CommandLine::Print << "a.sqt"
                             << ""
                             << "";
    QTest::newRow("issued") << QStringList{"--issued", "a.sqt", "--register", "r.sqlite"}
                            << CommandLine::Issued << "a.sqt"
                            << "r.sqlite"
                            << "";
    QTest::newRow("gaps") << QStringList{"--gaps", "a.sqt"} << CommandLine::Gaps << "a.sqt"
                          << ""
                          << "";
    // Both valid --void rows give the reason "jammed", because parseRegister() compares with that
    // word. The second one shows that the reason may come before the numbers.
    QTest::newRow("void") << QStringList{"--void", "1031-1033", "--reason", "jammed", "a.sqt"}
                          << CommandLine::Void << "a.sqt"
                          << ""
                          << "1031-1033";
    QTest::newRow("reason first") << QStringList{"--reason", "jammed", "--void", "7", "a.sqt"}
                                  << CommandLine::Void << "a.sqt"
                                  << ""
                                  << "7";
    // --verify-register is valid with no file or with one. Two files are refused in the last row
    // of this table.
    QTest::newRow("verify all") << QStringList{"--verify-register"} << CommandLine::VerifyRegister
                                << ""
                                << ""
                                << "";
    QTest::newRow("verify a series")
        << QStringList{"--verify-register", "a.sqt"} << CommandLine::VerifyRegister << "a.sqt"
        << ""
        << "";
    // The word after --export-register is the format, and the file comes after it.
    QTest::newRow("export json") << QStringList{"--export-register", "json", "a.sqt"}
                                 << CommandLine::ExportRegister << "a.sqt"
                                 << ""
                                 << "json";

    // Adds a row that must be refused. The remaining columns stay empty, since parseRegister()
    // returns before it reads them.
    const auto invalid = [](const char *name, const QStringList &args) {
        QTest::newRow(name) << args << CommandLine::Invalid << ""
                            << ""
                            << "";
    };
    invalid("void without a reason", {"--void", "7", "a.sqt"});
    // A reason made of nothing but a space counts as no reason.
    invalid("void with an empty reason", {"--void", "7", "--reason", " ", "a.sqt"});
    invalid("reason without void", {"--print", "a.sqt", "--reason", "x"});
    // --void is followed by another option here, so it has no numbers of its own.
    invalid("void without numbers", {"--void", "--reason", "x", "a.sqt"});
    invalid("register without its place", {"--print", "a.sqt", "--register"});
    // --register is refused where no job is run, as here and in the listing of the next row.
    invalid("register for the editor", {"a.sqt", "--register", "none"});
    invalid("register for a listing", {"--list", "a.sqt", "--register", "none"});
    invalid("reprint of a listing", {"--list", "a.sqt", "--reprint"});
    // A reprint gives numbers again while --continue takes its start from the register, so the two
    // cannot be combined.
    invalid("reprint continued", {"--print", "a.sqt", "--reprint", "--continue"});
    // A continued job's numbers are known only once the register gives its start.
    invalid("numbers continued", {"--print", "a.sqt", "--numbers", "5", "--continue"});
    // A format the program does not know is an error of the command line, found before the file
    // matters.
    invalid("export as xml", {"--export-register", "xml", "a.sqt"});
    invalid("issued of two files", {"--issued", "a.sqt", "b.sqt"});
    invalid("gaps of some sheets", {"--gaps", "a.sqt", "--sheets", "1"});
    invalid("verify two", {"--verify-register", "a.sqt", "b.sqt"});
}

// Checks the fields that concern the register. Each valid row must also count as a batch job, that
// is, one that runs without the editor.
void TestCommandLine::parseRegister()
{
    QFETCH(QStringList, args);
    QFETCH(CommandLine::Mode, mode);
    QFETCH(QString, file);
    QFETCH(QString, registerAt);
    QFETCH(QString, value);
    const CommandLine c = CommandLine::parse(args);
    QCOMPARE(c.mode, mode);
    if (mode == CommandLine::Invalid) {
        QVERIFY(!c.error.isEmpty());
        return;
    }
    QVERIFY(c.isBatch());
    QCOMPARE(c.file, file);
    QCOMPARE(c.registerAt, registerAt);
    QCOMPARE(c.reprint, args.contains("--reprint"));
    // What the value column means depends on the mode: the numbers for --void, the format for
    // --export-register. Other modes leave it empty and unchecked.
    if (mode == CommandLine::Void) {
        QCOMPARE(c.voidNumbers, value);
        QCOMPARE(c.reason, QStringLiteral("jammed"));
    }
    if (mode == CommandLine::ExportRegister)
        QCOMPARE(c.exportFormat, value);
}

// The error column holds a piece of the expected message, mostly the option at fault, so the
// wording around it can change without breaking the test.
void TestCommandLine::parseStamp_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error"); // empty: valid
    // The common beginning of the rows. Only the row without a template leaves it out.
    const QStringList stamp{"--stamp", "t.sqt"};
    QTest::newRow("folder") << stamp + QStringList{"--out", "o", "a.pdf", "b.pdf"} << "";
    // PDF files may stand before and after the options, and must be collected in the order given:
    // a.pdf, then b.pdf. --under and --force-signed take no value, so the word after each is read
    // on its own.
    QTest::newRow("everything")
        << stamp +
               QStringList{
                   "a.pdf",          "--out",        "o",    "--name",       "{file}_{first}.pdf",
                   "--numbering",    "one-per-file", "--at", "bottom-right", "--under",
                   "--force-signed", "--start",      "100",  "b.pdf"}
        << "";
    QTest::newRow("combined") << stamp + QStringList{"--combined", "all.pdf", "a.pdf"} << "";
    QTest::newRow("another register")
        << stamp + QStringList{"a.pdf", "--out", "o", "--register", "none"} << "";
    // Stamping needs to be told where its result goes, with --out for a folder or --combined for
    // one file. Neither is an error here, and both together are one in the next row.
    QTest::newRow("no output") << stamp + QStringList{"a.pdf"} << "--out";
    QTest::newRow("two outputs") << stamp +
                                        QStringList{"--out", "o", "--combined", "x.pdf", "a.pdf"}
                                 << "given once";
    QTest::newRow("no files") << stamp + QStringList{"--out", "o"} << "PDF file";
    // The word after --stamp is an option here and must not be taken as the template's name.
    QTest::newRow("no template") << QStringList{"--stamp", "--out", "o", "a.pdf"} << "template";
    QTest::newRow("bad numbering")
        << stamp + QStringList{"--out", "o", "--numbering", "sideways", "a.pdf"} << "--numbering";
    QTest::newRow("bad place") << stamp + QStringList{"--out", "o", "--at", "middle", "a.pdf"}
                               << "--at";
    // A name pattern is for the files in a folder. With --combined the single file is already
    // named.
    QTest::newRow("pattern with combined")
        << stamp + QStringList{"--combined", "x.pdf", "--name", "{file}.pdf", "a.pdf"} << "--name";
    // --count is refused with --stamp, although --start is accepted above.
    QTest::newRow("count") << stamp + QStringList{"--out", "o", "--count", "5", "a.pdf"}
                           << "--count";
    QTest::newRow("unknown option")
        << stamp + QStringList{"--out", "o", "--over", "a.pdf"} << "--over";
}

// Refused rows end after the message check. Valid rows compare the files and the output, and the
// row "everything" also checks the values that other rows leave unset.
void TestCommandLine::parseStamp()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    const CommandLine c = CommandLine::parse(args);
    if (!error.isEmpty()) {
        QCOMPARE(c.mode, CommandLine::Invalid);
        QVERIFY2(c.error.contains(error), qPrintable(c.error));
        return;
    }
    QCOMPARE(c.mode, CommandLine::Stamp);
    QVERIFY(c.isBatch());
    QCOMPARE(c.file, QStringLiteral("t.sqt"));
    // The full list is cut to the files the row names: two if b.pdf is among the arguments,
    // otherwise a.pdf alone.
    QCOMPARE(c.stampFiles, QStringList({"a.pdf", "b.pdf"}).mid(0, args.contains("b.pdf") ? 2 : 1));
    QCOMPARE(c.stampCombined, args.contains("--combined"));
    // The output field serves both forms, holding the folder for --out and the file for
    // --combined.
    QCOMPARE(c.output, QString::fromLatin1(args.contains("--combined") ? "all.pdf" : "o"));
    // The tag is a plain C string, so one side is made a QByteArray to compare the text and not
    // the pointers.
    if (QTest::currentDataTag() == QByteArray("everything")) {
        QCOMPARE(c.stampPattern, QStringLiteral("{file}_{first}.pdf"));
        QCOMPARE(c.stampNumbering, StampNumbering::OnePerFile);
        QCOMPARE(c.stampAnchor, StampAnchor::BottomRight);
        QVERIFY(c.stampUnder && c.forceSigned);
        QCOMPARE(c.start, std::optional<qint64>(100));
    }
}

// --stamp without a display: the numbered files named on stdout; a signed one refused (status 1)
// with the option that insists, and numbered with it.
void TestCommandLine::stampWithoutDisplay()
{
    const QString sqt = m_dir.filePath("stamp.sqt");
    QString error;
    QVERIFY2(SqtCodec::writeFile(sqt, newTemplate(), &error), qPrintable(error));
    // Writes a file into the shared directory and returns its full path. The file is closed when
    // the lambda returns, before the program reads it.
    const auto write = [this](const char *name, const QByteArray &bytes) {
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    // Two pages here take the numbers 41 and 42, and the signed file after it takes 43, which is
    // the range 41-43 looked for further down.
    const QString plain = write("plain.pdf", makeTestPdf({TestPage{}, TestPage{595, 842, 90}}));
    const QString signedPdf = write("signed.pdf", makeSignedTestPdf());
    QDir(m_dir.path()).mkdir("stamped");
    const QString out = m_dir.filePath("stamped");
    QByteArray stdOut, err;
    // One signed file stops the whole job. The folder must stay empty, so the plain file is not
    // numbered either, although it comes first.
    QCOMPARE(run({"--stamp", sqt, "--out", out, plain, signedPdf, "--start", "41"}, &stdOut, &err),
             1);
    QVERIFY2(err.contains("signed.pdf") && err.contains("--force-signed"), err.constData());
    QVERIFY(QDir(out).isEmpty());
    QCOMPARE(
        run({"--stamp", sqt, "--out", out, plain, signedPdf, "--start", "41", "--force-signed"},
            &stdOut, &err),
        0);
    // One path for each line, in the order in which the files were given.
    QCOMPARE(stdOut, QDir(out).filePath("plain.pdf").toUtf8() + '\n' +
                         QDir(out).filePath("signed.pdf").toUtf8() + '\n');
    // The dash makes pdftotext write the text to standard output instead of a file.
    const QByteArray text = toolOutput(QStringLiteral("pdftotext"),
                                       {QDir(out).filePath("plain.pdf"), QStringLiteral("-")});
    QVERIFY2(text.contains("No. 00041") && text.contains("No. 00042") && text.contains("Page 2"),
             text.constData());

    // Through the number register: the same files again are a reprint; the same numbers onto
    // another file are refused, naming the job that gave them.
    const QStringList again{"--stamp", sqt, plain, signedPdf, "--start", "41", "--force-signed"};
    // The steps from here on depend on the run above, which gave out 41-43. The same files into
    // the same folder are accepted without --reprint, although the results are already there.
    QCOMPARE(run(again + QStringList{"--out", out}, &stdOut, &err), 0);
    QDir(m_dir.path()).mkdir("elsewhere");
    // Only the folder differs from the accepted run, yet that makes the results other files, so
    // the job is refused and nothing is written.
    QCOMPARE(run(again + QStringList{"--out", m_dir.filePath("elsewhere")}, &stdOut, &err), 1);
    QVERIFY2(err.contains("41-43") && err.contains("given before"), err.constData());
    QVERIFY(QDir(m_dir.filePath("elsewhere")).isEmpty());
}

// Returns the exit status and fills both outputs. The status starts as -1, which none of the tests
// expects, so a run that sets no status cannot pass for a finished one.
int TestCommandLine::run(const QStringList &args, QByteArray *out, QByteArray *err)
{
    int code = -1;
    *out = toolOutput(QStringLiteral(SEQUORA_EXE), args, &code, err, noDisplay());
    return code;
}

// --help describes every option, --version names the program's and the libraries' versions, and a
// wrong command line says what is wrong with the usage line, all without a display.
void TestCommandLine::helpVersionAndErrors()
{
    // Both buffers are reused by every run below, so each check must come before the next run.
    QByteArray out, err;
    QCOMPARE(run({"--help"}, &out, &err), 0);
    for (const char *option : {"--list",
                               "--print",
                               "--print-to",
                               "--export-pdf",
                               "--sheets",
                               "--numbers",
                               "--no-background",
                               "--continue",
                               "--split",
                               "--dpi",
                               "--allow-duplicates",
                               "--start",
                               "--count",
                               "--version",
                               "--register",
                               "--reprint",
                               "--issued",
                               "--gaps",
                               "--void",
                               "--reason",
                               "--verify-register",
                               "--export-register",
                               "SEQUORA_REGISTER",
                               "--stamp",
                               "--out",
                               "--combined",
                               "--name",
                               "--numbering",
                               "--at",
                               "--under",
                               "--force-signed",
                               "Exit status"})
        QVERIFY2(out.contains(option), option);
    // The manual page is made from it: every line fits a terminal.
    for (const QByteArray &line : out.split('\n'))
        QVERIFY2(QString::fromUtf8(line).size() <= 80, line.constData());
    // Still the standard error of the --help run, as nothing has been started since.
    QCOMPARE(err, QByteArray());
    QCOMPARE(run({"--version"}, &out, &err), 0);
    // The first line must be the name and the version alone, because make_man takes the manual's
    // version from it.
    QVERIFY2(out.startsWith("sequora " SEQUORA_VERSION "\nQt 6.") && out.contains("Poppler ") &&
                 out.contains("qpdf "),
             out.constData());
    // 0 is below what --split takes. None of these tests creates a.sqt, so status 2 and not 1
    // shows that the value is refused before the file is looked for.
    QCOMPARE(run({"--print", "a.sqt", "--split", "0"}, &out, &err), 2);
    QCOMPARE(out, QByteArray());
    QVERIFY2(err.startsWith("sequora: --split takes") &&
                 err.contains("Usage: sequora [OPTION]... [FILE]") && err.contains("--help"),
             err.constData());
    // The editor without a display: one line naming what works instead, not Qt's abort.
    QCOMPARE(run({}, &out, &err), 1);
    // Status 1 and not 2, because an empty command line is valid and only the display is missing.
    // Counting the line ends makes sure that no further output follows the message.
    QVERIFY2(err.startsWith("sequora: no display") && err.count('\n') == 1 &&
                 err.contains("xvfb-run") && err.contains("--export-pdf"),
             err.constData());
}

// Lists an unchanged new template and compares the whole output, so a change to the defaults of
// newTemplate() shows here as well.
void TestCommandLine::listWithoutDisplay()
{
    const QString path = m_dir.filePath("default.sqt");
    QString error;
    QVERIFY2(SqtCodec::writeFile(path, newTemplate(), &error), qPrintable(error));
    QByteArray out, err;
    QCOMPARE(run({"--list", path}, &out, &err), 0);
    QCOMPARE(err, QByteArray());
    // Sheets are counted from 1 and the index from 0, with tabs between the columns. The first
    // line after the heading is sheet 1, index 0, "No. 00001", and the last is sheet 10, index 9,
    // "No. 00010".
    QByteArray expected = "sheet\tindex\tMaster Head\n";
    for (int i = 1; i <= 10; ++i)
        expected += QByteArray::number(i) + '\t' + QByteArray::number(i - 1) + "\tNo. " +
                    QByteArray::number(i).rightJustified(5, '0') + '\n';
    QCOMPARE(out, expected);
}

// Lists a template with two heads, blank sheets and falling numbers.
void TestCommandLine::listBlankSheetsAndHeads()
{
    Template doc = newTemplate();
    // Two numbered sheets, each followed by one skipped sheet, make four lines. In descending
    // order the first index gets 2 and the second gets 1.
    doc.totalPages = 2;
    doc.copies = 1;
    doc.skip = 1;
    doc.order = NumberOrder::Descending;
    Head head = doc.newHead();
    // The second head adds its seed to the same count: 1000 + 2 = 1002 on sheet 1 and 1000 + 1 =
    // 1001 on sheet 3.
    head.seed = 1000;
    head.preface = QStringLiteral("\u20ac"); // stored as Windows-1252, listed as UTF-8
    head.zeroPad = false;
    doc.heads.append(head);
    const QString path = m_dir.filePath("two.sqt");
    QString error;
    QVERIFY2(SqtCodec::writeFile(path, doc, &error), qPrintable(error));
    QByteArray out, err;
    QCOMPARE(run({"--list", path}, &out, &err), 0);
    // Blank sheets still take a sheet number but no index, so the index runs 0, 1 while the
    // numbered sheets are 1 and 3. Their line ends after the dash, with no columns for the heads.
    QCOMPARE(QString::fromUtf8(out), QString::fromUtf8("sheet\tindex\tMaster Head\tHead 2\n"
                                                       "1\t0\tNo. 00002\t\u20ac 1002\n"
                                                       "2\t-\n"
                                                       "3\t1\tNo. 00001\t\u20ac 1001\n"
                                                       "4\t-\n"));
}

// Each row is the complete content of a template file that must be refused with the given message.
void TestCommandLine::listDamagedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("cut short") << QByteArray::fromHex("0010270000")
                               << QByteArray("Unexpected file format.");
    QTest::newRow("lying head count")
        << QByteArray::fromHex("00d02f0000e03d00000100010001000000010000000000000001000000"
                               "0a00000001ffffffff")
        << QByteArray("Unexpected file format.");
}

void TestCommandLine::listDamagedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, message);
    const QString path = m_dir.filePath("damaged.sqt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closed before the program starts, as QFile may hold the bytes in its buffer until then.
    f.close();
    QByteArray out, err;
    QCOMPARE(run({"--list", path}, &out, &err), 1);
    // Not even the heading line may be printed for a file that cannot be read.
    QCOMPARE(out, QByteArray());
    // The message is compared in full, so it must come without a prefix or a file name.
    QCOMPARE(err.trimmed(), message);

    // For a file that does not exist some message is enough, and its wording is left open.
    QCOMPARE(run({"--list", m_dir.filePath("missing.sqt")}, &out, &err), 1);
    QVERIFY(!err.trimmed().isEmpty());
}

// Each row adds a bad value to a listing or an export that would otherwise be well formed. The
// message column holds the option that the error must name.
void TestCommandLine::badValuesAreUsageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    const QStringList list{"--list", "a.sqt"};
    const QStringList exportPdf{"--export-pdf", "o.pdf", "a.sqt"};
    QTest::newRow("start below 0") << list + QStringList{"--start", "-1"} << QByteArray("--start");
    // A whole number that parses well but lies above what the template's Start Number can hold.
    QTest::newRow("start past Start Number")
        << exportPdf + QStringList{"--start", "9999999"} << QByteArray("--start");
    QTest::newRow("start a word") << list + QStringList{"--start", "one"} << QByteArray("--start");
    QTest::newRow("start without its number")
        << list + QStringList{"--start"} << QByteArray("--start");
    QTest::newRow("count 0") << exportPdf + QStringList{"--count", "0"} << QByteArray("--count");
    QTest::newRow("count negative") << list + QStringList{"--count", "-3"} << QByteArray("--count");
    // Twenty digits, while the largest signed 64-bit number has nineteen, so the conversion itself
    // fails here and not a range check.
    QTest::newRow("count past 64 bits")
        << list + QStringList{"--count", "99999999999999999999"} << QByteArray("--count");
    // With --continue the register gives the start, which leaves no room for a second one.
    QTest::newRow("start and continue")
        << exportPdf + QStringList{"--start", "5", "--continue"} << QByteArray("--start");
    QTest::newRow("start for the editor")
        << QStringList{"a.sqt", "--start", "5"} << QByteArray("--start");
    QTest::newRow("split past what one PDF holds")
        << exportPdf + QStringList{"--split", "4000001"} << QByteArray("--split");
    // The largest signed 64-bit number still parses, so it has to be refused by its range. Adding
    // to it before that check would overflow.
    QTest::newRow("split at the top of 64 bits")
        << exportPdf + QStringList{"--split", "9223372036854775807"} << QByteArray("--split");
}

// A value an option cannot take is a wrong command line: status 2, the option named, no job.
void TestCommandLine::badValuesAreUsageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    QByteArray out, err;
    QCOMPARE(run(args, &out, &err), 2);
    QCOMPARE(out, QByteArray());
    // The option must come right after the program's name, so an error about something else does
    // not pass.
    QVERIFY2(err.startsWith("sequora: " + message), err.constData());
    // A relative name, looked for in the directory the test runs in. An o.pdf left there from
    // elsewhere would fail the test.
    QVERIFY(!QFile::exists("o.pdf"));
}

// The output column is either a path, which starts with '/', or a word that the child process acts
// on. The causes are the system's own texts for the three errors.
void TestCommandLine::listWriteFailuresAreNamed_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("cause");
    // Linux accepts opening /dev/full but fails every write to it as if the disk were full.
    QTest::newRow("full disk") << "/dev/full" << QByteArray("No space left on device");
    QTest::newRow("closed standard output") << "closed" << QByteArray("Bad file descriptor");
    QTest::newRow("reader gone away") << "pipe" << QByteArray("Broken pipe");
}

// A listing that cannot be written names the cause, as the export does, and exits 1, whatever
// the signals' dispositions the program inherits.
void TestCommandLine::listWriteFailuresAreNamed()
{
    QFETCH(QString, output);
    QFETCH(QByteArray, cause);
    Template doc = newTemplate();
    doc.totalPages = 100000; // more than any buffer holds
    const QString path = m_dir.filePath("long.sqt");
    QString error;
    QVERIFY2(SqtCodec::writeFile(path, doc, &error), qPrintable(error));
    int fds[2] = {-1, -1};
    // A pipe whose reading end is closed makes each write fail. It is made for every row, but only
    // the row "pipe" connects it to the program.
    QVERIFY(::pipe(fds) == 0);
    ::close(fds[0]); // no reader
    const int writeEnd = fds[1];
    QProcess p;
    p.setProcessEnvironment(noDisplay());
    // Only the path is left to QProcess. The other two cases change the descriptor in the child
    // below.
    if (output.startsWith('/'))
        p.setStandardOutputFile(output);
    // Runs in the child after QProcess has set up its channels and before the program starts, so
    // it replaces the standard output prepared there. Only calls that are allowed between fork and
    // exec belong here.
    p.setChildProcessModifier([output, writeEnd] {
        // An ignored SIGPIPE would be passed on to the program. The default action ends a process
        // that writes to a broken pipe, so the program has to deal with the signal itself to reach
        // its error message.
        std::signal(SIGPIPE, SIG_DFL);
        if (output == QLatin1String("pipe"))
            ::dup2(writeEnd, STDOUT_FILENO);
        else if (output == QLatin1String("closed"))
            ::close(STDOUT_FILENO);
    });
    p.start(QStringLiteral(SEQUORA_EXE), {"--list", path});
    // The writing end stays open in the test until the child is done, because the child needs it
    // when it starts.
    QVERIFY(p.waitForFinished(60000));
    ::close(writeEnd);
    const QByteArray err = p.readAllStandardError();
    // Checked before the exit code, which means nothing for a process that a signal has ended.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.contains("standard output: " + cause), err.constData());
}

// --start and --count list the job as it would print, the template file as it was: on a ticket
// layout the piles renumbered for the count and the count exact.
void TestCommandLine::listWithStartAndCount()
{
    Template doc = newTemplate();
    doc.heads[0].preface.clear();
    doc.heads[0].zeroPad = false;
    // The layout puts eight numbers on a sheet, as the eight columns of the expected lines show.
    const TicketLayout layout{2, 4, 2000, 1000, 1000, true};
    ApplyTickets(doc, layout, PlanTickets(doc, layout));
    const QString path = m_dir.filePath("raffle.sqt");
    QString error;
    QVERIFY2(SqtCodec::writeFile(path, doc, &error), qPrintable(error));
    // The file's content before any run, compared again at the end. If it could not be read this
    // is empty, and that last comparison fails.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QByteArray out, err;
    QCOMPARE(run({"--list", path, "--count", "1003"}, &out, &err), 0);
    // Removes the spaces that pad the numbers but keeps the tabs between the columns. replace()
    // changes out itself, so the raw text is gone after this.
    QList<QByteArray> lines = out.replace(' ', "").trimmed().split('\n');
    // One heading line and 126 sheets: 1003 / 8 is a little over 125, so one more sheet is begun.
    QCOMPARE(lines.size(), 1 + 126);
    // Each pile runs on through its own place on the sheets, so neighbouring places differ by 126:
    // 1, 127, 253 and so on up to 1 + 7 * 126 = 883. The last pile reaches 1003 on sheet 121 and
    // is blank from there on.
    QCOMPARE(lines[1], QByteArray("1\t0\t1\t127\t253\t379\t505\t631\t757\t883"));
    // The last sheet: 1,003 numbers in all, the last pile's place blank (the line's last tab
    // trimmed with the output).
    QCOMPARE(lines[126], QByteArray("126\t125\t126\t252\t378\t504\t630\t756\t882"));
    // Sixteen numbers fill two sheets, so the places start 2 apart, at 5001, 5003 and so on.
    // Choosing sheet 2 leaves out the first line but changes neither the sheet's number and index
    // nor its numbers 5002 to 5016.
    QCOMPARE(run({"--list", path, "--start", "5001", "--count", "16", "--sheets", "2"}, &out, &err),
             0);
    QCOMPARE(out.replace(' ', "").trimmed().split('\n').value(1),
             QByteArray("2\t1\t5002\t5004\t5006\t5008\t5010\t5012\t5014\t5016"));
    // More tickets than Total Pages holds sheets for: said, naming the option; nothing listed.
    QCOMPARE(run({"--list", path, "--count", "100000000"}, &out, &err), 1);
    // Status 1 and not 2, since the value alone is valid and fails only against this template. The
    // message starts with the option here, not with the program's name.
    QVERIFY2(err.startsWith("--count: "), err.constData());
    QCOMPARE(out, QByteArray());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Byte for byte the same after all three runs, so --start and --count changed only the job and
    // not the file.
    QCOMPARE(f.readAll(), before);
}

// Uses a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
