/*
 * Stands in for the printer environment: while a FakePrinters lives, it is the registered
 * instance, answering from its list and logging page setups in call order.
 */
#pragma once

#include "model/template.h"
#include "print/printersetup.h"

#include <QCoreApplication>
#include <QStringList>

// A printer environment with a fixed list of printers, recording the page setups handed to it.
class FakePrinters : public PrinterEnvironment
{
public:
    // Destruction clears the instance instead of restoring an earlier one, so keep only one alive
    // at a time.
    explicit FakePrinters(QList<QString> names) : m_names(std::move(names)) { setInstance(this); }
    ~FakePrinters() override { setInstance(nullptr); }

    QString defaultPrinterName() const override
    {
        // The first name is the default; first() must not be called on an empty list.
        return m_names.isEmpty() ? QString() : m_names.first();
    }
    bool printerExists(const QString &name) const override { return m_names.contains(name); }
    void applyPageSetup(const Template &doc) override { applied.append(doc.printerName); }

    QList<QString> applied;

private:
    QList<QString> m_names;
};

inline void setTestApplicationNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Sequora Pro"));
}
