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
        "(other than its Copies); --allow-duplicates prints it all the same.\n");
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

    // So may --allow-duplicates, for the modes that print.
    const bool allowDuplicates = args.removeAll(QStringLiteral("--allow-duplicates")) > 0;
    c.allowDuplicates = allowDuplicates;

    if (args.isEmpty())
        return allowDuplicates
                   ? invalid(Tr::tr(
                         "--allow-duplicates goes with --print, --print-to or --export-pdf."))
                   : c;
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
    if (dpiAt >= 0 && c.mode != ExportPdf)
        return invalid(Tr::tr("--dpi goes with --export-pdf."));
    if (allowDuplicates && c.mode != Print && c.mode != PrintTo && c.mode != ExportPdf)
        return invalid(Tr::tr("--allow-duplicates goes with --print, --print-to or --export-pdf."));
    return c;
}
