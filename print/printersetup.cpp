#include "printersetup.h"

#include "model/cp1252.h"
#include "model/sequoradoc.h"

#include <QPrinter>
#include <QPrinterInfo>

QPageSize PageSizeFor(const CSequoraDoc &doc)
{
    if (doc.m_wPaperCode != 0) {
        const QPageSize::PageSizeId id = QPageSize::id(doc.m_wPaperCode);
        if (id != QPageSize::Custom)
            return QPageSize(id);
    }
    return QPageSize(QSizeF(doc.m_nPaperWidth / 1440.0, doc.m_nPaperHeight / 1440.0), QPageSize::Inch,
                     QString(), QPageSize::ExactMatch);
}

QPageLayout::Orientation OrientationFor(const CSequoraDoc &doc)
{
    return doc.m_wOrientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape;
}

AppPrinter::AppPrinter() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setInstance(this);
}

AppPrinter::~AppPrinter()
{
    if (instance() == this)
        setInstance(nullptr);
}

QByteArray AppPrinter::defaultPrinterName() const
{
    return Cp1252::fromUnicode(QPrinterInfo::defaultPrinterName());
}

bool AppPrinter::printerExists(const QByteArray &name) const
{
    return !name.isEmpty() && !QPrinterInfo::printerInfo(Cp1252::toUnicode(name)).isNull();
}

void AppPrinter::applyPageSetup(const CSequoraDoc &doc)
{
    ApplyPageToPrinter(doc, *m_printer);
}

void ApplyPageToPrinter(const CSequoraDoc &doc, QPrinter &printer)
{
    QString name = Cp1252::toUnicode(doc.m_strPrinterName);
    if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull())
        name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (printer.printerName() != name)
            printer.setPrinterName(name);
    }
    printer.setPageSize(PageSizeFor(doc));
    printer.setPageOrientation(OrientationFor(doc));
}
