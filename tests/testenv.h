#pragma once

#include "model/printerenvironment.h"
#include "model/sequoradoc.h"

#include <QCoreApplication>
#include <QStringList>

// A printer environment with a fixed list of printers, recording the page setups handed to it.
class FakePrinters : public PrinterEnvironment
{
public:
    explicit FakePrinters(QList<QByteArray> names) : m_names(std::move(names))
    {
        setInstance(this);
    }
    ~FakePrinters() override { setInstance(nullptr); }

    QByteArray defaultPrinterName() const override
    {
        return m_names.isEmpty() ? QByteArray() : m_names.first();
    }
    bool printerExists(const QByteArray &name) const override { return m_names.contains(name); }
    void applyPageSetup(const CSequoraDoc &doc) override { applied.append(doc.m_strPrinterName); }

    QList<QByteArray> applied;

private:
    QList<QByteArray> m_names;
};

inline void setTestApplicationNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Sequora Pro"));
}
