#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QIODevice;
class QThreadPool;

// A PDF file written as a stream: objects go to the device as they are made (small ones packed in
// compressed object streams, the cross-references in a compressed stream), only their places
// stay in memory, eight bytes an object, so a job of a million sheets takes little more memory
// than one of ten. Object numbers can be reserved before their objects are written (a page names
// its parent before the page tree exists). Output is gathered in a buffer and written in large
// pieces; a failed write shows in failed() once that piece went out, and in finish() at the end.
// An object stream is compressed on another core (when the thread pool has two or more) while
// the next one fills, and written just before the next is: one core writes the same bytes.
class PdfStreamWriter
{
public:
    explicit PdfStreamWriter(QIODevice *out);
    ~PdfStreamWriter();

    // Starts the file; `firstFree` object numbers below it are taken by objects written raw.
    // `version`: the header's PDF version ("1.5", "1.6").
    void begin(int firstFree = 1, const char *version = "1.5");
    int reserve();
    // Writes object `number` with the body (a dictionary, array, number…).
    void writeObject(int number, QByteArrayView body);
    // Writes a stream object; the data is written as given, with the dictionary's other entries.
    void writeStream(int number, QByteArrayView dictionaryEntries, QByteArrayView data);
    // Writes a stream compressed with Flate.
    void writeDeflated(int number, QByteArrayView dictionaryEntries, QByteArrayView data);
    // A small object (a page's dictionary) packed with others into a compressed object stream.
    void writePacked(int number, QByteArrayView body);
    // The cross-reference table and the trailer; false when the device failed. `trailer`: more
    // entries of the trailer (the file's /ID).
    bool finish(int root, QString *error, int info = 0, QByteArrayView trailer = {});
    bool failed() const { return m_failed; }
    // Why the first failed write failed ("No space left on device").
    QString errorString() const { return m_error; }

private:
    class Deflater;
    class Packing;
    void writePacking();
    void put(QByteArrayView bytes);
    void flush();
    void writeOut(const char *data, size_t size);
    void beginObject(int number);
    void streamHeader(int number, QByteArrayView entries, qsizetype length);
    void flushPacked();
    void setEntry(int number, std::uint64_t entry);

    QIODevice *m_out;
    std::unique_ptr<Deflater> m_deflater; // one compressor for every stream
    std::string m_buffer;                 // written to the device in large pieces
    std::string m_head;                   // an object's first line, reused
    qint64 m_pos = 0;                     // the file's length with the buffer
    // The cross-reference entries by object number, one word each (type, place, index), in
    // blocks: the table grows without copying itself.
    std::vector<std::unique_ptr<std::uint64_t[]>> m_entries;
    std::int64_t m_count = 0;
    std::string m_packed; // the bodies of the packed objects not yet written
    std::vector<std::pair<int, std::uint32_t>> m_packedObjects; // number, offset in m_packed
    std::unique_ptr<Packing> m_packing;    // the object stream last filled, not yet written
    std::unique_ptr<QThreadPool> m_packer; // its own thread, never queued behind other work
    bool m_packingPending = false;
    bool m_packingAway = false; // given to the thread pool
    bool m_failed = false;
    QString m_error;
};
