#pragma once

#include "pdfjob.h"

#include "model/sheetselection.h"
#include "model/template.h"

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
    bool record = true;    // whatever reached a printer or a file goes into the print history
    // Another data file for this one job in place of the template's (--data); empty: the
    // template's own. PrepareJobData opens it.
    QString dataFile;
    // Part of the data file's rows (--rows, the Sheets tab): the job numbered for them alone, row
    // `first` with the number it has in the whole job; none: every row.
    std::optional<RowRange> rows;
};
