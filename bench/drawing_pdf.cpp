// drawing_pdf OUT MB [STREAMS]: a one-page Letter PDF whose content is MB megabytes of line
// drawing, compressed with Flate into STREAMS content streams (1 unless given). The background for
// the vector export's size and memory figures.
#include "testpdf.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    const qsizetype bytes = qsizetype(std::atof(argv[2]) * 1e6);
    const int streams = argc == 4 ? std::max(1, std::atoi(argv[3])) : 1;
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", {}};
    QByteArray kids;
    for (int s = 0; s < streams; ++s) {
        // A detail of short strokes drawn again and again, moved each time: a repetitive
        // drawing whose content compresses some hundred times, as the worst real ones do.
        QByteArray detail;
        for (quint32 i = quint32(s) * 7919u + 1; detail.size() < 12000;
             i = i * 1103515245u + 12345u) {
            const int x = int(i >> 8) % 60, y = int(i >> 16) % 60;
            detail += QByteArray::number(x) + " " + QByteArray::number(y) + " m " +
                      QByteArray::number(x + 9) + " " + QByteArray::number(y + 4) + " l S\n";
        }
        QByteArray content = "0.2 w 0 0 0 RG\n";
        content.reserve(bytes / streams + detail.size() + 64);
        for (int n = 0; content.size() < bytes / streams; ++n)
            content += "q 1 0 0 1 " + QByteArray::number(n % 9 * 60 + 20) + " " +
                       QByteArray::number(n / 9 % 12 * 60 + 20) + " cm\n" + detail + "Q\n";
        const QByteArray packed = qCompress(content, 6).mid(4); // zlib's format without Qt's prefix
        content.clear();
        kids += QByteArray::number(4 + s) + " 0 R ";
        objects << "<< /Filter /FlateDecode /Length " + QByteArray::number(packed.size()) +
                       " >>\nstream\n" + packed + "\nendstream";
    }
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents [" + kids + "] >>";
    const QByteArray out = pdfOfObjects(objects);
    objects.clear();
    QFile file(QString::fromLocal8Bit(argv[1]));
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size() ? 0 : 1;
}
