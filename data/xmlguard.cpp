/*
 * Hands an entry's bytes to the XML reader while bounding how long a single tag or text and how
 * deep the nesting may grow. A breach ends the read or raises an error in the reader.
 */
#include "data/xmlguard.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

XmlGuard::XmlGuard(QIODevice *source) : m_source(source)
{
    open(QIODevice::ReadOnly);
}

// A damaged entry may stop giving bytes before its stated size: the reader, waiting for more,
// would ask forever unless the end is said here.
bool XmlGuard::atEnd() const
{
    return m_tooLong || m_ended || m_source->atEnd();
}

qint64 XmlGuard::readData(char *data, qint64 maxSize)
{
    if (m_tooLong)
        return -1;
    const qint64 got = m_source->read(data, maxSize);
    if (got <= 0) {
        m_ended = true;
        return got < 0 ? -1 : 0;
    }
    // m_run carries over between calls, so a run split across two reads still counts whole.
    for (qint64 i = 0; i < got; ++i) {
        if (data[i] == '<')
            m_run = 0;
        else if (++m_run > kMaxRun) {
            m_tooLong = true;
            return -1;
        }
    }
    return got;
}

QXmlStreamReader::TokenType readNext(QXmlStreamReader &xml, int *depth)
{
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::EndElement)
        --*depth;
    else if (token == QXmlStreamReader::StartElement && ++*depth > XmlGuard::kMaxDepth) {
        xml.raiseError(QCoreApplication::translate("DataSource", "elements nested too deeply"));
        return QXmlStreamReader::Invalid;
    }
    return token;
}

bool skipElement(QXmlStreamReader &xml)
{
    // The element itself counts as one. For an element with a single child, depth goes 1, 2, 1, 0,
    // and the loop stops just past the element's own end.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > XmlGuard::kMaxDepth) {
            xml.raiseError(QCoreApplication::translate("DataSource", "elements nested too deeply"));
            return false;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return !xml.hasError();
}
