#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// Runs a program and returns its standard output (poppler-utils in the printing tests).
inline QByteArray toolOutput(const QString &program, const QStringList &args,
                             int *exitCode = nullptr, QByteArray *err = nullptr,
                             const QProcessEnvironment &env = {})
{
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(120000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    if (err)
        *err = p.readAllStandardError();
    return p.readAllStandardOutput();
}

// The environment of a plain terminal without any display.
inline QProcessEnvironment noDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    return env;
}

// Runs a program on bytes written to a file of their own (a PDF for poppler-utils or qpdf): the
// file's path follows `before` and precedes `after` on the command line.
inline QByteArray toolOutputOnBytes(const QString &program, const QStringList &before,
                                    const QByteArray &bytes, const QStringList &after = {},
                                    int *exitCode = nullptr)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("in.pdf")));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    return toolOutput(program, before + QStringList{f.fileName()} + after, exitCode);
}
