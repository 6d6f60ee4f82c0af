#include "data/datasource.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

using Rows = QList<QStringList>;

class TestDataSource : public QObject
{
    Q_OBJECT

private slots:
    void csv_data();
    void csv();
    void columnNames_data();
    void columnNames();
    void csvErrors_data();
    void csvErrors();
    void longFile();
    void changedFile();

private:
    QString write(const QString &name, const QByteArray &bytes);
    static Rows allRows(const DataSource &source);

    QTemporaryDir m_dir;
};

QString TestDataSource::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

Rows TestDataSource::allRows(const DataSource &source)
{
    Rows rows;
    for (qint64 i = 0; i < source.rowCount(); ++i) {
        QString error;
        const auto row = source.row(i, &error);
        if (!row) {
            qWarning() << "row" << i << error;
            return {};
        }
        rows.append(*row);
    }
    return rows;
}

void TestDataSource::csv_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<Rows>("rows");

    QTest::newRow("BOM, semicolons, quoted line breaks, CRLF")
        << "bom.csv"
        << QByteArray("\xEF\xBB\xBFName;Seat;Note\r\n"
                      "Anna;A1;\"two\r\nlines\"\r\n"
                      "Bob;\"B;2\";\"say \"\"hi\"\"\"\r\n")
        << "CSV" << QStringList{"Name", "Seat", "Note"}
        << Rows{{"Anna", "A1", "two\nlines"}, {"Bob", "B;2", "say \"hi\""}};
    QTest::newRow("Windows-1252") << "latin.csv"
                                  << QByteArray("Name,City\nJos\xE9,K\xF6ln \x80\x85\n") << "CSV"
                                  << QStringList{"Name", "City"}
                                  << Rows{{u"José"_qs, u"Köln €…"_qs}};
    QTest::newRow("UTF-8") << "utf8.csv" << QByteArray("Name,City\nJos\xC3\xA9,K\xC3\xB6ln\n")
                           << "CSV" << QStringList{"Name", "City"}
                           << Rows{{u"José"_qs, u"Köln"_qs}};
    QTest::newRow("TSV with commas in values")
        << "list.tsv" << QByteArray("Prize\tValue\nCar\t1,500\nBike\t\"2\t5\"\n") << "TSV"
        << QStringList{"Prize", "Value"} << Rows{{"Car", "1,500"}, {"Bike", "2\t5"}};
    QTest::newRow("semicolons over decimal commas")
        << "de.csv" << QByteArray("Name;Preis\nA;1,50\nB;2,00\n") << "CSV"
        << QStringList{"Name", "Preis"} << Rows{{"A", "1,50"}, {"B", "2,00"}};
    QTest::newRow("CR line ends, no final line break")
        << "mac.csv" << QByteArray("a,b\r1,2\r3,4") << "CSV" << QStringList{"a", "b"}
        << Rows{{"1", "2"}, {"3", "4"}};
    QTest::newRow("blank line kept inside, dropped at the end")
        << "blank.csv" << QByteArray("Name\nA\n\nB\n\n\r\n\n") << "CSV" << QStringList{"Name"}
        << Rows{{"A"}, {""}, {"B"}};
    QTest::newRow("short and long rows")
        << "ragged.csv" << QByteArray("a,b\n1\n1,2,3\n") << "CSV"
        << QStringList{"a", "b", "Column 3"} << Rows{{"1", "", ""}, {"1", "2", "3"}};
    QTest::newRow("quotes inside and after unquoted text")
        << "quotes.csv" << QByteArray("a,b\nsay \"hi\",\"x\"y\n\"\",\"\"\"\"\n") << "CSV"
        << QStringList{"a", "b"} << Rows{{"say \"hi\"", "xy"}, {"", "\""}};
    QTest::newRow("column names only")
        << "header.csv" << QByteArray("a;b") << "CSV" << QStringList{"a", "b"} << Rows{};
    QTest::newRow("one column") << "single.csv" << QByteArray("Number\n1\n2\n") << "CSV"
                                << QStringList{"Number"} << Rows{{"1"}, {"2"}};
}

void TestDataSource::csv()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QString error;
    const auto source = DataSource::open(write(name, bytes), QString(), &error);
    QVERIFY2(source, qPrintable(error));
    QTEST(source->format(), "format");
    QTEST(source->columns(), "columns");
    QFETCH(Rows, rows);
    QCOMPARE(source->rowCount(), rows.size());
    QCOMPARE(allRows(*source), rows);
}

void TestDataSource::columnNames_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("notes");

    QTest::newRow("blank, repeated and padded")
        << QByteArray("Name,,Name, Seat ,")
        << QStringList{"Name", "Column 2", "Name 3", "Seat", "Column 5"} << 3;
    // The made-up name must not take the name a later column has.
    QTest::newRow("made-up name given later")
        << QByteArray("A,A,A 2") << QStringList{"A", "A 2 (2)", "A 2"} << 1;
    QTest::newRow("unique") << QByteArray("x,y") << QStringList{"x", "y"} << 0;
}

void TestDataSource::columnNames()
{
    QFETCH(QByteArray, header);
    QString error;
    const auto source = DataSource::open(write("names.csv", header + "\n1\n"), QString(), &error);
    QVERIFY2(source, qPrintable(error));
    QTEST(source->columns(), "columns");
    QTEST(int(source->notes().size()), "notes");
}

void TestDataSource::csvErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("unclosed quote")
        << QByteArray("a,b\n1,2\n\"open,3\n4,5\n") << "Line 3: a quote is not closed.";
    QTest::newRow("empty") << QByteArray() << "The file is empty.";
    QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF") << "The file is empty.";
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE"
                                          "a\0,\0b\0",
                                          8)
                            << "UTF-16";
    QTest::newRow("old Excel") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") << ".xls";
    // Memory stays bounded: an endless field is refused at the limit, not read whole.
    QTest::newRow("endless quoted field") << QByteArray("a\n\"") + QByteArray(17 * 1024 * 1024, 'x')
                                          << "Line 2: a quote is not closed.";
    QTest::newRow("endless row") << QByteArray("a\n1\n") + QByteArray(17 * 1024 * 1024, 'x')
                                 << "Line 3: the row is longer than 16 MB.";
    QTest::newRow("too many values") << QByteArray("a\n") + QByteArray(20000, ',')
                                     << "Line 2: the row has more than 16384 values.";
}

void TestDataSource::csvErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QString message;
    QVERIFY(!DataSource::open(write("bad.csv", bytes), QString(), &message));
    QVERIFY2(message.contains(error), qPrintable(message));
}

// More rows than the index keeps in memory, and more blank lines after them than it keeps too;
// rows read from several threads at once.
void TestDataSource::longFile()
{
    constexpr int kRows = 100000;
    QByteArray bytes = "n,text\n";
    for (int i = 0; i < kRows; ++i)
        bytes += QByteArray::number(i) + (i % 3 ? ",plain\n" : ",\"two\nlines\"\n");
    bytes += QByteArray(70000, '\n');
    QString error;
    const auto source = DataSource::open(write("long.csv", bytes), QString(), &error);
    QVERIFY2(source, qPrintable(error));
    QCOMPARE(source->rowCount(), kRows);

    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = t; i < kRows; i += 4) {
                const auto row = source->row(i, nullptr);
                if (!row || *row != QStringList{QString::number(i), i % 3 ? "plain" : "two\nlines"})
                    ++wrong;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
    QVERIFY(!source->row(kRows, &error));
    QVERIFY2(error.startsWith("Row 100001:"), qPrintable(error));
}

void TestDataSource::changedFile()
{
    const QString path = write("changed.csv", "a,b\n1,2\n3,4\n");
    QString error;
    const auto source = DataSource::open(path, QString(), &error);
    QVERIFY2(source, qPrintable(error));
    QFile::resize(path, 9);
    QVERIFY(!source->row(1, &error));
    QCOMPARE(error, "Row 2: the file has changed since it was opened.");
    QCOMPARE(*source->row(0, &error), (QStringList{"1", "2"}));
}

QTEST_GUILESS_MAIN(TestDataSource)
#include "tst_datasource.moc"
