#pragma once

#include <QByteArray>

class CSequoraDoc;

// The printers of this machine as the template model sees them. The model links no printing
// library: the program installs the real environment at start-up; without one (the listing
// mode, the model's tests) there is no default printer and no printer is checked.
class PrinterEnvironment
{
public:
    virtual ~PrinterEnvironment() = default;
    virtual QByteArray defaultPrinterName() const = 0;
    virtual bool printerExists(const QByteArray &name) const = 0;
    // Hands the template's page setup to the application's printer (ApplyPageToPrinter).
    virtual void applyPageSetup(const CSequoraDoc &doc) = 0;

    static PrinterEnvironment *instance();
    // Not owned; pass nullptr to remove it.
    static void setInstance(PrinterEnvironment *environment);
};
