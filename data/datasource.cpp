#include "data/datasource.h"

#include "data/csvsource.h"
#include "data/odsreader.h"
#include "data/xlsxreader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <quazip.h>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(DataSource)
};
} // namespace

std::unique_ptr<DataSource> DataSource::open(const QString &path, const QString &sheet,
                                             QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = Tr::tr("The file cannot be opened: %1.").arg(file.errorString());
        return nullptr;
    }
    const QByteArray magic = file.read(8);
    file.close();
    if (magic.startsWith("\xD0\xCF\x11\xE0")) {
        if (error)
            *error = Tr::tr("The file is an old Excel (.xls) workbook, which is not read: save "
                            "it as .xlsx or CSV instead.");
        return nullptr;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx" || suffix == u"xlsm")
        return XlsxReader::open(path, sheet, error);
    if (suffix == u"ods")
        return OdsReader::open(path, sheet, error);
    if (magic.startsWith("PK\x03\x04")) {
        // A package under another name: its parts say which.
        QuaZip zip(path);
        if (zip.open(QuaZip::mdUnzip)) {
            const bool workbook = zip.setCurrentFile(QStringLiteral("xl/workbook.xml"));
            const bool content = zip.setCurrentFile(QStringLiteral("content.xml"));
            zip.close();
            if (workbook)
                return XlsxReader::open(path, sheet, error);
            if (content)
                return OdsReader::open(path, sheet, error);
        }
        if (error)
            *error = Tr::tr("The file is a zip package but no .xlsx or .ods spreadsheet.");
        return nullptr;
    }
    return CsvSource::open(path, error);
}
