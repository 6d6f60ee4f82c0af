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
    void everyModeAsLibzint();
    void dataAfterDataInAnotherCharacterSet_data();
    void dataAfterDataInAnotherCharacterSet();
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

// Where the grid differs from the symbol libzint makes of `data` by itself, in a symbol of its own;
// empty when it does not.
QString differenceFromLibzint(const QrGrid &grid, const QByteArray &data)
{
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(),
                                                                       ZBarcode_Delete);
    zint_symbol *s = symbol.get();
    if (!s)
        return QStringLiteral("out of memory");
    s->symbology = BARCODE_QRCODE;
    s->input_mode = UNICODE_MODE;
    if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(data.constData()),
                        int(data.size())) >= ZINT_ERROR)
        return QString::fromUtf8(s->errtxt);
    if (grid.size() != s->width)
        return QStringLiteral("%1 modules a side, libzint %2").arg(grid.size()).arg(s->width);
    for (int y = 0; y < s->rows; ++y)
        for (int x = 0; x < s->width; ++x)
            if (grid.dark(y, x) != bool((s->encoded_data[y][x >> 3] >> (x & 7)) & 1))
                return QStringLiteral("module (%1, %2) differs, mask %3")
                    .arg(x)
                    .arg(y)
                    .arg(grid.mask());
    return {};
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

// Data of every mode and character set (numeric, alphanumeric, Latin-1 bytes, kanji, and what
// needs an ECI: the euro sign, Cyrillic, an emoji), mixed, at every length up to version 8 or so,
// one after the other as a job's sheets come.
void TestQrGrid::everyModeAsLibzint()
{
    const QByteArray pieces[] = {"0123",
                                 "AB12",
                                 "abc",
                                 "Zo\xC3\xAB",
                                 "\xE6\xBC\xA2\xE5\xAD\x97",
                                 "\xE2\x82\xAC",
                                 "\xD0\x91",
                                 "\xF0\x9F\x98\x80"};
    std::mt19937 rng(18004);
    for (int length = 1; length < 160; ++length)
        for (int kinds = 1; kinds <= 8; ++kinds) {
            QByteArray data;
            while (data.size() < length)
                data += pieces[rng() % unsigned(kinds)];
            QrGrid grid;
            QString error;
            if (grid.encode(data, &error) != QrGrid::Result::Made)
                QFAIL(qPrintable(data.toHex() + ": " + error));
            if (const QString why = differenceFromLibzint(grid, data); !why.isEmpty())
                QFAIL(qPrintable(data.toHex() + ": " + why));
        }
}

void TestQrGrid::dataAfterDataInAnotherCharacterSet_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("Latin-1 after the euro sign")
        << QByteArray("\xE2\x82\xAC 5") << QByteArray("Zo\xC3\xAB");
    QTest::newRow("a number after Greek and Latin-1")
        << QByteArray("\xCE\xA9\xC3\xA9") << QByteArray("No. 00001");
    QTest::newRow("letters after an emoji") << QByteArray("\xF0\x9F\x98\x80") << QByteArray("AB12");
}

// Each symbol is made of its own data alone, whatever the one before it needed (an ECI).
void TestQrGrid::dataAfterDataInAnotherCharacterSet()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, data);
    QrGrid grid;
    QString error;
    QCOMPARE(grid.encode(before, &error), QrGrid::Result::Made);
    QCOMPARE(grid.encode(data, &error), QrGrid::Result::Made);
    QCOMPARE(differenceFromLibzint(grid, data), QString());
    QCOMPARE(QrGrid::encodingError(before), QString());
    QCOMPARE(QrGrid::encodingError(data), QString());
}

QTEST_MAIN(TestQrGrid)
#include "tst_qrgrid.moc"
