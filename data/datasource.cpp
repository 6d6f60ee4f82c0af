/*
 * Picks the reader for a data file and hands the path on to it. Both entry points classify the
 * file with kindOf(), by signature, then suffix, then the parts inside a zip package. A refusal
 * has written its message by the time they see it, so they just return nothing.
 */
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

namespace {

enum class Kind
{
    Text,
    Xlsx,
    Ods,
    Refused
};

// What the file is, by its first bytes and then its name: a package under another name is
// known by its parts.
Kind kindOf(const QString &path, QString *error)
{
    const auto refuse = [error](const QString &message) {
        if (error)
            *error = message;
        return Kind::Refused;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(Tr::tr("The file cannot be opened: %1.").arg(file.errorString()));
    const QByteArray magic = file.read(8);
    file.close();
    if (magic.startsWith("\xD0\xCF\x11\xE0"))
        return refuse(Tr::tr("The file is an old Excel (.xls) workbook, which is not read: save "
                             "it as .xlsx or CSV instead."));
    // The suffix decides before the zip signature is looked at: plain text named .ods goes to
    // OdsReader, which then reports a damaged package. An empty file matches no signature, so
    // without one of these suffixes it is Text.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx" || suffix == u"xlsm")
        return Kind::Xlsx;
    if (suffix == u"ods")
        return Kind::Ods;
    if (!magic.startsWith("PK\x03\x04"))
        return Kind::Text;
    QuaZip zip(path);
    if (zip.open(QuaZip::mdUnzip)) {
        const bool workbook = zip.setCurrentFile(QStringLiteral("xl/workbook.xml"));
        const bool content = zip.setCurrentFile(QStringLiteral("content.xml"));
        zip.close();
        if (workbook)
            return Kind::Xlsx;
        if (content)
            return Kind::Ods;
    }
    return refuse(Tr::tr("The file is a zip package but no .xlsx or .ods spreadsheet."));
}

} // namespace

std::unique_ptr<DataSource> DataSource::open(const QString &path, const QString &sheet,
                                             QString *error)
{
    switch (kindOf(path, error)) {
    case Kind::Text:
        return CsvSource::open(path, error);
    case Kind::Xlsx:
        return XlsxReader::open(path, sheet, error);
    case Kind::Ods:
        return OdsReader::open(path, sheet, error);
    case Kind::Refused:
        break;
    }
    return nullptr;
}

QStringList DataSource::sheetNames(const QString &path, QString *error)
{
    // An empty list is also the right answer for CSV and TSV. Only *error tells that from a
    // failure, so a message left from an earlier call must go first.
    if (error)
        error->clear();
    switch (kindOf(path, error)) {
    case Kind::Xlsx:
        return XlsxReader::sheetNames(path, error);
    case Kind::Ods:
        return OdsReader::sheetNames(path, error);
    case Kind::Text:
    case Kind::Refused:
        break;
    }
    return {};
}
