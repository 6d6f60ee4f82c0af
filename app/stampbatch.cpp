/*
 * Runs one stamping job from a parsed command line and returns the exit status. The template is
 * read and checked first, then the request is filled in and tied to the number register, and only
 * then does RunStampJob start, with SIGINT and SIGTERM turned into a flag that the progress object
 * passes on as a cancel. Standard output gets nothing but the paths of the written files, so a
 * script can read them; progress and messages go to stderr.
 */
#include "stampbatch.h"

#include "commandline.h"
#include "sequoradoc.h"

#include "print/stampjob.h"
#include "print/stampregister.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <unistd.h>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Batch)
};

void printError(const QString &text)
{
    QTextStream(stderr) << text << Qt::endl;
}

// Zero until a signal comes, then its number, which stamp() needs to end by the same signal. A
// handler may safely write only such a type.
volatile std::sig_atomic_t g_interrupt = 0;

extern "C" void onStampInterrupt(int signal)
{
    g_interrupt = signal;
}

// Pages done on stderr when it is a terminal; SIGINT and SIGTERM cancel, leaving no output.
class StampProgress : public PrintProgress
{
public:
    StampProgress() : m_tty(isatty(STDERR_FILENO) == 1) {}
    ~StampProgress() override
    {
        // Ends the progress line, so that the next message starts on a line of its own.
        if (m_shown)
            std::fputc('\n', stderr);
    }
    bool cancelled() const override { return g_interrupt != 0; }
    void reportError(const QString &message) override { printError(message); }
    void sheetDone(qint64 page, qint64 total) override
    {
        // Of 250 pages, 100, 200 and 250 are shown; a job under 100 pages shows none.
        if (!m_tty || total < 100 || (page % 100 != 0 && page != total))
            return;
        // The escape sequence erases what a longer earlier text left on the line.
        std::fprintf(stderr, "\r%s\x1b[K",
                     qPrintable(Tr::tr("Page %1 of %2").arg(page).arg(total)));
        std::fflush(stderr);
        m_shown = true;
    }

private:
    bool m_tty;
    bool m_shown = false;
};

} // namespace

namespace Batch {

int stamp(const CommandLine &cmd)
{
    StampRequest request;
    QString error, warning;
    try {
        // The blank Template would lend its page setup to an empty file, but `false` refuses such
        // a file.
        if (!CSequoraDoc::ReadTemplate(cmd.file, Template(), &request.doc, &error, &warning,
                                       false)) {
            printError(error);
            return 1;
        }
    } catch (const std::bad_alloc &) {
        printError(Tr::tr("Not enough memory to read %1.").arg(QDir::toNativeSeparators(cmd.file)));
        return 1;
    }
    if (!warning.isEmpty())
        printError(warning);
    if (cmd.start)
        request.doc.startNumber = std::int32_t(*cmd.start);
    request.files = cmd.stampFiles;
    request.numbering = cmd.stampNumbering;
    request.anchor = cmd.stampAnchor;
    request.under = cmd.stampUnder;
    request.allowSigned = cmd.forceSigned;
    (cmd.stampCombined ? request.combined : request.folder) = cmd.output;
    request.pattern = cmd.stampPattern;
    request.templatePath = QFileInfo(cmd.file).absoluteFilePath();

    // The numbers go through the number register: a job it cannot record is not stamped.
    QString registerError;
    const std::unique_ptr<NumberRegister> numberRegister =
        RegisterStampHook::open(
            RegisterLocation::resolve(cmd.registerAt, RegisterLocation::windowSetting()),
            &registerError);
    // Null without a message means that no register is in use: the job goes on unrecorded.
    if (!numberRegister && !registerError.isEmpty()) {
        printError(registerError);
        return 1;
    }
    // The request keeps a pointer to the hook, so it is declared out here to outlive the job;
    // declared after the register, it is destroyed before it.
    std::optional<RegisterStampHook> hook;
    if (numberRegister) {
        hook.emplace(*numberRegister, request.doc, request.templatePath);
        request.numberRegister = &*hook;
    }

    struct sigaction action = {}, oldInt = {}, oldTerm = {};
    action.sa_handler = onStampInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt);
    sigaction(SIGTERM, &action, &oldTerm);
    StampOutcome outcome;
    {
        // The inner block destroys the progress object before anything below is printed.
        StampProgress progress;
        outcome = RunStampJob(request, &progress);
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);

    for (const QString &file : std::as_const(outcome.notes))
        printError(
            Tr::tr("%1 was damaged and has been repaired.").arg(QDir::toNativeSeparators(file)));
    // Reported only: the exit status still follows the job's result.
    if (hook && !hook->finishError().isEmpty())
        printError(Tr::tr("The number register could not record the job's end now (%1); it is "
                          "kept and written the next time.")
                       .arg(hook->finishError()));
    // Tested before the signal flag, so a job that finished returns 0 even when a signal came
    // late.
    if (outcome.result == JobResult::Done) {
        QTextStream out(stdout);
        for (const QString &file : std::as_const(outcome.written))
            out << QDir::toNativeSeparators(file) << Qt::endl;
        return 0;
    }
    if (!outcome.message.isEmpty())
        printError(outcome.message);
    if (!outcome.signedFiles.isEmpty())
        printError(Tr::tr("Use --force-signed to number them all the same."));
    // Raised again with the default action, so that the caller sees a program ended by the signal,
    // not a plain status 1.
    if (const int signal = g_interrupt) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return 1;
}

} // namespace Batch
