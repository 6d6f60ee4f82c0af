#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// Runs a program and returns its standard output (poppler-utils in the printing tests).
inline QByteArray toolOutput(const QString &program, const QStringList &args, int *exitCode = nullptr,
                             QByteArray *err = nullptr, const QProcessEnvironment &env = {})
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
