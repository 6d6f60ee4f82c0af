#include "commandline.h"

#include <QCoreApplication>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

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
    const bool printing = c.mode == CommandLine::Print || c.mode == CommandLine::PrintTo ||
                          c.mode == CommandLine::ExportPdf;
    if (dpi && c.mode != CommandLine::ExportPdf)
        return invalid(Tr::tr("--dpi goes with --export-pdf."));
    if (c.allowDuplicates && !printing)
        return invalid(Tr::tr("--allow-duplicates goes with --print, --print-to or --export-pdf."));
    if (c.noBackground && !printing)
        return invalid(Tr::tr("--no-background goes with --print, --print-to or --export-pdf."));
    if (c.split > 0 && !printing)
        return invalid(Tr::tr("--split goes with --print, --print-to or --export-pdf."));
    if (c.continueNumbering && !printing)
        return invalid(Tr::tr("--continue goes with --print, --print-to or --export-pdf."));
    if ((!c.sheets.isEmpty() || !c.numbers.isEmpty()) && !c.isBatch())
        return invalid(Tr::tr("%1 goes with --list, --print, --print-to or --export-pdf.")
                           .arg(c.sheets.isEmpty() ? QStringLiteral("--numbers")
                                                   : QStringLiteral("--sheets")));
    return c;
}

} // namespace

QString CommandLine::usage()
{
    return Tr::tr(
        "Usage: sequora [FILE]\n"
        "       sequora --list FILE\n"
        "       sequora --print FILE            (or /p FILE)\n"
        "       sequora --print-to PRINTER FILE (or /pt FILE PRINTER DRIVER PORT)\n"
        "       sequora --export-pdf OUT.pdf FILE [--dpi N]\n"
        "Printing and export refuse a job that would print a number on two different sheets\n"
        "(other than its Copies); --allow-duplicates prints it all the same.\n"
        "--sheets 37-40,88 prints, exports or lists only those sheets; --numbers 530-545 the\n"
        "sheets that carry those numbers (a reprint after a jam). --no-background prints the\n"
        "numbers alone, for stock printed elsewhere. --continue starts the job at the number\n"
        "after the last one printed of the template, as its print history holds it.\n"
        "--split N writes the job as parts of N sheets (OUT-0001.pdf, OUT-0002.pdf, ...) or\n"
        "sends it as one printer job a part; a PDF larger than readers take is split anyway.\n");
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QStringList args = arguments;
    CommandLine c;

    // --dpi may stand anywhere; it only matters for the PDF export.
    const qsizetype dpiAt = args.indexOf(QStringLiteral("--dpi"));
    if (dpiAt >= 0) {
        bool ok = false;
        const int dpi = dpiAt + 1 < args.size() ? args[dpiAt + 1].toInt(&ok) : 0;
        if (!ok || dpi < 10 || dpi > 1200)
            return invalid(Tr::tr("--dpi takes a whole number from 10 to 1200."));
        c.dpi = dpi;
        c.rasterBackground = true;
        args.remove(dpiAt, 2);
    }

    // So may --allow-duplicates and --no-background, for the modes that print.
    c.allowDuplicates = args.removeAll(QStringLiteral("--allow-duplicates")) > 0;
    c.noBackground = args.removeAll(QStringLiteral("--no-background")) > 0;
    c.continueNumbering = args.removeAll(QStringLiteral("--continue")) > 0;
    // And the part of the job.
    for (const auto &[option, value] : {std::pair(QStringLiteral("--sheets"), &c.sheets),
                                        std::pair(QStringLiteral("--numbers"), &c.numbers)}) {
        const qsizetype at = args.indexOf(option);
        if (at < 0)
            continue;
        if (at + 1 >= args.size() || args[at + 1].trimmed().isEmpty())
            return invalid(option == QLatin1String("--sheets")
                               ? Tr::tr("--sheets takes a list of sheets such as 37-40,88.")
                               : Tr::tr("--numbers takes a list of numbers such as 530-545."));
        *value = args[at + 1];
        args.remove(at, 2);
    }
    if (const qsizetype at = args.indexOf(QStringLiteral("--split")); at >= 0) {
        bool ok = false;
        c.split = at + 1 < args.size() ? args[at + 1].toLongLong(&ok) : 0;
        if (!ok || c.split < 1)
            return invalid(
                Tr::tr("--split takes the number of sheets of each part, such as 3000."));
        args.remove(at, 2);
    }
    if (!c.sheets.isEmpty() && !c.numbers.isEmpty())
        return invalid(Tr::tr("--sheets and --numbers cannot be given together."));

    if (args.isEmpty())
        return checked(c, dpiAt >= 0);
    const QString first = args.first();
    auto expect = [&](int count) { return args.size() == count; };

    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        c.mode = Help;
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
    } else if (first.startsWith(QLatin1String("--"))) {
        return invalid(Tr::tr("Unknown option %1.").arg(first));
    } else {
        if (!expect(1))
            return invalid(Tr::tr("Only one template file can be opened."));
        c.mode = Open;
        c.file = first;
    }
    return checked(c, dpiAt >= 0);
}
