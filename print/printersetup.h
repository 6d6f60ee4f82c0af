#pragma once

#include "model/printerenvironment.h"

#include <QPageLayout>
#include <QPageSize>
#include <memory>

class QPrinter;

// The template's paper as a page size: the paper code when it names a known size, else the
// template's own size.
QPageSize PageSizeFor(const CSequoraDoc &doc);
QPageLayout::Orientation OrientationFor(const CSequoraDoc &doc);

// The application's printer settings on this machine's printers (CUPS through Qt). Where there
// is no printer at all, the printer writes PDF files, with Qt's standard page sizes.
class AppPrinter : public PrinterEnvironment
{
public:
    AppPrinter();
    ~AppPrinter() override;

    QByteArray defaultPrinterName() const override;
    bool printerExists(const QByteArray &name) const override;
    void applyPageSetup(const CSequoraDoc &doc) override;

    QPrinter &printer() { return *m_printer; }

private:
    std::unique_ptr<QPrinter> m_printer;
};

// Points a printer at the template's printer (or the default one, or a PDF file when there is
// no printer) and hands it the template's paper and orientation.
void ApplyPageToPrinter(const CSequoraDoc &doc, QPrinter &printer);
