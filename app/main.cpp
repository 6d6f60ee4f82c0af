#include "app/batch.h"
#include "app/commandline.h"
#include "app/sequoraapp.h"
#include "app/translations.h"
#include "print/pdfjob.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QtMessageHandler g_qtMessageHandler = nullptr;

// At start Qt looks for a Flatpak sandbox in the runtime folder; without a login session (root,
// cron, ssh) XDG_RUNTIME_DIR is not set and Qt says so on stderr, which tells the user of a
// batch job nothing. Everything else goes through.
void batchMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (g_qtMessageHandler)
        g_qtMessageHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void setApplicationNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Sequora Pro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SEQUORA_VERSION));
}

// A standard stream the caller closed is held by /dev/null, read-only: no file or descriptor the
// program opens takes its number (and the listing or PDF meant for it), and writing to it fails
// with EBADF, which the job names.
void holdClosedStandardStreams()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    holdClosedStandardStreams();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine cmd = CommandLine::parse(arguments);

    if (cmd.mode == CommandLine::Version) {
        QTextStream(stdout) << "sequora " << SEQUORA_VERSION << '\n' << LibraryVersions() << '\n';
        return 0;
    }
    if (cmd.mode == CommandLine::Help) {
        QCoreApplication app(argc, argv);
        Translations::install(&app);
        QTextStream(stdout) << CommandLine::usage();
        return 0;
    }
    if (cmd.mode == CommandLine::Invalid) {
        QCoreApplication app(argc, argv);
        Translations::install(&app);
        QTextStream(stderr) << "sequora: " << CommandLine::parse(arguments).error << '\n'
                            << CommandLine::usageLine() << '\n'
                            << QCoreApplication::translate("CommandLine",
                                                           "Try 'sequora --help' for more.")
                            << '\n';
        return 2;
    }

    // A reader of standard output that went away, or a file size limit, then fails the write with
    // its cause (EPIPE, EFBIG), which the job or the save reports, in place of ending the program
    // without a word.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    if (cmd.isBatch())
        g_qtMessageHandler = qInstallMessageHandler(batchMessageHandler);

    if (cmd.mode == CommandLine::List) {
        QCoreApplication app(argc, argv);
        setApplicationNames();
        Translations::install(&app);
        return Batch::list(cmd);
    }
    if (cmd.isRegisterQuery()) {
        QCoreApplication app(argc, argv);
        setApplicationNames();
        Translations::install(&app);
        return Batch::registerQuery(cmd);
    }

    if (cmd.isBatch()) {
        // Printing and export draw with Qt's painter but show no window: they need no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        setApplicationNames();
        Translations::install(&app);
        return cmd.mode == CommandLine::ExportPdf ? Batch::exportPdf(cmd) : Batch::print(cmd);
    }

    // Qt would abort with advice about reinstalling; say what is wrong and what works instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        QCoreApplication app(argc, argv);
        Translations::install(&app);
        QTextStream(stderr) << "sequora: "
                            << QCoreApplication::translate(
                                   "CommandLine",
                                   "no display to open the window on; run it with xvfb-run, or use "
                                   "--list, --print, --print-to or --export-pdf, which need none.")
                            << '\n';
        return 1;
    }

    QApplication app(argc, argv);
    setApplicationNames();
    Translations::install(&app);
    // Every size drawn for its own size, so that a panel's or a switcher's icon stays sharp.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/app/sequora-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    CSequoraApp theApp;
    if (!theApp.InitInstance(cmd)) {
        theApp.ExitInstance();
        return 1;
    }
    const int rc = app.exec();
    theApp.ExitInstance();
    return rc;
}
