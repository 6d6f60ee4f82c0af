// libFuzzer target: the template reader, stored PDF included, on arbitrary bytes.
#include "model/archive.h"
#include "model/sequoradoc.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CSequoraDoc doc{CSequoraDoc::SnapshotTag()};
    try {
        Archive ar(&buffer, Archive::Loading);
        doc.Serialize(ar);
    } catch (const ArchiveError &) {
        return 0;
    }
    doc.GetSheetCount();
    doc.EmptyJobReason();
    for (int i = 0; i < doc.GetHeadCount(); ++i)
        doc.GetHeadAt(i)->FormatLabel(doc.GetHeadValue(0, *doc.GetHeadAt(i)));
    return 0;
}
