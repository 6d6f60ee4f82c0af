#include "pdfwriter.h"

#include <QIODevice>

PdfStreamWriter::PdfStreamWriter(QIODevice *out) : m_out(out) {}

void PdfStreamWriter::put(const QByteArray &bytes)
{
    if (m_bFailed)
        return;
    if (m_out->write(bytes) != bytes.size())
        m_bFailed = true;
    m_pos += bytes.size();
}

void PdfStreamWriter::begin(int firstFree)
{
    // The binary comment tells transfer programs that the file is not text.
    put("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
    m_offsets.assign(size_t(std::max(firstFree, 1)), 0);
}

int PdfStreamWriter::reserve()
{
    m_offsets.push_back(0);
    return int(m_offsets.size()) - 1;
}

void PdfStreamWriter::writeObject(int number, const QByteArray &body)
{
    if (size_t(number) >= m_offsets.size())
        m_offsets.resize(size_t(number) + 1, 0);
    m_offsets[size_t(number)] = m_pos;
    put(QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n");
}

void PdfStreamWriter::writeStream(int number, const QByteArray &dictionaryEntries, const QByteArray &data)
{
    if (size_t(number) >= m_offsets.size())
        m_offsets.resize(size_t(number) + 1, 0);
    m_offsets[size_t(number)] = m_pos;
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

bool PdfStreamWriter::finish(int root, QString *error)
{
    const qint64 xref = m_pos;
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size())) + "\n";
    table += "0000000000 65535 f \n";
    put(table);
    for (size_t i = 1; i < m_offsets.size(); ++i) {
        // Numbers reserved but never written (or taken raw below the first free one) are free.
        put(m_offsets[i] ? QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n"
                         : QByteArray("0000000000 65535 f \n"));
    }
    put("trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size())) + " /Root " +
        QByteArray::number(root) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    if (m_bFailed && error)
        *error = m_out->errorString();
    return !m_bFailed;
}
