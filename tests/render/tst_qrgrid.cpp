#include "render/qrgrid.h"

#include <QTest>

#include <zint.h>

#include <memory>
#include <random>
#include <set>

// The mask is chosen here, not by libzint; the symbol must be the one libzint makes itself.
class TestQrGrid : public QObject
{
    Q_OBJECT
private slots:
    void sameSymbolAsLibzint();
    void largeAndImpossibleData();
};

namespace {

// Data of the kinds heads print, from a fixed seed: labels, numbers of up to 20 digits, addresses
// with a number in either case, and longer addresses up to the largest symbols made here.
QByteArray headData(std::mt19937 &rng, int i)
{
    const auto digits = [&rng](int n) {
        QByteArray s;
        for (int k = 0; k < n; ++k)
            s += char('0' + rng() % 10);
        return s;
    };
    const auto letters = [&rng](int n) {
        QByteArray s;
        for (int k = 0; k < n; ++k)
            s += char((rng() % 2 ? 'a' : 'A') + rng() % 26);
        return s;
    };
    switch (i % 6) {
    case 0:
        return "No. " + QByteArray::number(i).rightJustified(5 + int(rng() % 16), '0');
    case 1:
        return digits(1 + int(rng() % 20));
    case 2:
        return "https://tickets.example.org/v/" + QByteArray::number(i);
    case 3:
        return "HTTPS://" + letters(3 + int(rng() % 12)).toUpper() + ".EXAMPLE/" + digits(8);
    case 4:
        return letters(1 + int(rng() % 8)) + '-' + digits(1 + int(rng() % 20)) + ' ' +
               letters(int(rng() % 6));
    default:
        return "https://example.com/" + letters(int(rng() % 20)) + "?n=" + digits(12) +
               "&k=" + letters(int(rng() % 260));
    }
}

} // namespace

// For data of every kind and length heads use, the grid (and so the mask, whose format bits it
// holds) equals libzint's own choice module for module.
void TestQrGrid::sameSymbolAsLibzint()
{
    // 100,000 in a build without sanitizers; a sample under them, where libzint is slow.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kStrings = 10000;
#else
    constexpr int kStrings = 100000;
#endif
    std::mt19937 rng(18004);
    std::set<int> sizes;
    std::set<int> masks;
    for (int i = 0; i < kStrings; ++i) {
        const QByteArray data = headData(rng, i);
        QrGrid grid;
        QString error;
        QCOMPARE(grid.encode(data, &error), QrGrid::Result::Made);
        // A symbol of its own each time: the grid reuses one.
        const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(),
                                                                           ZBarcode_Delete);
        zint_symbol *s = symbol.get();
        QVERIFY(s);
        s->symbology = BARCODE_QRCODE;
        s->input_mode = UNICODE_MODE;
        QVERIFY(ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(data.constData()),
                                int(data.size())) < ZINT_ERROR);
        QCOMPARE(grid.size(), s->width);
        for (int y = 0; y < s->rows; ++y)
            for (int x = 0; x < s->width; ++x)
                if (grid.dark(y, x) != bool((s->encoded_data[y][x >> 3] >> (x & 7)) & 1))
                    QFAIL(qPrintable(QStringLiteral("\"%1\": module (%2, %3) differs, mask %4")
                                         .arg(QString::fromUtf8(data))
                                         .arg(x)
                                         .arg(y)
                                         .arg(grid.mask())));
        sizes.insert(grid.size());
        masks.insert(grid.mask());
    }
    // Every version made here and every mask were met.
    QCOMPARE(sizes.size(), size_t(11));
    QCOMPARE(masks.size(), size_t(8));
}

// Beyond version 11 the mask is left to libzint; data too long for any version fails with
// libzint's reason.
void TestQrGrid::largeAndImpossibleData()
{
    QrGrid grid;
    QString error;
    QCOMPARE(grid.encode(QByteArray(400, 'x'), &error), QrGrid::Result::TooLarge);
    QCOMPARE(grid.encode(QByteArray(8000, 'x'), &error), QrGrid::Result::Failed);
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestQrGrid)
#include "tst_qrgrid.moc"
