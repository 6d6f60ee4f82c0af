#pragma once

#include "pdfjob.h"

#include "model/sheetselection.h"
#include "model/template.h"
#include "register/registerlocation.h"

#include <QString>
#include <optional>

class QPrinter;

// Rows of the data file, 1-based, first to last.
struct RowRange
{
    qint64 first = 1;
    qint64 last = 1;

    friend bool operator==(const RowRange &, const RowRange &) = default;
};

// What a print job is to print and where: everything the window or the command line asked for,
// before anything is made. PrintRun runs it.
struct JobRequest
{
    Template doc; // as the user has it; its printBackground says whether the background prints
    SheetSelection sheets;
    PrintBackgroundMode background = BackgroundAsInPdf;
    qint64 sheetsPerPart = 0; // 0: as few parts as one PDF allows
    // A printer's queue, or a PDF file where its output file is set (the window's "Print to
    // File"); without a printer, `file`: a PDF file, or "-" for standard output.
    QPrinter *printer = nullptr;
    QString file;
    int resolution = 1200; // of a job that goes into `file` as an image
    QString title;         // on the queue and as the PDF's Title
    QString templatePath;  // for the record; empty for a template never saved
    // The number register the job reserves its numbers in and records what it sent; None: a job
    // recorded nowhere and refused by nothing (a proof, a script that keeps its own numbers).
    RegisterLocation registerAt{RegisterLocation::None, {}};
    // Numbers issued before are what the user asks for: recorded as a reprint of their job.
    bool reprint = false;
    // A template without a series id that no series was printed from, while one was printed from
    // a file of the same name that is no longer there, is refused: it was likely moved, and would
    // start a new series with the same numbers. The command line sets it; the window shows the
    // series in Print History instead.
    bool refuseMovedFile = false;
    // The job starts after the highest number issued or reserved in its series (the template's
    // own numbers in a series that has none), renumbered as Continue Numbering does.
    bool continueNumbering = false;
    // With continueNumbering: how many numbers the job prints from where it continues (--count).
    std::optional<qint64> count;
    // Another data file for this one job in place of the template's (--data); empty: the
    // template's own. PrepareJobData opens it.
    QString dataFile;
    // Part of the data file's rows (--rows, the Sheets tab): the job numbered for them alone, row
    // `first` with the number it has in the whole job; none: every row.
    std::optional<RowRange> rows;
};
