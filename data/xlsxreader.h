#pragma once

#include "data/datasource.h"

#include <QCoreApplication>

// The first sheet of an .xlsx workbook, or the one named, read through QuaZip and Qt's XML stream
// reader into a SheetSource: shared and inline strings, booleans, errors, and numbers through
// their number format (styles.xml) in the workbook's date system. Every part is streamed; the
// shared strings go to a spool, so that memory stays flat.
class XlsxReader
{
    Q_DECLARE_TR_FUNCTIONS(XlsxReader)

public:
    static std::unique_ptr<DataSource> open(const QString &path, const QString &sheet,
                                            QString *error);
    static QStringList sheetNames(const QString &path, QString *error);
};
