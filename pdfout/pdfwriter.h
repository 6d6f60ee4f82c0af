#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class QIODevice;

// A PDF file written as a stream: objects go to the device as they are made (small ones packed in
// compressed object streams, the cross-references in a compressed stream), only their places
// stay in memory, so a job of a million sheets takes little more memory than one of ten. Object
// numbers can be reserved before their objects are written (a page names its parent before the
// page tree exists).
class PdfStreamWriter
{
public:
    explicit PdfStreamWriter(QIODevice *out);

    // Starts the file; `firstFree` object numbers below it are taken by objects written raw.
    void begin(int firstFree = 1);
    int reserve();
    // Writes object `number` with the body (a dictionary, array, number…).
    void writeObject(int number, const QByteArray &body);
    // Writes a stream object; the data is written as given, with the dictionary's other entries.
    void writeStream(int number, const QByteArray &dictionaryEntries, const QByteArray &data);
    // Writes a stream compressed with Flate.
    void writeDeflated(int number, const QByteArray &dictionaryEntries, const QByteArray &data);
    // A small object (a page's dictionary) packed with others into a compressed object stream.
    void writePacked(int number, const QByteArray &body);
    // The cross-reference table and the trailer; false when the device failed.
    bool finish(int root, QString *error);
    bool failed() const { return m_bFailed; }
    // Why the first failed write failed ("No space left on device").
    QString errorString() const { return m_error; }

private:
    void put(const QByteArray &bytes);
    void flushPacked();
    struct Entry
    {
        std::uint8_t type = 0;   // 0 free, 1 at an offset, 2 in an object stream
        qint64 where = 0;        // the offset, or the object stream's number
        std::uint32_t index = 0; // within the object stream
    };
    Entry &entry(int number);

    QIODevice *m_out;
    qint64 m_pos = 0;
    std::vector<Entry> m_entries; // by object number
    std::vector<std::pair<int, QByteArray>> m_packed;
    bool m_bFailed = false;
    QString m_error;
};
