#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <QWindow>
#include <cstdio>

// The PDF file named as the one argument of an editor benchmark; false (after the usage line)
// when it is missing or unreadable.
inline bool readPdfArgument(int argc, char **argv, const char *name, QByteArray *pdf)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PDF\n", name);
        return false;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *pdf = file.readAll();
    return true;
}

// Shows a window at 1280 × 1000 and waits until it is exposed, so the figures are of real paints.
inline void showAndWait(QWidget &window)
{
    window.resize(1280, 1000);
    window.show();
    QElapsedTimer wait;
    wait.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && wait.elapsed() < 3000)
        QApplication::processEvents();
}
