/*
 * Turns a template's printer name, paper and orientation into QPrinter settings, and holds the one
 * pointer through which callers reach the current printer environment. An AppPrinter installs
 * itself there while it lives. Its page setup first chooses a queue or PDF output, then sets the
 * paper on whichever was chosen.
 */
#include "printersetup.h"

#include "model/template.h"
#include "model/units.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

PrinterEnvironment *g_printerEnvironment = nullptr;

} // namespace

PrinterEnvironment *PrinterEnvironment::instance()
{
    return g_printerEnvironment;
}

void PrinterEnvironment::setInstance(PrinterEnvironment *environment)
{
    g_printerEnvironment = environment;
}

QPageSize PageSizeFor(const Template &doc)
{
    if (doc.paperCode != 0) {
        const QPageSize::PageSizeId id = QPageSize::id(doc.paperCode);
        // Qt answers Custom for a code it does not know, and the template's own measurements are
        // then used, as they are for code 0.
        if (id != QPageSize::Custom)
            return QPageSize(id);
    }
    // ExactMatch keeps Qt from replacing the size with a standard one that is merely close.
    return QPageSize(QSizeF(TwipsToInches(doc.paper.cx), TwipsToInches(doc.paper.cy)),
                     QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

QPageLayout::Orientation OrientationFor(const Template &doc)
{
    return doc.orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                    : QPageLayout::Landscape;
}

AppPrinter::AppPrinter() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setInstance(this);
}

AppPrinter::~AppPrinter()
{
    // An environment installed after this one stays in place.
    if (instance() == this)
        setInstance(nullptr);
}

QString AppPrinter::defaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

bool AppPrinter::printerExists(const QString &name) const
{
    return !name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull();
}

void AppPrinter::applyPageSetup(const Template &doc)
{
    ApplyPageToPrinter(doc, *m_printer);
}

void ApplyPageToPrinter(const Template &doc, QPrinter &printer)
{
    QString name = doc.printerName;
    // A template made on another machine may name a printer unknown here; it falls back to the
    // default one.
    if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull())
        name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (printer.printerName() != name)
            printer.setPrinterName(name);
    }
    ApplyPaperToPrinter(doc, printer);
}

void ApplyPaperToPrinter(const Template &doc, QPrinter &printer)
{
    printer.setPageSize(PageSizeFor(doc));
    printer.setPageOrientation(OrientationFor(doc));
}
