#pragma once

#include "printdelivery.h"

class CSequoraDoc;
class QPrinter;
class QWidget;

// Prints the template's job on the printer from the editor: with the print dialog (its page
// range covering the whole job) or straight away. The main window is disabled while the job
// runs behind a progress box that can cancel it. Returns true when the job was printed.
bool PrintTemplate(QWidget *parent, const CSequoraDoc &doc, QPrinter &printer, bool withDialog,
                   PrintBackgroundMode background = BackgroundAsInPdf);
