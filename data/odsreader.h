#pragma once

#include "data/datasource.h"

#include <QCoreApplication>

// The first table of an .ods spreadsheet, or the one named, from its content.xml streamed through
// QuaZip and Qt's XML stream reader into a SheetSource: each cell's display text (its text:p
// paragraphs), else its office:value. Repeated rows and cells that show nothing cost nothing;
// repeats of ones that do are bounded by the sheet's limits.
class OdsReader
{
    Q_DECLARE_TR_FUNCTIONS(OdsReader)

public:
    static std::unique_ptr<DataSource> open(const QString &path, const QString &sheet,
                                            QString *error);
    // Every table is read through to find the next: as long as reading the file.
    static QStringList sheetNames(const QString &path, QString *error);

private:
    // With `list`, every table's name into it and no source.
    static std::unique_ptr<DataSource> read(const QString &path, const QString &sheet,
                                            QStringList *list, QString *error);
};
