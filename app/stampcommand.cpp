/*
 * Turns the arguments of a stamping command into a CommandLine: the template comes first, then
 * options and PDF files in any mix. Parsing stops at the first problem and returns an Invalid
 * result with its message; rules that need the whole line are checked after the loop. For example,
 * "t.sqt --out o a.pdf --under b.pdf" gives file t.sqt, output o, stampUnder true and the files
 * a.pdf and b.pdf.
 */
#include "commandline.h"

#include <QCoreApplication>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

} // namespace

CommandLine CommandLine::parseStamp(CommandLine c, QStringList args)
{
    // Starts from a fresh CommandLine, so nothing parsed so far travels with the error.
    const auto invalid = [](const QString &error) {
        CommandLine bad;
        bad.mode = Invalid;
        bad.error = error;
        return bad;
    };
    // Values are tested, not words: a dpi of 300 counts as not given.
    if (c.count || !c.sheets.isEmpty() || !c.numbers.isEmpty() || c.split > 0 || c.dpi != 300)
        return invalid(Tr::tr("--stamp numbers every page of its files: --count, --sheets, "
                              "--numbers, --split and --dpi do not go with it."));
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        return invalid(Tr::tr("--stamp takes a template file, --out FOLDER or --combined OUT.pdf, "
                              "and the PDF files."));
    c.mode = Stamp;
    c.file = args.takeFirst();
    bool out = false;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        // Takes the next argument whatever it looks like, even one starting with "--". With none
        // left it returns false and leaves the target alone.
        const auto value = [&](QString *into) {
            if (args.isEmpty())
                return false;
            *into = args.takeFirst();
            return true;
        };
        QString text;
        if (arg == QLatin1String("--out") || arg == QLatin1String("--combined")) {
            // One flag serves both options, so "--out a --combined b" is refused like a repeated
            // --out.
            if (out)
                return invalid(Tr::tr("--out and --combined name one output, given once."));
            if (!value(&c.output))
                return invalid(Tr::tr("%1 takes a folder or a file.").arg(arg));
            out = true;
            c.stampCombined = arg == QLatin1String("--combined");
        } else if (arg == QLatin1String("--name")) {
            if (!value(&c.stampPattern) || c.stampPattern.isEmpty())
                return invalid(Tr::tr("--name takes a pattern such as {file}_{first}-{last}.pdf."));
        } else if (arg == QLatin1String("--numbering")) {
            // The result can be ignored: a missing value leaves text empty, which matches no name
            // and ends in the same error.
            value(&text);
            if (text == QLatin1String("across"))
                c.stampNumbering = StampNumbering::AcrossFiles;
            else if (text == QLatin1String("per-file"))
                c.stampNumbering = StampNumbering::PerFile;
            else if (text == QLatin1String("one-per-file"))
                c.stampNumbering = StampNumbering::OnePerFile;
            else
                return invalid(Tr::tr("--numbering takes across, per-file or one-per-file."));
        } else if (arg == QLatin1String("--at")) {
            value(&text);
            const std::optional<StampAnchor> anchor = StampAnchorFromName(text);
            if (!anchor)
                return invalid(Tr::tr("--at takes one of %1.")
                                   .arg(StampAnchorNames().join(QStringLiteral(", "))));
            c.stampAnchor = *anchor;
        } else if (arg == QLatin1String("--under")) {
            c.stampUnder = true;
        } else if (arg == QLatin1String("--force-signed")) {
            c.forceSigned = true;
        } else if (arg.startsWith(QLatin1String("--"))) {
            // Must stay below the known options. Only a double dash is caught here; "-x.pdf" is
            // taken as a file.
            return invalid(Tr::tr("Unknown option %1.").arg(arg));
        } else {
            c.stampFiles << arg;
        }
    }
    if (!out)
        return invalid(Tr::tr("--stamp needs --out FOLDER or --combined OUT.pdf."));
    // Checked only now because --name may stand before --combined.
    if (c.stampCombined && !c.stampPattern.isEmpty())
        return invalid(Tr::tr("--name goes with --out, not with --combined."));
    if (c.stampFiles.isEmpty())
        return invalid(Tr::tr("--stamp takes one PDF file or more to number."));
    return c;
}
