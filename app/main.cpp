#include "app/appsettings.h"
#include "app/commandline.h"
#include "model/joblisting.h"
#include "model/sequoradoc.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

void setApplicationNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Sequora Pro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SEQUORA_VERSION));
}

void printError(const QString &text)
{
    QTextStream(stderr) << text << Qt::endl;
}

int listJob(const CommandLine &cmd)
{
    CSequoraDoc doc;
    QString error;
    QString warning;
    if (!doc.OnOpenDocument(cmd.file, &error, &warning)) {
        printError(error);
        return 1;
    }
    if (!warning.isEmpty())
        printError(warning);
    if (!WriteJobListing(doc, stdout)) {
        printError(QCoreApplication::translate("main", "The listing could not be written."));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine cmd = CommandLine::parse(arguments);

    if (cmd.mode == CommandLine::Invalid || cmd.mode == CommandLine::Help) {
        QTextStream(cmd.mode == CommandLine::Help ? stdout : stderr)
            << (cmd.error.isEmpty() ? QString() : cmd.error + QLatin1Char('\n'))
            << CommandLine::usage();
        return cmd.mode == CommandLine::Help ? 0 : 2;
    }

    if (cmd.mode == CommandLine::List) {
        QCoreApplication app(argc, argv);
        setApplicationNames();
        return listJob(cmd);
    }

    printError(QStringLiteral("The editor is not built yet."));
    return 1;
}
