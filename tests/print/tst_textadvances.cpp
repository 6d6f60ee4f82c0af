#include "print/pdfheads.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTest>
#include <algorithm>

// A symbol's text line is measured from cached advances: the number must be Qt's own, kerned
// pairs and all, or the line would stand off its bars by a fraction in the file.
class TestTextAdvances : public QObject
{
    Q_OBJECT
private slots:
    void asQtMeasures_data();
    void asQtMeasures();
};

void TestTextAdvances::asQtMeasures_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    const struct
    {
        const char *family;
        int pixels;
        bool bold;
    } rows[] = {
        {"Liberation Sans", 240, false}, {"Liberation Sans", 13, false},
        {"Liberation Sans", 997, true},  {"Liberation Serif", 240, false},
        {"Liberation Serif", 31, true},  {"Liberation Mono", 240, false},
        {"DejaVu Sans", 240, false},     {"DejaVu Sans", 17, true},
        {"DejaVu Serif", 4000, false},
    };
    for (const auto &r : rows)
        QTest::addRow("%s %d px%s", r.family, r.pixels, r.bold ? " bold" : "")
            << QString::fromLatin1(r.family) << r.pixels << r.bold;
}

void TestTextAdvances::asQtMeasures()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    if (!QFontDatabase::families().contains(family))
        QSKIP("the font is not installed");
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    const QFontMetricsF qt(font);
    const TextAdvances cached(font);
    const QString lines[] = {
        QStringLiteral("0123456789"),
        QStringLiteral("9780201379624"),
        QStringLiteral("AV"),
        QStringLiteral("To"),
        QStringLiteral("WAVE LTA Yo. P, T."),
        QStringLiteral("Ticket No. 000123"),
        QStringLiteral("https://tickets.example.org/v/0001234"),
        QStringLiteral("office fluff"),
        QStringLiteral("*ABC-123*"),
        QStringLiteral("  two  spaces "),
        QStringLiteral(" "),
        QString(),
        QStringLiteral("Größe 12 €"), // beyond ASCII: Qt's measure
        QStringLiteral("AVAVAV 1111"),
    };
    // The lines hold pairs the proportional faces kern, or the check of pairs would go untested.
    if (!family.endsWith(QLatin1String("Mono"))) {
        const auto unkerned = [&](const QString &line) {
            double sum = 0;
            for (QChar c : line)
                sum += qt.horizontalAdvance(QString(c));
            return sum;
        };
        QVERIFY(std::any_of(std::begin(lines), std::end(lines), [&](const QString &line) {
            return qt.horizontalAdvance(line) != unkerned(line);
        }));
    }
    // Twice over: the second time every advance and pair comes from the cache.
    for (int round = 0; round < 2; ++round)
        for (const QString &line : lines)
            QVERIFY2(cached(line) == qt.horizontalAdvance(line),
                     qPrintable(QStringLiteral("\"%1\": %2 against Qt's %3")
                                    .arg(line)
                                    .arg(cached(line), 0, 'g', 17)
                                    .arg(qt.horizontalAdvance(line), 0, 'g', 17)));
}

QTEST_MAIN(TestTextAdvances)
#include "tst_textadvances.moc"
