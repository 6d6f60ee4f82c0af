#pragma once

#include <QString>

#include <QPageLayout>
#include <QPageSize>
#include <memory>

class QPrinter;
struct Template;

// The printers of this machine as the document layer sees them: the program installs the real
// environment at start-up; without one (the listing mode, the tests) there is no default printer
// and no printer is checked.
class PrinterEnvironment
{
public:
    virtual ~PrinterEnvironment() = default;
    virtual QString defaultPrinterName() const = 0;
    virtual bool printerExists(const QString &name) const = 0;
    // Hands the template's page setup to the application's printer.
    virtual void applyPageSetup(const Template &doc) = 0;

    static PrinterEnvironment *instance();
    // Not owned; pass nullptr to remove it.
    static void setInstance(PrinterEnvironment *environment);
};

// The template's paper as a page size: the paper code when it names a known size, else the
// template's own size.
QPageSize PageSizeFor(const Template &doc);
QPageLayout::Orientation OrientationFor(const Template &doc);

// The application's printer settings on this machine's printers (CUPS through Qt). Where there
// is no printer at all, the printer writes PDF files, with Qt's standard page sizes.
class AppPrinter : public PrinterEnvironment
{
public:
    AppPrinter();
    ~AppPrinter() override;

    QString defaultPrinterName() const override;
    bool printerExists(const QString &name) const override;
    void applyPageSetup(const Template &doc) override;

    QPrinter &printer() { return *m_printer; }

private:
    std::unique_ptr<QPrinter> m_printer;
};

// Points a printer at the template's printer (or the default one, or a PDF file when there is
// no printer) and hands it the template's paper and orientation.
void ApplyPageToPrinter(const Template &doc, QPrinter &printer);
// Hands the printer the template's paper and orientation, whatever paper a job before chose.
void ApplyPaperToPrinter(const Template &doc, QPrinter &printer);
