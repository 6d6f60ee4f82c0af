#include "pdfwriter.h"

#include "pdfsyntax.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QRunnable>
#include <QThreadPool>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <condition_variable>
#include <mutex>
#include <zlib.h>

namespace {

constexpr size_t kPackedPerStream = 200;
// Page dictionaries and cross-references repeat themselves so much that the fastest level packs
// them hardly larger than the default one (by 0.04 bytes a sheet), in much less time.
constexpr int kTablesLevel = Z_BEST_SPEED;
constexpr size_t kBufferSize = 256 * 1024;
constexpr int kBlockBits = 16; // 65,536 entries (512 KB) a block of the cross-references

// An entry: its type in the top two bits (0 free, 1 at an offset, 2 in an object stream), the
// offset or the object stream's number in the next 46 (64 TB), the index within the stream in
// the last 16.
constexpr int kWhereBits = 46;
constexpr std::uint64_t entryWord(unsigned type, std::uint64_t where, std::uint32_t index)
{
    return std::uint64_t(type) << 62 | (where & ((std::uint64_t(1) << kWhereBits) - 1)) << 16 |
           (index & 0xFFFF);
}

} // namespace

// zlib's deflate, set up once and reset for each stream: setting up a compressor costs more than
// compressing a page's dictionaries.
class PdfStreamWriter::Deflater
{
public:
    Deflater() { m_ok = deflateInit(&m_z, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~Deflater()
    {
        if (m_ok)
            deflateEnd(&m_z);
    }
    // Starts a new zlib stream; add() appends its compressed data to `out`, the last piece ends it.
    bool start(int level)
    {
        if (!m_ok || deflateReset(&m_z) != Z_OK)
            return false;
        if (level != m_level && deflateParams(&m_z, level, Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        m_level = level;
        return true;
    }
    bool add(QByteArrayView piece, std::string &out, bool last)
    {
        // zlib counts in 32 bits: long data goes in slices.
        qsizetype at = 0;
        do {
            const qsizetype slice = std::min<qsizetype>(piece.size() - at, 1 << 30);
            const bool end = last && at + slice == piece.size();
            m_z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.data() + at));
            m_z.avail_in = uInt(slice);
            int status = Z_OK;
            do {
                const size_t had = out.size();
                const size_t room = std::max<size_t>(deflateBound(&m_z, m_z.avail_in), 64);
                out.resize(had + room);
                m_z.next_out = reinterpret_cast<Bytef *>(out.data() + had);
                m_z.avail_out = uInt(room);
                status = deflate(&m_z, end ? Z_FINISH : Z_NO_FLUSH);
                out.resize(had + room - m_z.avail_out);
                if (status == Z_STREAM_ERROR)
                    return false;
            } while (end ? status != Z_STREAM_END : m_z.avail_in > 0);
            at += slice;
        } while (at < piece.size());
        return true;
    }
    bool compress(int level, std::initializer_list<QByteArrayView> pieces, std::string &out)
    {
        if (!start(level))
            return false;
        size_t i = 0;
        for (const QByteArrayView piece : pieces)
            if (!add(piece, out, ++i == pieces.size()))
                return false;
        return true;
    }

private:
    z_stream m_z{};
    bool m_ok = false;
    int m_level = Z_DEFAULT_COMPRESSION;
};

// A filled object stream: its dictionary's entries and its data, compressed by run() (on the
// thread pool, or in place).
class PdfStreamWriter::Packing : public QRunnable
{
public:
    Packing() { setAutoDelete(false); }
    void run() override
    {
        compressed.clear();
        ok = deflater.compress(kTablesLevel,
                               {QByteArrayView(header.data(), qsizetype(header.size())),
                                QByteArrayView(objects.data(), qsizetype(objects.size()))},
                               compressed);
        done.release();
    }

    Deflater deflater; // its own: the writer's goes on meanwhile
    int stream = 0;
    std::string entries, header, objects, compressed;
    bool ok = false;
    // The standard library's locking, not Qt's: ThreadSanitizer sees its handover, and not that
    // of Qt's (built without it), which it took for races on the stream's data. (No
    // std::binary_semaphore: this folder is also built as C++17, for the fuzzers' clang.)
    class Done
    {
    public:
        void release()
        {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_done = true;
            }
            m_changed.notify_one();
        }
        void acquire()
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_done; });
            m_done = false;
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_changed;
        bool m_done = false;
    } done;
};

PdfStreamWriter::PdfStreamWriter(QIODevice *out)
    : m_out(out), m_deflater(std::make_unique<Deflater>()), m_packing(std::make_unique<Packing>())
{
    m_buffer.reserve(kBufferSize);
}

PdfStreamWriter::~PdfStreamWriter()
{
    // A stream still being compressed is the packer's until it is done.
    if (m_packingAway)
        m_packing->done.acquire();
}

void PdfStreamWriter::flush()
{
    if (!m_buffer.empty())
        writeOut(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
}

void PdfStreamWriter::writeOut(const char *data, size_t size)
{
    if (m_failed)
        return;
    errno = 0;
    if (m_out->write(data, qint64(size)) != qint64(size)) {
        m_failed = true;
        // A file that the system wrote in part before failing (a full disk, the file size
        // limit) leaves Qt's "Unknown error"; errno still holds the cause.
        const int cause = errno;
        static const QString unknown = QFile().errorString();
        const QString qt = m_out->errorString();
        m_error = (qt.isEmpty() || qt == unknown) && cause != 0 ? qt_error_string(cause) : qt;
    }
}

void PdfStreamWriter::put(QByteArrayView bytes)
{
    m_pos += bytes.size();
    if (m_failed)
        return;
    if (m_buffer.size() + size_t(bytes.size()) > kBufferSize) {
        flush();
        if (size_t(bytes.size()) >= kBufferSize) {
            // Large data (a font program, the background) goes as it is, without a copy.
            writeOut(bytes.data(), size_t(bytes.size()));
            return;
        }
    }
    m_buffer.append(bytes.data(), size_t(bytes.size()));
}

void PdfStreamWriter::setEntry(int number, std::uint64_t entry)
{
    if (number <= 0)
        return;
    while (number >= m_count && !m_failed)
        reserve(); // written without a reservation: the table must still hold it
    if (number < m_count)
        m_entries[size_t(number) >> kBlockBits][size_t(number) & ((1u << kBlockBits) - 1)] = entry;
}

void PdfStreamWriter::begin(int firstFree, const char *version)
{
    put("%PDF-");
    put(version);
    // The binary comment tells transfer programs that the file is not text.
    put("\n%\xE2\xE3\xCF\xD3\n");
    m_entries.clear();
    m_count = 0;
    for (int i = std::max(firstFree, 1); i > 0; --i)
        reserve();
}

int PdfStreamWriter::reserve()
{
    if (m_count >= std::numeric_limits<int>::max()) {
        // Object numbers are ints: a file with more objects cannot be written.
        if (!m_failed)
            m_error = QCoreApplication::translate("PdfStreamWriter",
                                                  "The job has too many pages for one PDF file.");
        m_failed = true;
        return 0;
    }
    const size_t block = size_t(m_count) >> kBlockBits;
    if (block == m_entries.size())
        m_entries.push_back(std::make_unique<std::uint64_t[]>(size_t(1) << kBlockBits));
    return int(m_count++);
}

void PdfStreamWriter::beginObject(int number)
{
    setEntry(number, entryWord(1, std::uint64_t(m_pos), 0));
    m_head.clear();
    PdfSyntax::appendInteger(m_head, number);
    m_head += " 0 obj\n";
    put(QByteArrayView(m_head.data(), qsizetype(m_head.size())));
}

void PdfStreamWriter::writeObject(int number, QByteArrayView body)
{
    beginObject(number);
    put(body);
    put("\nendobj\n");
}

void PdfStreamWriter::streamHeader(int number, QByteArrayView entries, qsizetype length)
{
    m_head.clear();
    PdfSyntax::appendInteger(m_head, number);
    m_head += " 0 obj\n<<";
    m_head.append(entries.data(), size_t(entries.size()));
    m_head += "/Length ";
    PdfSyntax::appendInteger(m_head, length);
    m_head += ">>\nstream\n";
    put(QByteArrayView(m_head.data(), qsizetype(m_head.size())));
}

void PdfStreamWriter::writeStream(int number, QByteArrayView dictionaryEntries, QByteArrayView data)
{
    setEntry(number, entryWord(1, std::uint64_t(m_pos), 0));
    streamHeader(number, dictionaryEntries, data.size());
    put(data);
    put("\nendstream\nendobj\n");
}

void PdfStreamWriter::writeDeflated(int number, QByteArrayView dictionaryEntries,
                                    QByteArrayView data)
{
    std::string entries(dictionaryEntries.data(), size_t(dictionaryEntries.size()));
    entries += "/Filter/FlateDecode";
    std::string packed;
    if (!m_deflater->compress(Z_DEFAULT_COMPRESSION, {data}, packed)) {
        writeStream(number, dictionaryEntries, data); // written as it is, still a valid stream
        return;
    }
    writeStream(number, QByteArrayView(entries.data(), qsizetype(entries.size())),
                QByteArrayView(packed.data(), qsizetype(packed.size())));
}

void PdfStreamWriter::writePacked(int number, QByteArrayView body)
{
    m_packedObjects.emplace_back(number, std::uint32_t(m_packed.size()));
    m_packed.append(body.data(), size_t(body.size()));
    m_packed += '\n';
    if (m_packedObjects.size() >= kPackedPerStream)
        flushPacked();
}

void PdfStreamWriter::flushPacked()
{
    if (m_packedObjects.empty())
        return;
    writePacking(); // the one before, compressed meanwhile
    Packing &p = *m_packing;
    p.stream = reserve();
    std::string &header = p.header;
    header.clear();
    header.reserve(m_packedObjects.size() * 16);
    for (size_t i = 0; i < m_packedObjects.size(); ++i) {
        PdfSyntax::appendInteger(header, m_packedObjects[i].first);
        header += ' ';
        PdfSyntax::appendInteger(header, m_packedObjects[i].second);
        header += ' ';
        setEntry(m_packedObjects[i].first, entryWord(2, std::uint64_t(p.stream), std::uint32_t(i)));
    }
    p.entries = "/Type/ObjStm/N ";
    PdfSyntax::appendInteger(p.entries, qint64(m_packedObjects.size()));
    p.entries += "/First ";
    PdfSyntax::appendInteger(p.entries, qint64(header.size()));
    p.objects.swap(m_packed);
    m_packed.clear();
    m_packedObjects.clear();
    m_packingPending = true;
    // On more than one core (as the job has them: the global pool's), on a thread of its own.
    m_packingAway = QThreadPool::globalInstance()->maxThreadCount() > 1;
    if (m_packingAway) {
        if (!m_packer) {
            m_packer = std::make_unique<QThreadPool>();
            m_packer->setMaxThreadCount(1);
        }
        m_packer->start(m_packing.get());
    } else {
        p.run();
    }
}

void PdfStreamWriter::writePacking()
{
    if (!m_packingPending)
        return;
    Packing &p = *m_packing;
    p.done.acquire();
    m_packingAway = false;
    m_packingPending = false;
    if (p.ok) {
        p.entries += "/Filter/FlateDecode";
    } else {
        p.compressed = p.header;
        p.compressed += p.objects;
    }
    writeStream(p.stream, QByteArrayView(p.entries.data(), qsizetype(p.entries.size())),
                QByteArrayView(p.compressed.data(), qsizetype(p.compressed.size())));
}

bool PdfStreamWriter::finish(int root, QString *error, int info, QByteArrayView trailer)
{
    flushPacked();
    writePacking();
    const int xref = reserve();
    setEntry(xref, entryWord(1, std::uint64_t(m_pos), 0));
    // As few bytes for an offset or stream number as the largest one needs.
    std::uint64_t most = 0;
    for (std::int64_t i = 0; i < m_count; ++i)
        most = std::max(
            most, m_entries[size_t(i) >> kBlockBits][size_t(i) & ((1u << kBlockBits) - 1)] >> 16 &
                      ((std::uint64_t(1) << kWhereBits) - 1));
    int width = 1;
    while (width < 6 && (most >> (8 * width)) != 0)
        ++width;
    if (m_pos >= qint64(std::uint64_t(1) << kWhereBits) && !m_failed) {
        m_failed = true;
        m_error = QCoreApplication::translate("PdfStreamWriter",
                                              "The job is too large for one PDF file.");
    }

    // The table, a block at a time into one compressed stream, each block freed once it is in.
    std::string packed, rows;
    rows.reserve((size_t(1) << kBlockBits) * size_t(width + 3));
    bool compressed = m_deflater->start(kTablesLevel);
    const size_t blocks = m_entries.size();
    for (size_t block = 0; block < blocks; ++block) {
        const std::int64_t first = std::int64_t(block) << kBlockBits;
        const std::int64_t end =
            std::min<std::int64_t>(m_count, first + (std::int64_t(1) << kBlockBits));
        // Each row in place: a million sheets make three million of them.
        const size_t rowSize = size_t(width) + 3;
        const size_t had = rows.size(); // uncompressed, the blocks' rows gather
        rows.resize(had + size_t(end - first) * rowSize);
        char *row = rows.data() + had;
        for (std::int64_t i = first; i < end; ++i, row += rowSize) {
            const std::uint64_t e = m_entries[block][size_t(i - first)];
            const unsigned type = unsigned(e >> 62);
            std::uint64_t where = type == 0 ? 0 : e >> 16 & ((std::uint64_t(1) << kWhereBits) - 1);
            const std::uint64_t index = type == 0 ? (i == 0 ? 65535 : 0) : e & 0xFFFF;
            row[0] = char(type);
            for (int b = width; b > 0; --b, where >>= 8)
                row[b] = char(where & 0xFF);
            row[width + 1] = char(index >> 8);
            row[width + 2] = char(index & 0xFF);
        }
        m_entries[block].reset();
        if (compressed) {
            if (!m_deflater->add(QByteArrayView(rows.data(), qsizetype(rows.size())), packed,
                                 block + 1 == blocks) &&
                !m_failed) {
                m_failed = true;
                m_error = QCoreApplication::translate("PdfStreamWriter", "Out of memory.");
            }
            rows.clear();
        }
    }
    m_entries.clear();
    if (!compressed)
        packed = std::move(rows);
    std::string entries = "/Type/XRef/Size ";
    PdfSyntax::appendInteger(entries, m_count);
    entries += "/W[1 ";
    PdfSyntax::appendInteger(entries, width);
    entries += " 2]/Root ";
    PdfSyntax::appendInteger(entries, root);
    entries += " 0 R";
    if (info > 0) {
        entries += "/Info ";
        PdfSyntax::appendInteger(entries, info);
        entries += " 0 R";
    }
    entries.append(trailer.data(), size_t(trailer.size()));
    if (compressed)
        entries += "/Filter/FlateDecode";
    const qint64 at = m_pos;
    // Its own entry was set above: the table is gone now.
    streamHeader(xref, QByteArrayView(entries.data(), qsizetype(entries.size())),
                 qsizetype(packed.size()));
    put(QByteArrayView(packed.data(), qsizetype(packed.size())));
    std::string tail = "\nendstream\nendobj\nstartxref\n";
    PdfSyntax::appendInteger(tail, at);
    tail += "\n%%EOF\n";
    put(QByteArrayView(tail.data(), qsizetype(tail.size())));
    flush();
    if (m_failed && error)
        *error = m_error;
    return !m_failed;
}
