#include "data/csvsource.h"

#include "data/columnnames.h"

#include <QFileInfo>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 kChunk = 1024 * 1024;
constexpr qint64 kReadBlock = 64 * 1024;

// Windows-1252's 0x80..0x9F; the five bytes it leaves undefined keep their C1 code, as Windows
// itself maps them.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decode(const char *bytes, qsizetype size, bool utf8)
{
    if (utf8)
        return QString::fromUtf8(bytes, size);
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = uchar(bytes[i]);
        out[i] = b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

// Incremental UTF-8 validation (no overlong forms, surrogates or code points past U+10FFFF), fed
// chunk by chunk; once invalid it stays so.
class Utf8Check
{
public:
    void feed(const char *data, qint64 size)
    {
        const auto *p = reinterpret_cast<const uchar *>(data);
        for (qint64 i = 0; i < size && m_valid; ++i) {
            const uchar b = p[i];
            if (m_need == 0) {
                if (b < 0x80)
                    continue;
                if (b >= 0xC2 && b <= 0xDF)
                    start(1, 0x80, 0xBF);
                else if (b == 0xE0)
                    start(2, 0xA0, 0xBF);
                else if (b == 0xED)
                    start(2, 0x80, 0x9F);
                else if (b >= 0xE1 && b <= 0xEF)
                    start(2, 0x80, 0xBF);
                else if (b == 0xF0)
                    start(3, 0x90, 0xBF);
                else if (b >= 0xF1 && b <= 0xF3)
                    start(3, 0x80, 0xBF);
                else if (b == 0xF4)
                    start(3, 0x80, 0x8F);
                else
                    m_valid = false;
            } else if (b < m_low || b > m_high)
                m_valid = false;
            else {
                m_low = 0x80;
                m_high = 0xBF;
                --m_need;
            }
        }
    }
    bool valid() const { return m_valid && m_need == 0; }

private:
    void start(int need, uchar low, uchar high)
    {
        m_need = need;
        m_low = low;
        m_high = high;
    }
    bool m_valid = true;
    int m_need = 0;
    uchar m_low = 0x80, m_high = 0xBF;
};

// The separator of the first records, counted outside quotes: the candidate the first record
// (the column names) holds, the same number of times in each record that follows if several
// do, the most often if still several.
char detectSeparator(const char *data, qint64 size, bool tabFirst)
{
    constexpr int kRecords = 20;
    const std::array<char, 3> candidates =
        tabFirst ? std::array<char, 3>{'\t', ',', ';'} : std::array<char, 3>{',', ';', '\t'};
    std::array<std::array<int, 3>, kRecords> counts{};
    int records = 0;
    bool quoted = false;
    bool complete = false;
    for (qint64 i = 0; i < size && records < kRecords; ++i) {
        const char c = data[i];
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\n' || c == '\r') {
            ++records;
            if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
                ++i;
        } else {
            for (int k = 0; k < 3; ++k)
                counts[records][k] += c == candidates[k];
        }
        complete = i + 1 == size;
    }
    if (complete && !quoted && records < kRecords)
        ++records; // the last record, without its line break
    const auto score = [&](int k) {
        bool steady = true;
        for (int r = 1; r < records; ++r)
            steady = steady && counts[r][k] == counts[0][k];
        return std::pair(steady ? 1 : 0, counts[0][k]);
    };
    int best = -1;
    for (int k = 0; k < 3; ++k) {
        if (counts[0][k] > 0 && (best < 0 || score(k) > score(best)))
            best = k;
    }
    return best < 0 ? candidates[0] : candidates[best];
}

enum class State
{
    FieldStart,
    Unquoted,
    Quoted,
    QuoteInQuoted
};

// One record's bytes (its line break included or not) as fields; nullopt when they are not
// exactly one record, which only a file changed since it was indexed can give. The same reading
// as the index's: a quote opens a field only at its start; text after the closing quote belongs
// to the field, as spreadsheets read it; a line break inside a field is kept as LF.
std::optional<QStringList> parseRecord(const char *p, qint64 n, char sep, bool utf8)
{
    QStringList fields;
    QByteArray quoted;
    const auto plainEnd = [&](qint64 from) {
        while (from < n && p[from] != sep && p[from] != '\n' && p[from] != '\r')
            ++from;
        return from;
    };
    qint64 i = 0;
    for (;;) {
        if (i < n && p[i] == '"') {
            quoted.resize(0);
            ++i;
            for (;;) {
                const auto *q = static_cast<const char *>(memchr(p + i, '"', size_t(n - i)));
                if (!q)
                    return std::nullopt;
                const qint64 close = q - p;
                for (; i < close; ++i) {
                    if (!(p[i] == '\r' && i + 1 < close && p[i + 1] == '\n'))
                        quoted.append(p[i]);
                }
                i = close + 1;
                if (i < n && p[i] == '"') {
                    quoted.append('"');
                    ++i;
                    continue;
                }
                break;
            }
            const qint64 end = plainEnd(i);
            quoted.append(p + i, end - i);
            fields.append(decode(quoted.constData(), quoted.size(), utf8));
            i = end;
        } else {
            const qint64 end = plainEnd(i);
            fields.append(decode(p + i, end - i, utf8));
            i = end;
        }
        if (i < n && p[i] == sep) {
            ++i;
            continue;
        }
        break;
    }
    for (; i < n; ++i) {
        if (p[i] != '\n' && p[i] != '\r')
            return std::nullopt;
    }
    return fields;
}

} // namespace

namespace {
std::atomic<quint64> s_sourceIds = 0;
} // namespace

CsvSource::CsvSource() : m_id(++s_sourceIds) {}

CsvSource::~CsvSource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::unique_ptr<DataSource> CsvSource::open(const QString &path, QString *error)
{
    std::unique_ptr<CsvSource> source(new CsvSource);
    if (!source->scan(path, error))
        return nullptr;
    return source;
}

QString CsvSource::format() const
{
    return m_separator == '\t' ? QStringLiteral("TSV") : QStringLiteral("CSV");
}

bool CsvSource::scan(const QString &path, QString *error)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return fail(
            tr("The file cannot be opened: %1.").arg(QString::fromLocal8Bit(strerror(errno))));

    QByteArray chunk(kChunk, Qt::Uninitialized);
    Utf8Check utf8;
    State state = State::FieldStart;
    qint64 pos = 0;       // of the chunk's first byte in the file
    qint64 line = 1;      // of the byte being read
    qint64 quoteLine = 0; // where the open quote is
    qint64 recordStart = 0, recordLine = 1;
    qint64 records = 0; // begun so far, the column names included
    qint64 kept = 0;    // data rows up to the last one that is not a blank line
    qint64 keptEnd = 0; // and where it ends
    qint64 headerEnd = -1;
    qint64 fields = 1, maxFields = 1;
    bool inRecord = false;
    bool afterCr = false;
    bool first = true;
    qint64 start = 0; // the byte-order mark's length

    // Rows at the end with no value (blank lines, or separators alone, as a spreadsheet writes its
    // empty rows) are no rows, as they are none in the spreadsheet.
    bool content = false; // the record has a value
    const auto endRecord = [&](qint64 end, bool blank) {
        inRecord = false;
        maxFields = std::max(maxFields, fields);
        if (records == 1)
            headerEnd = end;
        else if (!blank) {
            kept = records - 1;
            keptEnd = end;
        }
    };

    for (;;) {
        const ssize_t got = ::pread(m_fd, chunk.data(), size_t(kChunk), pos);
        if (got < 0)
            return fail(
                tr("The file cannot be read: %1.").arg(QString::fromLocal8Bit(strerror(errno))));
        const char *data = chunk.constData();
        qint64 i = 0;
        if (first) {
            first = false;
            if (got >= 2 && ((uchar(data[0]) == 0xFF && uchar(data[1]) == 0xFE) ||
                             (uchar(data[0]) == 0xFE && uchar(data[1]) == 0xFF)))
                return fail(tr("The file is UTF-16 text, which is not read: save it as CSV "
                               "(UTF-8) instead."));
            if (got >= 3 && memcmp(data, "\xEF\xBB\xBF", 3) == 0)
                start = i = 3;
            const QString suffix = QFileInfo(path).suffix().toLower();
            m_separator =
                detectSeparator(data + i, got - i,
                                suffix == QLatin1String("tsv") || suffix == QLatin1String("tab"));
            recordStart = start;
        }
        if (got == 0)
            break;
        if (start == 0 || pos > 0)
            utf8.feed(data, got);
        else
            utf8.feed(data + start, got - start);
        const char sep = m_separator;
        for (; i < got; ++i) {
            const char c = data[i];
            if (afterCr) {
                afterCr = false;
                if (c == '\n')
                    continue; // CRLF: the LF ends the line the CR ended
            }
            if (!inRecord) {
                inRecord = true;
                recordStart = pos + i;
                recordLine = line;
                fields = 1;
                content = false;
                ++records;
                if (records > 1 && !m_rows.append(recordStart))
                    return fail(tr("The file's row index cannot be written to the temporary "
                                   "folder."));
            }
            const bool lineBreak = c == '\n' || c == '\r';
            if (lineBreak) {
                ++line;
                afterCr = c == '\r';
            }
            switch (state) {
            case State::FieldStart:
                if (c == '"') {
                    state = State::Quoted;
                    quoteLine = line;
                } else if (c == sep)
                    ++fields;
                else if (lineBreak)
                    endRecord(pos + i + 1, !content);
                else {
                    state = State::Unquoted;
                    content = true;
                }
                break;
            case State::Unquoted:
                if (c == sep) {
                    ++fields;
                    state = State::FieldStart;
                } else if (lineBreak) {
                    endRecord(pos + i + 1, !content);
                    state = State::FieldStart;
                }
                break;
            case State::Quoted:
                if (c == '"')
                    state = State::QuoteInQuoted;
                else
                    content = true;
                break;
            case State::QuoteInQuoted:
                if (c == '"') {
                    state = State::Quoted;
                    content = true;
                } else if (c == sep) {
                    ++fields;
                    state = State::FieldStart;
                } else if (lineBreak) {
                    endRecord(pos + i + 1, !content);
                    state = State::FieldStart;
                } else {
                    state = State::Unquoted;
                    content = true;
                }
                break;
            }
            if (fields > kMaxColumns)
                return fail(tr("Line %1: the row has more than %2 values.")
                                .arg(recordLine)
                                .arg(kMaxColumns));
            if (inRecord && pos + i - recordStart >= kMaxRowBytes) {
                if (state == State::Quoted)
                    return fail(tr("Line %1: a quote is not closed.").arg(quoteLine));
                return fail(tr("Line %1: the row is longer than %2 MB.")
                                .arg(recordLine)
                                .arg(kMaxRowBytes / (1024 * 1024)));
            }
        }
        pos += got;
    }
    if (state == State::Quoted)
        return fail(tr("Line %1: a quote is not closed.").arg(quoteLine));
    if (inRecord)
        endRecord(pos, !content);
    if (records == 0)
        return fail(tr("The file is empty."));

    if (!m_rows.truncate(kept) || !m_rows.append(kept > 0 ? keptEnd : headerEnd) ||
        !m_rows.finish())
        return fail(tr("The file's row index cannot be written to the temporary folder."));
    // A byte-order mark says UTF-8: a stray byte in it shows as U+FFFD rather than turning every
    // other character of the file into Windows-1252.
    m_utf8 = start > 0 || utf8.valid();
    const bool strayBytes = start > 0 && !utf8.valid();

    QByteArray header(headerEnd - start, Qt::Uninitialized);
    if (::pread(m_fd, header.data(), size_t(header.size()), start) != header.size())
        return fail(tr("The file cannot be read: it changed while it was read."));
    const auto names = parseRecord(header.constData(), header.size(), m_separator, m_utf8);
    if (!names)
        return fail(tr("The file cannot be read: it changed while it was read."));
    m_columns = uniqueColumnNames(*names, maxFields, &m_notes);
    if (strayBytes)
        m_notes.append(tr("The file is marked as UTF-8 but holds bytes that are not UTF-8: they "
                          "show as \uFFFD."));
    return true;
}

std::optional<QStringList> CsvSource::row(qint64 index, QString *error) const
{
    if (index < 0 || index >= rowCount()) {
        if (error)
            *error = tr("Row %1: the file has %2 rows.").arg(index + 1).arg(rowCount());
        return std::nullopt;
    }
    const qint64 begin = m_rows.at(index);
    const qint64 size = m_rows.at(index + 1) - begin;
    // Rows are mostly read in order: each thread keeps the block it read last, of this source.
    // A row longer than a block is read alone, so that no thread keeps it.
    struct Block
    {
        quint64 source = 0;
        qint64 start = 0;
        QByteArray bytes;
    };
    thread_local Block block;
    std::optional<QStringList> values;
    if (size > kReadBlock) {
        QByteArray bytes(size, Qt::Uninitialized);
        if (::pread(m_fd, bytes.data(), size_t(size), begin) == size)
            values = parseRecord(bytes.constData(), size, m_separator, m_utf8);
    } else {
        if (block.source != m_id || begin < block.start ||
            begin + size > block.start + block.bytes.size()) {
            block.source = 0;
            block.bytes.resize(kReadBlock);
            const ssize_t got = ::pread(m_fd, block.bytes.data(), size_t(kReadBlock), begin);
            if (got >= size) {
                block.bytes.resize(got);
                block.source = m_id;
                block.start = begin;
            }
        }
        if (block.source == m_id)
            values = parseRecord(block.bytes.constData() + (begin - block.start), size, m_separator,
                                 m_utf8);
    }
    if (!values) {
        if (error)
            *error = tr("Row %1: the file has changed since it was opened.").arg(index + 1);
        return std::nullopt;
    }
    while (values->size() < m_columns.size())
        values->append(QString());
    return values;
}
