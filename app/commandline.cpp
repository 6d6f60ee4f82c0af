/*
 * Turns the program's arguments into one CommandLine value and holds the help text that describes
 * them. parse() works on a copy of the argument list and cuts out each option it knows, wherever
 * it stands, so that what is left is the mode followed by its operands. Pairs of options that
 * contradict each other are refused next, then the first argument left selects the mode and the
 * number of operands is checked. checked() comes last, because whether an option fits can be told
 * only once the mode is known. A problem ends the parse at once through invalid(), whose result
 * carries a message instead of a job.
 */
#include "commandline.h"

#include "model/bounds.h"
#include "print/pdfjob.h"

#include <QCoreApplication>
#include <cmath>

namespace {

// Gives the free functions here, and the members below, a static tr() without making anything a
// QObject. The unnamed namespace keeps it apart from the Tr of batch.cpp, which has a context of
// its own.
struct Tr
{
    // The name in brackets is the context under which translations are looked up. With another
    // name the existing translations of these messages would no longer be found and the English
    // text would show.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// Starts from a new CommandLine rather than the one being filled, so no half-read option travels
// with the error. A caller has to look at the mode before it uses another field.
CommandLine invalid(const QString &error)
{
    CommandLine c;
    c.mode = CommandLine::Invalid;
    c.error = error;
    return c;
}

// The options that go with some modes only, checked once the mode is known.
CommandLine checked(const CommandLine &c, bool dpi)
{
    // The tests below run in order and the first that fails gives the message, so a line with
    // several misplaced options names one of them at a time.
    const bool printing = c.isPrinting();
    // dpi tells whether --dpi stood on the line; parse() passes it along because the option was
    // cut out of the list before the mode was known.
    if (dpi && c.mode != CommandLine::ExportPdf)
        return invalid(Tr::tr("--dpi goes with --export-pdf."));
    // This option and the next four are read by prepareJob() in batch.cpp, which runs for printing
    // and PDF export. With --list they would have no effect, so they are refused rather than
    // silently ignored.
    if (c.allowDuplicates && !printing)
        return invalid(Tr::tr("--allow-duplicates goes with --print, --print-to or --export-pdf."));
    if (c.noBackground && !printing)
        return invalid(Tr::tr("--no-background goes with --print, --print-to or --export-pdf."));
    if (c.split > 0 && !printing)
        return invalid(Tr::tr("--split goes with --print, --print-to or --export-pdf."));
    if (c.continueNumbering && !printing)
        return invalid(Tr::tr("--continue goes with --print, --print-to or --export-pdf."));
    if (c.reprint && !printing)
        return invalid(Tr::tr("--reprint goes with --print, --print-to or --export-pdf."));
    // --list is left out on purpose of this condition: listing a job neither asks the register nor
    // records anything in it.
    if (!c.registerAt.isEmpty() && !printing && c.mode != CommandLine::Stamp &&
        !c.isRegisterQuery())
        return invalid(Tr::tr("--register goes with the modes that print and those of the "
                              "register."));
    if (!c.reason.isEmpty() && c.mode != CommandLine::Void)
        return invalid(Tr::tr("--reason goes with --void."));
    // Together with the test before it, this makes --void and --reason require each other. parse()
    // has already turned away a blank reason, so what is caught here is a missing one.
    if (c.mode == CommandLine::Void && c.reason.trimmed().isEmpty())
        return invalid(Tr::tr("--void takes --reason TEXT: why the numbers are void."));
    // --stamp is the exception: it takes --start, since its numbering needs a first number, but
    // not --count. So --stamp with --start 5 passes, and adding --count 10 fails.
    if ((c.start || c.count) && c.mode != CommandLine::List && !printing &&
        !(c.mode == CommandLine::Stamp && !c.count))
        return invalid(Tr::tr("%1 goes with --list, --print, --print-to or --export-pdf.")
                           .arg(c.start ? QStringLiteral("--start") : QStringLiteral("--count")));
    // Listing is allowed along with printing because Batch::list() opens the data file too, and
    // shows the fields as they will print.
    if ((!c.dataFile.isEmpty() || c.rows) && c.mode != CommandLine::List && !printing)
        return invalid(Tr::tr("%1 goes with --list, --print, --print-to or --export-pdf.")
                           .arg(c.rows ? QStringLiteral("--rows") : QStringLiteral("--data")));
    // A printer prints the page as it is: boxes, marks and an output intent are for a file.
    const QString printReady = c.pdfx    ? QStringLiteral("--pdfx")
                               : c.bleed ? QStringLiteral("--bleed")
                               : c.marks ? QStringLiteral("--marks")
                                         : QString();
    // The text holds the first of the three options that was given, and is empty when none was.
    // The bleed counts by being given, not by its size, so --bleed 0 is held to the same rule as
    // --bleed 3.
    if (!printReady.isEmpty() && c.mode != CommandLine::ExportPdf)
        return invalid(Tr::tr("%1 goes with --export-pdf.").arg(printReady));
    // The option has to be on the line itself: a template may have PDF/X turned on, but it has not
    // been read yet. Since --pdfx has just been tied to --export-pdf, the profile is tied to that
    // mode as well.
    if (!c.outputProfile.isEmpty() && !c.pdfx)
        return invalid(Tr::tr("--output-profile goes with --pdfx."));
    // The two ask for opposite things of the same background: --dpi makes it an image, the
    // print-ready output keeps it as vectors.
    if (!printReady.isEmpty() && dpi)
        return invalid(Tr::tr("%1 and --dpi cannot be given together: a print-ready file is "
                              "written with the background as vectors.")
                           .arg(printReady));
    if ((!c.sheets.isEmpty() || !c.numbers.isEmpty()) && c.mode != CommandLine::List && !printing)
        return invalid(Tr::tr("%1 goes with --list, --print, --print-to or --export-pdf.")
                           .arg(c.sheets.isEmpty() ? QStringLiteral("--numbers")
                                                   : QStringLiteral("--sheets")));
    return c;
}

} // namespace

// usage() begins with this same line, so the short and the long help cannot drift apart.
QString CommandLine::usageLine()
{
    return Tr::tr("Usage: sequora [OPTION]... [FILE]");
}

// The text after the first line is a single string for translation, looked up by its whole
// wording: after a change to one word, its translations have to be brought up to date. The limits
// in it (10 to 1200 dpi, 0 to 50 mm, 4000000 sheets) are typed out, and nothing ties them to the
// tests in parse() or to kMostSheetsInAPdf, so they must be changed together by hand.
QString CommandLine::usage()
{
    return usageLine() + QLatin1Char('\n') +
           Tr::tr(
               "Print sequential numbers onto pages: open FILE (a .sqt template, or a PDF file\n"
               "as the page of a new template) in the editor, or list, print or export its job\n"
               "without a window or a display.\n"
               "\n"
               "Modes:\n"
               "  FILE                     open the template in the editor\n"
               "  --list FILE              write the job sheet by sheet to standard output:\n"
               "                           sheet, sequence index, each head's text\n"
               "                           (tab-separated)\n"
               "  --print FILE             print on the template's printer, or the default one\n"
               "                           (also /p FILE)\n"
               "  --print-to PRINTER FILE  print on PRINTER (also /pt FILE PRINTER DRIVER PORT)\n"
               "  --export-pdf OUT FILE    write the job as a PDF file; OUT may be - (standard\n"
               "                           output), a FIFO or a device\n"
               "  --issued FILE            the jobs of the template's series in the number\n"
               "                           register: job, time, workstation, user,\n"
               "                           destination, numbers, sheets, state (tab-separated,\n"
               "                           a header first)\n"
               "  --gaps FILE              the numbers of the series' range that were not\n"
               "                           issued, and why: not reserved, released, void,\n"
               "                           unfinished (tab-separated, a header first)\n"
               "  --void LIST --reason TEXT FILE\n"
               "                           record numbers of the series as void (spoilt), with\n"
               "                           the reason\n"
               "  --verify-register [FILE]\n"
               "                           whether the register's records (of the template's\n"
               "                           series, else of all) are as the program wrote them;\n"
               "                           status 1 naming the first broken record\n"
               "  --export-register FORMAT FILE\n"
               "                           write the series' records, every field and hash, as\n"
               "                           csv or json to standard output\n"
               "  --stamp TEMPLATE --out FOLDER FILE.pdf...\n"
               "                           number every page of the PDF files with the\n"
               "                           template's heads, each file into FOLDER\n"
               "  --help                   show this help and exit\n"
               "  --version                show the version and the libraries' and exit\n"
               "\n"
               "Options of the modes that print (--print, --print-to, --export-pdf):\n"
               "  --sheets LIST            only these sheets (also with --list)\n"
               "  --numbers LIST           only the sheets that carry these numbers (also with\n"
               "                           --list): a reprint after a jam\n"
               "  --no-background          the numbers alone, for stock printed elsewhere\n"
               "  --continue               start after the highest number issued or reserved in\n"
               "                           the template's series (its own numbers in a series\n"
               "                           that has none); jobs started at once each get their\n"
               "                           own numbers\n"
               "  --reprint                print numbers issued before again, recorded as a\n"
               "                           reprint of their job; otherwise the job is refused\n"
               "  --start N                the job's first number in place of the template's\n"
               "                           Start Number (also with --list); the file itself\n"
               "                           is not changed\n"
               "  --count N                how many numbers the job prints (also with --list):\n"
               "                           Total Pages, or on a ticket layout the tickets, the\n"
               "                           sheets and piles renumbered as the window does\n"
               "  --data FILE              the data file whose rows the heads' fields take, in\n"
               "                           place of the template's (also with --list)\n"
               "  --rows A-B               only rows A to B of the data file, each with the\n"
               "                           number it has in the whole job (also with --list)\n"
               "  --split N                parts of N sheets: OUT-0001.pdf, OUT-0002.pdf, ...\n"
               "                           (named on standard output), or one printer job\n"
               "                           each; N is 4000000 at most, what one PDF holds, and\n"
               "                           a larger job is split so anyway\n"
               "  --dpi N                  with --export-pdf: the background as an image at\n"
               "                           N dpi (10 to 1200) instead of as vectors\n"
               "  --allow-duplicates       print a job that prints a number on two different\n"
               "                           sheets (other than its Copies), otherwise refused\n"
               "\n"
               "A print-ready PDF file (with --export-pdf; also kept in the template):\n"
               "  --pdfx                   PDF/X-4 for a print shop: an output intent (FOGRA39\n"
               "                           coated paper unless --output-profile), the page as\n"
               "                           the trim box\n"
               "  --bleed MM               the background reaches MM millimetres (0 to 50)\n"
               "                           beyond the page, for a trim without a white edge\n"
               "  --marks                  crop and registration marks outside the bleed\n"
               "  --output-profile FILE    with --pdfx: the press's ICC profile (a CMYK output\n"
               "                           profile) in place of FOGRA39\n"
               "\n"
               "The number register (also with the modes of the register):\n"
               "  --register WHERE         an SQLite file, a PostgreSQL database\n"
               "                           (postgresql://host/db) or none: nothing recorded,\n"
               "                           nothing refused, no --continue; also\n"
               "                           SEQUORA_REGISTER=WHERE. By default the register\n"
               "                           the window's settings name, else register.sqlite in\n"
               "                           the user's data folder\n"
               "\n"
               "Options of --stamp:\n"
               "  --out FOLDER             the numbered files go into FOLDER, under their names\n"
               "  --name PATTERN           or under PATTERN: {file} (the input's name), {first}\n"
               "                           and {last} (its first and last number)\n"
               "  --combined OUT.pdf       all numbered pages into one file instead\n"
               "  --numbering MODE         across (on from file to file, the default), per-file\n"
               "                           (from the start in each file) or one-per-file\n"
               "  --at PLACE               where the template's page is laid on each page as\n"
               "                           shown: top-left (the default), top, top-right,\n"
               "                           left, right, bottom-left, bottom or bottom-right\n"
               "  --under                  under the page's content instead of over it\n"
               "  --force-signed           number signed files too, which breaks their\n"
               "                           signatures (otherwise they are refused)\n"
               "  --start N                the first number in place of the template's\n"
               "  Heads' texts may hold {page}, {pages} and {file}.\n"
               "\n"
               "Examples:\n"
               "  sequora --export-pdf tickets.pdf tickets.sqt\n"
               "  sequora --export-pdf press.pdf tickets.sqt --pdfx --bleed 3 --marks\n"
               "  sequora --print tickets.sqt --numbers 530-545\n"
               "  sequora --print-to Office invoices.sqt --continue\n"
               "  sequora --print raffle.sqt --start 1001 --count 500\n"
               "  sequora --list tickets.sqt --sheets 37-40,88\n"
               "  sequora --export-pdf seats.pdf seats.sqt --data seats.csv --rows 20-40\n"
               "  sequora --export-pdf - tickets.sqt | lp\n"
               "  sequora --issued invoices.sqt --register postgresql://shop-server/sequora\n"
               "  sequora --void 1031-1033 --reason \"jammed\" invoices.sqt\n"
               "  sequora --stamp bates.sqt --out numbered a.pdf b.pdf\n"
               "\n"
               "Exit status: 0 when the job was done; 1 when it was not (standard error says\n"
               "why: a file that cannot be read, no printer, a number printed twice, numbers\n"
               "issued before, a register that cannot be reached, an output that cannot be\n"
               "written, a register whose records were changed); 2 for a command line that is\n"
               "wrong. A job interrupted\n"
               "by SIGINT or SIGTERM leaves nothing behind and ends by that signal.\n");
}

// The arguments must come without the program's own name, because the first one left over is taken
// as the mode or the file. Options are matched as whole words with the value as the next argument;
// --start=5 is not recognised. Of a valued option given twice just the first pair is cut out:
// --list a.sqt --start 1 --start 2 leaves four arguments, and --list then refuses them.
CommandLine CommandLine::parse(const QStringList &arguments)
{
    QStringList args = arguments;
    CommandLine c;

    // --dpi may stand anywhere; it only matters for the PDF export.
    const qsizetype dpiAt = args.indexOf(QStringLiteral("--dpi"));
    if (dpiAt >= 0) {
        // ok stays false when --dpi is the last argument and has no value, so the one test below
        // covers a missing value, text such as 150dpi and a fraction alike. The other numeric
        // options work the same way.
        bool ok = false;
        const int dpi = dpiAt + 1 < args.size() ? args[dpiAt + 1].toInt(&ok) : 0;
        if (!ok || dpi < 10 || dpi > 1200)
            return invalid(Tr::tr("--dpi takes a whole number from 10 to 1200."));
        c.dpi = dpi;
        // This flag, not the resolution, is what makes exportPdf() choose the background as an
        // image; without it the background goes out as vectors.
        c.rasterBackground = true;
        // Name and value go together, otherwise the number would be counted as an operand of the
        // mode. dpiAt keeps its old value and from here on serves just as the sign that the option
        // was given.
        args.remove(dpiAt, 2);
    }

    // So may --allow-duplicates and --no-background, for the modes that print.
    c.allowDuplicates = args.removeAll(QStringLiteral("--allow-duplicates")) > 0;
    // removeAll() returns how many it took out, so a flag given twice counts once. The flags go
    // before the valued options that follow, so a flag standing where a value is due is not
    // mistaken for that value.
    c.noBackground = args.removeAll(QStringLiteral("--no-background")) > 0;
    c.continueNumbering = args.removeAll(QStringLiteral("--continue")) > 0;
    c.reprint = args.removeAll(QStringLiteral("--reprint")) > 0;
    c.pdfx = args.removeAll(QStringLiteral("--pdfx")) > 0;
    c.marks = args.removeAll(QStringLiteral("--marks")) > 0;
    if (const qsizetype at = args.indexOf(QStringLiteral("--bleed")); at >= 0) {
        bool ok = false;
        const double mm = at + 1 < args.size() ? args[at + 1].toDouble(&ok) : 0;
        // The range is written as a negated "inside" test so that a NaN, for which both
        // comparisons are false, is refused too.
        if (!ok || !(mm >= 0 && mm <= 50))
            return invalid(Tr::tr("--bleed takes the bleed in millimetres, from 0 to 50, such "
                                  "as 3."));
        // Converts millimetres to units of 1/1440 inch, rounded to the nearest: 3 mm gives 3 *
        // 1440 / 25.4 = 170.08, stored as 170, and the limit of 50 mm gives 2835. A stored 0 still
        // replaces the template's bleed in exportPdf(), unlike no --bleed at all.
        c.bleed = std::int32_t(std::lround(mm * 1440 / 25.4));
        args.remove(at, 2);
    }
    if (const qsizetype at = args.indexOf(QStringLiteral("--output-profile")); at >= 0) {
        // Just the presence of a name is checked here. Whether the profile can be used is found
        // out by exportPdf(), before it reads the template.
        if (at + 1 >= args.size() || args[at + 1].isEmpty())
            return invalid(Tr::tr("--output-profile takes an ICC profile file."));
        c.outputProfile = args[at + 1];
        args.remove(at, 2);
    }
    // The register and a void's reason.
    for (const auto &[option, value] : {std::pair(QStringLiteral("--register"), &c.registerAt),
                                        std::pair(QStringLiteral("--reason"), &c.reason)}) {
        const qsizetype at = args.indexOf(option);
        if (at < 0)
            continue;
        // A blank value is an error because an empty registerAt or reason means "not given"
        // further on. A script passing an empty variable to --register would otherwise have its
        // job recorded in the default register without a word.
        if (at + 1 >= args.size() || args[at + 1].trimmed().isEmpty())
            return invalid(option == QLatin1String("--register")
                               ? Tr::tr("--register takes an SQLite file, a PostgreSQL URI or "
                                        "none.")
                               : Tr::tr("--reason takes why the numbers are void."));
        *value = args[at + 1];
        args.remove(at, 2);
    }
    // And the part of the job.
    for (const auto &[option, value] : {std::pair(QStringLiteral("--sheets"), &c.sheets),
                                        std::pair(QStringLiteral("--numbers"), &c.numbers)}) {
        const qsizetype at = args.indexOf(option);
        if (at < 0)
            continue;
        // chooseSheets() takes two empty lists as the whole job, so a blank list has to stop here
        // or a reprint of a few sheets would become a full print. The list's own syntax is checked
        // there, once the template gives the sheet count.
        if (at + 1 >= args.size() || args[at + 1].trimmed().isEmpty())
            return invalid(option == QLatin1String("--sheets")
                               ? Tr::tr("--sheets takes a list of sheets such as 37-40,88.")
                               : Tr::tr("--numbers takes a list of numbers such as 530-545."));
        *value = args[at + 1];
        args.remove(at, 2);
    }
    // A part holds no more than one PDF can.
    if (const qsizetype at = args.indexOf(QStringLiteral("--split")); at >= 0) {
        bool ok = false;
        c.split = at + 1 < args.size() ? args[at + 1].toLongLong(&ok) : 0;
        // Zero is refused because split keeps it for "no parts asked for", which is how checked()
        // reads it. The field may already hold a bad value at this point, but invalid() does not
        // pass it on.
        if (!ok || c.split < 1 || c.split > kMostSheetsInAPdf)
            return invalid(Tr::tr("--split takes the number of sheets of each part, from 1 to %1, "
                                  "such as 3000.")
                               .arg(kMostSheetsInAPdf));
        args.remove(at, 2);
    }
    if (const qsizetype at = args.indexOf(QStringLiteral("--start")); at >= 0) {
        bool ok = false;
        const qint64 start = at + 1 < args.size() ? args[at + 1].toLongLong(&ok) : 0;
        if (!ok || !Bounds::startNumber.holds(start))
            return invalid(Tr::tr("--start takes the job's first number, from %1 to %2.")
                               .arg(Bounds::startNumber.lowest)
                               .arg(Bounds::startNumber.highest));
        c.start = start;
        args.remove(at, 2);
    }
    if (const qsizetype at = args.indexOf(QStringLiteral("--count")); at >= 0) {
        bool ok = false;
        const qint64 count = at + 1 < args.size() ? args[at + 1].toLongLong(&ok) : 0;
        // There is no upper limit here: how many numbers fit depends on the template, and
        // RenumberJob() reports that after the file is open.
        if (!ok || count < 1)
            return invalid(
                Tr::tr("--count takes how many numbers the job prints, 1 or more, such as 1000."));
        c.count = count;
        args.remove(at, 2);
    }
    if (const qsizetype at = args.indexOf(QStringLiteral("--data")); at >= 0) {
        if (at + 1 >= args.size() || args[at + 1].isEmpty())
            return invalid(Tr::tr("--data takes a data file."));
        c.dataFile = args[at + 1];
        args.remove(at, 2);
    }
    if (const qsizetype at = args.indexOf(QStringLiteral("--rows")); at >= 0) {
        // One number or two joined by a dash: "20-40" gives rows 20 to 40, and "20" alone gives
        // row 20. A missing value leaves an empty list, whose value(0) is an empty string that
        // fails to convert.
        const QStringList bounds =
            at + 1 < args.size() ? args[at + 1].split(QLatin1Char('-')) : QStringList();
        bool okFirst = false, okLast = false;
        const qint64 first = bounds.value(0).trimmed().toLongLong(&okFirst);
        // With no second part, the comma expression marks the last row as good and makes it equal
        // to the first. "1-2-3" takes this branch too, and is turned away by the size test that
        // follows.
        const qint64 last =
            bounds.size() == 2 ? bounds[1].trimmed().toLongLong(&okLast) : (okLast = true, first);
        // "-5" and "20-" fail because one side is empty, "0-4" because rows count from 1, and
        // "40-20" because it runs backwards.
        if (bounds.size() > 2 || !okFirst || !okLast || first < 1 || last < first)
            return invalid(Tr::tr("--rows takes the first and the last row of the data file, "
                                  "such as 20-40."));
        c.rows = RowRange{first, last};
        args.remove(at, 2);
    }
    // --count with a data file is refused later, by openData(), since the data file may be named
    // inside the template. With --rows the conflict is already plain.
    if (c.rows && c.count)
        return invalid(Tr::tr("--rows and --count cannot be given together: the job prints one "
                              "number for each row."));
    // Both set the job's first number, one from the command line and the other from the register.
    if (c.start && c.continueNumbering)
        return invalid(Tr::tr("--start and --continue cannot be given together."));
    // The numbers a continued job prints are only known once the register gives its start.
    if (!c.numbers.isEmpty() && c.continueNumbering)
        return invalid(Tr::tr("--numbers and --continue cannot be given together."));
    // A reprint repeats numbers already issued, while a continued job begins after them.
    if (c.reprint && c.continueNumbering)
        return invalid(Tr::tr("--reprint and --continue cannot be given together."));
    // chooseSheets() looks at --sheets first and would drop --numbers without saying so.
    if (!c.sheets.isEmpty() && !c.numbers.isEmpty())
        return invalid(Tr::tr("--sheets and --numbers cannot be given together."));

    // No mode and no file: the mode stays the one a new CommandLine has, but options given alone
    // must still pass checked().
    if (args.isEmpty())
        return checked(c, dpiAt >= 0);
    const QString first = args.first();
    // The count includes the mode itself. In --print raffle.sqt --start 1001 --count 500 both
    // options are gone by now, which leaves two arguments, as --print expects. Each branch tests
    // the count before it reads args[1] and beyond.
    auto expect = [&](int count) { return args.size() == count; };

    // Operands after --help or --version are ignored, yet options are not: --help with --dpi 300
    // is refused by checked().
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        c.mode = Help;
    } else if (first == QLatin1String("--version")) {
        c.mode = Version;
    } else if (first == QLatin1String("--list")) {
        if (!expect(2))
            return invalid(Tr::tr("--list takes one template file."));
        c.mode = List;
        c.file = args[1];
    } else if (first == QLatin1String("/p") || first == QLatin1String("--print")) {
        if (!expect(2))
            return invalid(Tr::tr("%1 takes one template file.").arg(first));
        c.mode = Print;
        c.file = args[1];
    } else if (first == QLatin1String("/pt")) {
        // The driver and port of the old shell verb mean nothing here.
        if (!expect(5))
            return invalid(Tr::tr("/pt takes a template file, a printer, a driver and a port."));
        c.mode = PrintTo;
        // The old verb names the file before the printer, the reverse of --print-to below.
        c.file = args[1];
        c.printer = args[2];
    } else if (first == QLatin1String("--print-to")) {
        if (!expect(3))
            return invalid(Tr::tr("--print-to takes a printer and a template file."));
        c.mode = PrintTo;
        c.printer = args[1];
        c.file = args[2];
    } else if (first == QLatin1String("--export-pdf")) {
        if (!expect(3))
            return invalid(Tr::tr("--export-pdf takes an output file and a template file."));
        c.mode = ExportPdf;
        c.output = args[1];
        c.file = args[2];
    } else if (first == QLatin1String("--issued") || first == QLatin1String("--gaps")) {
        if (!expect(2))
            return invalid(Tr::tr("%1 takes one template file.").arg(first));
        c.mode = first == QLatin1String("--issued") ? Issued : Gaps;
        c.file = args[1];
    } else if (first == QLatin1String("--void")) {
        if (!expect(3))
            return invalid(Tr::tr("--void takes a list of numbers such as 1031-1033 and a "
                                  "template file."));
        c.mode = Void;
        // Kept as text. registerQuery() parses it once the register is open and the series is
        // found.
        c.voidNumbers = args[1];
        c.file = args[2];
    } else if (first == QLatin1String("--verify-register")) {
        if (args.size() > 2)
            return invalid(Tr::tr("--verify-register takes one template file at most."));
        c.mode = VerifyRegister;
        // Without a file value(1) gives an empty string, and registerQuery() then checks the
        // records of the whole register instead of one series.
        c.file = args.value(1);
    } else if (first == QLatin1String("--export-register")) {
        // The count is tested first, so args[1] is not read when it is absent. The format must be
        // settled here, because registerQuery() writes csv for whatever is not json.
        if (!expect(3) || (args[1] != QLatin1String("csv") && args[1] != QLatin1String("json")))
            return invalid(Tr::tr("--export-register takes csv or json and a template file."));
        c.mode = ExportRegister;
        c.exportFormat = args[1];
        c.file = args[2];
    } else if (first == QLatin1String("--stamp")) {
        // The options read so far go in with c, --start among them, and the result replaces c as a
        // whole. mid(1) leaves out --stamp itself.
        c = parseStamp(c, args.mid(1));
        // An error is returned as it stands. Passed through checked(), it could lose its message
        // to another: with --dpi on the line, the complaint about --dpi would take its place.
        if (c.mode == Invalid)
            return c;
    } else if (first.startsWith(QLatin1Char('-')) && first != QLatin1String("-")) {
        // A file whose name starts with a dash is opened as ./-name.
        return invalid(Tr::tr("Unknown option %1.").arg(first));
    } else {
        // A lone "-" gets here as well and is taken as a file name. A valued option repeated after
        // the file also fails this test, as its second pair is still in the list.
        if (!expect(1))
            return invalid(Tr::tr("Only one template file can be opened."));
        c.mode = Open;
        c.file = first;
    }
    return checked(c, dpiAt >= 0);
}
