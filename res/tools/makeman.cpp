// Makes the manual page sequora.1 from what `sequora --help` and `sequora --version` print, so
// that the two never disagree: make_man PROGRAM OUT.1 GUIDE.pdf (where the user guide is
// installed)
//
// --help is laid out as: the usage line; a paragraph; sections headed by an unindented line
// ending in ':' whose entries are "  OPTION  text" with continuation lines indented further; an
// "Examples:" section of commands; and a closing "Exit status: ..." paragraph.
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>

namespace {

// Runs the program once with a single option and returns what it wrote to standard output. If it
// fails to start, takes over 60 seconds, crashes or exits with a status other than 0, the whole
// process exits with 1, so callers need no check of their own.
QByteArray run(const QString &program, const QString &option)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The manual is written in English whatever the builder's language.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // LANGUAGE is a separate list of preferred languages which setting LC_ALL does not clear, so
    // it is taken out as well.
    env.remove(QStringLiteral("LANGUAGE"));
    p.setProcessEnvironment(env);
    p.start(program, {option});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "make_man: %s %s failed\n", qPrintable(program), qPrintable(option));
        std::exit(1);
    }
    return p.readAllStandardOutput();
}

// Text as roff: backslashes and hyphens escaped, no line starting with a control character.
QString roff(QString text)
{
    // Backslashes go first, because the next step adds some of its own: "a-b" becomes "a\-b",
    // which the other order would spoil into "a\e-b".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    // Done last, so that the backslash of the zero-width "\&" is not itself escaped: ".conf"
    // becomes "\&.conf".
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\'')))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

// An option's name in bold, its arguments in italics: "--print-to PRINTER FILE".
QString optionTerm(const QString &term)
{
    QStringList words;
    for (const QString &word : term.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Words starting with '-' or '/' count as names and the rest as arguments. Only the bare
        // word goes through roff(), since escaping the finished term would also escape the
        // backslashes of the font changes.
        const bool name = word.startsWith(QLatin1Char('-')) || word.startsWith(QLatin1Char('/'));
        words
            << (name ? QStringLiteral("\\fB%1\\fR") : QStringLiteral("\\fI%1\\fR")).arg(roff(word));
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_man PROGRAM OUT.1 GUIDE.pdf\n");
        return 2;
    }
    const QString guide = QString::fromLocal8Bit(argv[3]);
    // The same page from the same sources: dated by SOURCE_DATE_EPOCH where the build sets it.
    bool epochSet = false;
    // epochSet stays false if the variable is unset, empty or not a whole number, and today's date
    // is used then. The epoch is read as UTC, so the date does not shift with the builder's time
    // zone.
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&epochSet);
    const QDate date =
        epochSet ? QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC).date() : QDate::currentDate();
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QStringList help = QString::fromUtf8(run(program, QStringLiteral("--help"))).split('\n');
    // Keeps the first line and drops its first word, so "sequora 1.2" gives "1.2". Library
    // versions on later lines are left out.
    const QString version = QString::fromUtf8(run(program, QStringLiteral("--version")))
                                .section('\n', 0, 0)
                                .section(' ', 1);

    QString out;
    out += QStringLiteral(".TH SEQUORA 1 \"%1\" \"sequora %2\" \"User Commands\"\n")
               .arg(date.toString(Qt::ISODate), version);
    out += QStringLiteral(".SH NAME\nsequora \\- print sequential numbers onto pages\n");

    static const QRegularExpression usageLine(QStringLiteral("^Usage: (\\S+) (.*)$"));
    // The option text ends at the first run of two or more spaces, so the single spaces in
    // "--print-to PRINTER FILE" stay within the term. The description is optional, as it may begin
    // on the next line.
    static const QRegularExpression entry(QStringLiteral("^  (\\S.*?)(?:  +(\\S.*))?$"));
    static const QRegularExpression continuation(QStringLiteral("^ {4,}(\\S.*)$"));
    qsizetype i = 0;
    // Takes the first line and leaves i at 1, where the loop below goes on.
    const auto usage = usageLine.match(help.value(i++));
    if (!usage.hasMatch()) {
        std::fprintf(stderr, "make_man: --help does not start with its usage line\n");
        return 1;
    }
    out +=
        QStringLiteral(".SH SYNOPSIS\n.B %1\n%2\n").arg(usage.captured(1), roff(usage.captured(2)));

    out += QStringLiteral(".SH DESCRIPTION\n");
    // True while a no-fill block (.nf) is open. Whatever ends the examples, be it the exit status,
    // another heading or the end of the help, must write .fi, or the text after it would not be
    // filled.
    bool examples = false;
    // The order of the branches matters: the exit status and headings are tested before the
    // examples branch, which takes every other line that is not blank. The inner loops advance i
    // themselves and stop on the last line they used.
    for (; i < help.size(); ++i) {
        const QString &line = help[i];
        if (line.isEmpty()) {
            continue;
        } else if (line.startsWith(QLatin1String("Exit status: "))) {
            if (examples)
                out += QStringLiteral(".fi\n");
            examples = false;
            // "Exit status: " is 13 characters long, and the section heading takes its place.
            QString paragraph = line.mid(13);
            while (i + 1 < help.size() && !help[i + 1].isEmpty())
                paragraph += QLatin1Char(' ') + help[++i];
            out += QStringLiteral(".SH \"EXIT STATUS\"\n%1\n").arg(roff(paragraph));
        } else if (!line.startsWith(QLatin1Char(' ')) && line.endsWith(QLatin1Char(':'))) {
            if (examples)
                out += QStringLiteral(".fi\n");
            const QString section = line.chopped(1);
            examples = section == QLatin1String("Examples");
            if (examples)
                out += QStringLiteral(".SH EXAMPLES\n.nf\n");
            else
                out += QStringLiteral(".SS \"%1\"\n").arg(roff(section));
        } else if (examples) {
            out += roff(line.trimmed()) + QLatin1Char('\n');
        } else if (const auto m = entry.match(line);
                   m.hasMatch() && !continuation.match(line).hasMatch()) {
            QString text = m.captured(2);
            // Continuation lines are joined with single spaces. An entry without text on its own
            // line gets no space in front, because roff breaks the line at a leading space.
            while (i + 1 < help.size() && continuation.match(help[i + 1]).hasMatch())
                text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + help[++i].trimmed();
            out += QStringLiteral(".TP\n%1\n%2\n").arg(optionTerm(m.captured(1)), roff(text));
        } else {
            QString paragraph = line;
            // Stops at an indented line too, so that an entry right below a paragraph is not drawn
            // into it. A heading needs a blank line before it for the same reason.
            while (i + 1 < help.size() && !help[i + 1].isEmpty() &&
                   !help[i + 1].startsWith(QLatin1Char(' ')))
                paragraph += QLatin1Char(' ') + help[++i];
            out += QStringLiteral(".PP\n%1\n").arg(roff(paragraph));
        }
    }

    if (examples)
        out += QStringLiteral(".fi\n");
    // This text is roff already, with its hyphens escaped by hand, so only the guide's path goes
    // through roff().
    out += QStringLiteral(".SH FILES\n"
                          ".TP\n.I ~/.config/Corvane/Sequora Pro.conf\nThe settings: units, recent "
                          "files, printer.\n"
                          ".TP\n.I ~/.local/share/Corvane/Sequora Pro/register.sqlite\n"
                          "The number register of this workstation, unless \\fB\\-\\-register\\fR "
                          "or \\fBSEQUORA_REGISTER\\fR names another.\n"
                          ".SH \"SEE ALSO\"\n"
                          "The user guide, \\fI%1\\fR (Help > Help Topics, F1).\n")
               .arg(roff(guide));

    // Opened only now, so a failure in the steps above leaves an existing page as it was. QFile
    // buffers what it writes, and a full disk may not show before flush(), hence the check of its
    // result.
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out.toUtf8()) != out.toUtf8().size() ||
        !file.flush()) {
        std::fprintf(stderr, "make_man: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
