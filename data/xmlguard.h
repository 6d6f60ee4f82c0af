#pragma once

#include <QIODevice>
#include <QXmlStreamReader>

// Reads a zip entry for QXmlStreamReader and keeps a hostile one from taking unbounded memory:
// the reader holds a whole tag or text at once, and neither holds a '<', so a run of bytes
// without one longer than kMaxRun ends the read. Nesting deeper than kMaxDepth is refused by
// enterElement().
class XmlGuard : public QIODevice
{
public:
    static constexpr qint64 kMaxRun = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 256;

    explicit XmlGuard(QIODevice *source);
    bool isSequential() const override { return true; }
    bool atEnd() const override;
    bool tooLong() const { return m_tooLong; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_source;
    qint64 m_run = 0;
    bool m_tooLong = false;
    bool m_ended = false;
};

// The reader's next token, counting *depth; an error past kMaxDepth.
QXmlStreamReader::TokenType readNext(QXmlStreamReader &xml, int *depth);
// Skips the element the reader has just entered, refusing nesting deeper than kMaxDepth.
bool skipElement(QXmlStreamReader &xml);
