#pragma once

#include "print/printrun.h"

#include <QString>
#include <functional>
#include <optional>

struct Template;
class QPrinter;
class QWidget;

// What the user answered to the warning of a number printed on two sheet sets.
enum class DuplicateAnswer
{
    NoDuplicates,
    GoOn,
    Renumber,
    Cancel
};

// Before paper is spent: when the job prints a number on two sheet sets, a warning naming it and
// its two sheets, with `goOnText` ("Print Anyway") and Cancel, and Renumber Tickets where the seeds
// are cut-and-stack piles that can be made to fit. Cancel is the default. Returns NoDuplicates
// at once when there are none.
DuplicateAnswer AskAboutDuplicates(QWidget *parent, const Template &doc, const QString &goOnText);

// Reserves the run's numbers in the register before any output. Where they meet an earlier
// job's, asks what to do: "Print as Reprint" (where the earlier numbers were issued), "Start after
// Them" (renumbered from the next free number, reserved again) or Cancel, the default. A register
// that cannot be used is said. True when the job may go ahead.
bool ReserveJob(QWidget *parent, PrintRun &run);

// Runs the job as the window runs every print job: its numbers reserved first (ReserveJob; not
// reserved, the outcome is `refused` and nothing is written), the main window disabled behind a
// progress box that can cancel it, a failure said in a message box.
JobOutcome RunJob(QWidget *parent, JobRequest request);

// Prints the template's job on the printer from the editor: with the print dialog (its page
// range covering the whole job, or `sheets` where given; a tab for the background, a tab for a
// list of sheets or of numbers) or straight away. Its numbers are reserved in the register at
// `registerAt` first (ReserveJob); `reprint` says that numbers issued before are meant. A change of
// whether the background is printed goes to `keepPrintBackground` before the job. The main window
// is disabled while the job runs behind a progress box that can cancel it; the job is a PrintRun,
// recorded with `templatePath`. A failure, and a cancel that leaves parts on the printer, are said
// in a message box. Returns true when the whole job was printed; *outcome tells what became of it.
// Printing to a file proposes the printer's document name in `fileFolder`.
bool PrintTemplate(QWidget *parent, const Template &doc, QPrinter &printer, bool withDialog,
                   PrintBackgroundMode background = BackgroundAsInPdf,
                   const std::function<void(bool)> &keepPrintBackground = {},
                   JobOutcome *outcome = nullptr, const QString &fileFolder = {},
                   const QString &templatePath = {},
                   const RegisterLocation &registerAt = {RegisterLocation::None, {}},
                   const std::optional<SheetSelection> &sheets = {}, bool reprint = false);
