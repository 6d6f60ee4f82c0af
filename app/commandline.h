#pragma once

#include "print/jobrequest.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the program was asked to do on its command line.
struct CommandLine
{
    enum Mode
    {
        NewTemplate,
        Open,
        List,
        Print,
        PrintTo,
        ExportPdf,
        Help,
        Version,
        Invalid
    };
    Mode mode = NewTemplate;
    QString file;
    QString printer;
    QString output;
    int dpi = 300;
    // --dpi asks for the background as an image at that resolution; without it, vectors.
    bool rasterBackground = false;
    // Print or export a job that prints a number on two sheet sets.
    bool allowDuplicates = false;
    // A part of the job, as typed: sheets ("37-40,88") or the sheets that carry numbers
    // ("530-545"); empty for the whole job.
    QString sheets;
    QString numbers;
    // Numbers only, for stock printed elsewhere: the template's background is left out.
    bool noBackground = false;
    // Start Number after the last number the print history holds for the template.
    bool continueNumbering = false;
    // Sheets per file or printer job; 0: one, unless the job is too large for one PDF.
    qint64 split = 0;
    // The job's first number and how many numbers it prints, in place of the template's.
    std::optional<qint64> start;
    std::optional<qint64> count;
    // Another data file for the job, and part of its rows (1-based, as typed "20-40").
    QString dataFile;
    std::optional<RowRange> rows;
    QString error; // for Invalid

    // The modes that open no window and need no display.
    bool isBatch() const
    {
        return mode == List || mode == Print || mode == PrintTo || mode == ExportPdf;
    }

    // arguments: without the program's own name.
    static CommandLine parse(const QStringList &arguments);
    // The whole help (--help), and its first line, which a wrong command line is answered with.
    static QString usage();
    static QString usageLine();
};
