#include "pdfwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <cerrno>
#include <limits>

namespace {

constexpr size_t kPackedPerStream = 200;

void bigEndian(QByteArray &out, quint64 v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += char((v >> (8 * i)) & 0xFF);
}

} // namespace

PdfStreamWriter::PdfStreamWriter(QIODevice *out) : m_out(out) {}

void PdfStreamWriter::put(const QByteArray &bytes)
{
    if (m_bFailed)
        return;
    errno = 0;
    if (m_out->write(bytes) != bytes.size()) {
        m_bFailed = true;
        // A file that the system wrote in part before failing (a full disk, the file size
        // limit) leaves Qt's "Unknown error"; errno still holds the cause.
        const int cause = errno;
        static const QString unknown = QFile().errorString();
        const QString qt = m_out->errorString();
        m_error = (qt.isEmpty() || qt == unknown) && cause != 0 ? qt_error_string(cause) : qt;
    }
    m_pos += bytes.size();
}

PdfStreamWriter::Entry &PdfStreamWriter::entry(int number)
{
    if (size_t(number) >= m_entries.size())
        m_entries.resize(size_t(number) + 1);
    return m_entries[size_t(number)];
}

void PdfStreamWriter::begin(int firstFree)
{
    // The binary comment tells transfer programs that the file is not text.
    put("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
    m_entries.assign(size_t(std::max(firstFree, 1)), Entry());
}

int PdfStreamWriter::reserve()
{
    if (m_entries.size() >= size_t(std::numeric_limits<int>::max())) {
        // Object numbers are ints: a file with more objects cannot be written.
        if (!m_bFailed)
            m_error = QCoreApplication::translate("PdfStreamWriter", "The job has too many pages for one PDF file.");
        m_bFailed = true;
        return 0;
    }
    m_entries.emplace_back();
    return int(m_entries.size()) - 1;
}

void PdfStreamWriter::writeObject(int number, const QByteArray &body)
{
    entry(number) = {1, m_pos, 0};
    put(QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n");
}

void PdfStreamWriter::writeStream(int number, const QByteArray &dictionaryEntries, const QByteArray &data)
{
    entry(number) = {1, m_pos, 0};
    put(QByteArray::number(number) + " 0 obj\n<< " + dictionaryEntries + " /Length " +
        QByteArray::number(data.size()) + " >>\nstream\n");
    put(data);
    put("\nendstream\nendobj\n");
}

void PdfStreamWriter::writeDeflated(int number, const QByteArray &dictionaryEntries, const QByteArray &data)
{
    // qCompress is zlib's format behind a four-byte length of its own.
    writeStream(number, dictionaryEntries + " /Filter /FlateDecode", qCompress(data, 6).mid(4));
}

void PdfStreamWriter::writePacked(int number, const QByteArray &body)
{
    m_packed.emplace_back(number, body);
    if (m_packed.size() >= kPackedPerStream)
        flushPacked();
}

void PdfStreamWriter::flushPacked()
{
    if (m_packed.empty())
        return;
    const int stream = reserve();
    QByteArray header, objects;
    for (size_t i = 0; i < m_packed.size(); ++i) {
        header += QByteArray::number(m_packed[i].first) + " " + QByteArray::number(objects.size()) + " ";
        objects += m_packed[i].second + "\n";
        entry(m_packed[i].first) = {2, stream, std::uint32_t(i)};
    }
    writeDeflated(stream, "/Type /ObjStm /N " + QByteArray::number(qsizetype(m_packed.size())) + " /First " +
                              QByteArray::number(header.size()),
                  header + objects);
    m_packed.clear();
}

bool PdfStreamWriter::finish(int root, QString *error)
{
    flushPacked();
    // The cross-references as a stream: a type byte, a 5-byte offset or stream number, a 2-byte index.
    const int xref = reserve();
    entry(xref) = {1, m_pos, 0};
    QByteArray table;
    table.reserve(qsizetype(m_entries.size()) * 8);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry &e = m_entries[i];
        table += char(e.type);
        bigEndian(table, e.type == 0 ? 0 : quint64(e.where), 5);
        bigEndian(table, e.type == 0 ? (i == 0 ? 65535 : 0) : e.index, 2);
    }
    const QByteArray size = QByteArray::number(qsizetype(m_entries.size()));
    const qint64 at = m_pos;
    put(QByteArray::number(xref) + " 0 obj\n<< /Type /XRef /Size " + size + " /W [1 5 2] /Root " +
        QByteArray::number(root) + " 0 R /Filter /FlateDecode /Length ");
    const QByteArray data = qCompress(table, 6).mid(4);
    put(QByteArray::number(data.size()) + " >>\nstream\n");
    put(data);
    put("\nendstream\nendobj\nstartxref\n" + QByteArray::number(at) + "\n%%EOF\n");
    if (m_bFailed && error)
        *error = m_error;
    return !m_bFailed;
}
