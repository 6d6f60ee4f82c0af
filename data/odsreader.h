#pragma once

#include "data/datasource.h"

#include <QCoreApplication>

// The first table of an .ods spreadsheet, or the one named, from its content.xml streamed through
// QuaZip and Qt's XML stream reader into a SheetSource: each cell's display text (its text:p
// paragraphs), else its office:value. Repeated rows and cells that show nothing cost nothing;
// repeats of ones that do are bounded by the sheet's limits.
class OdsReader
{
    Q_DECLARE_TR_FUNCTIONS(DataSource)

public:
    static std::unique_ptr<DataSource> open(const QString &path, const QString &sheet,
                                            QString *error);
};
