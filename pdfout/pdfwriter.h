#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class QIODevice;

// A PDF file written as a stream: objects go to the device as they are made, only their offsets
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
    // The cross-reference table and the trailer; false when the device failed.
    bool finish(int root, QString *error);
    bool failed() const { return m_bFailed; }

private:
    void put(const QByteArray &bytes);

    QIODevice *m_out;
    qint64 m_pos = 0;
    std::vector<qint64> m_offsets; // by object number; 0: free
    bool m_bFailed = false;
};
