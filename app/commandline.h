#pragma once

#include "print/jobrequest.h"
#include "print/stampjob.h"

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
        // The number register of the template's series.
        Issued,
        Gaps,
        Void,
        VerifyRegister,
        ExportRegister,
        Stamp,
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
    // Start Number after the highest number the register holds for the template's series.
    bool continueNumbering = false;
    // Numbers issued before are printed again, recorded as a reprint of their job.
    bool reprint = false;
    // --register as typed: a file, a PostgreSQL URI or "none"; empty when not given.
    QString registerAt;
    // --void's numbers as typed and its reason; --export-register's "csv" or "json".
    QString voidNumbers;
    QString reason;
    QString exportFormat;
    // Sheets per file or printer job; 0: one, unless the job is too large for one PDF.
    qint64 split = 0;
    // The job's first number and how many numbers it prints, in place of the template's.
    std::optional<qint64> start;
    std::optional<qint64> count;
    // --stamp: the PDF files whose pages are numbered (file is the template), and how; output
    // is the folder, or the one file of --combined.
    QStringList stampFiles;
    bool stampCombined = false;
    QString stampPattern;
    StampNumbering stampNumbering = StampNumbering::AcrossFiles;
    StampAnchor stampAnchor = StampAnchor::TopLeft;
    bool stampUnder = false;
    bool forceSigned = false;
    // Another data file for the job, and part of its rows (1-based, as typed "20-40").
    QString dataFile;
    std::optional<RowRange> rows;
    // The PDF file made for a press: PDF/X-4, a bleed (in twips, in place of the template's) and
    // crop and registration marks, turned on over the template's own; the output profile file.
    bool pdfx = false;
    std::optional<std::int32_t> bleed;
    bool marks = false;
    QString outputProfile;
    QString error; // for Invalid

    bool isRegisterQuery() const
    {
        return mode == Issued || mode == Gaps || mode == Void || mode == VerifyRegister ||
               mode == ExportRegister;
    }
    bool isPrinting() const { return mode == Print || mode == PrintTo || mode == ExportPdf; }
    // The modes that open no window and need no display.
    bool isBatch() const
    {
        return mode == List || mode == Stamp || isPrinting() || isRegisterQuery();
    }

    // arguments: without the program's own name.
    static CommandLine parse(const QStringList &arguments);
    // The rest of a --stamp command line (after --stamp), into `c` (stampcommand.cpp).
    static CommandLine parseStamp(CommandLine c, QStringList arguments);
    // The whole help (--help), and its first line, which a wrong command line is answered with.
    static QString usage();
    static QString usageLine();
};
