#include "data/datasource.h"

#include "data/csvsource.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(DataSource)
};
} // namespace

std::unique_ptr<DataSource> DataSource::open(const QString &path, const QString &sheet,
                                             QString *error)
{
    Q_UNUSED(sheet);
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
    return CsvSource::open(path, error);
}
