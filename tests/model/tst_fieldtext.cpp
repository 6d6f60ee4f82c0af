/*
 * The tests run texts with fields in braces through FieldText::parse and check both outcomes. A
 * text that parses is asked whether it has fields, is expanded with a lookup function and a copy
 * index, and is asked which data columns it needs. A text that does not parse must give no result
 * and a message holding the position of the fault. Each _data() method fills the table whose rows
 * the test of the same name fetches by column name, so names and types must agree between the two.
 */
#include "model/fieldtext.h"

#include <QTest>

// The one parser of fields: what a text reads as, what it expands to, and why it cannot be read.
class TestFieldText : public QObject
{
    Q_OBJECT
private slots:
    void expand_data();
    void expand();
    void errors_data();
    void errors();
    void columns();
};

void TestFieldText::expand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("copy");
    QTest::addColumn<QString>("expanded");
    QTest::addColumn<bool>("fields");
    QTest::newRow("plain") << "No." << 0 << "No." << false;
    QTest::newRow("empty") << "" << 0 << "" << false;
    QTest::newRow("a column") << "Seat {Seat}" << 0 << "Seat B12" << true;
    QTest::newRow("two fields, no text between") << "{number}{Seat}" << 0 << "00042B12" << true;
    // A doubled brace stands for one literal brace and opens no field, so hasFields() is false
    // although a column's name stands between the braces.
    QTest::newRow("escaped braces") << "{{Seat}} }}{{" << 0 << "{Seat} }{" << false;
    // Read from the left, the first two braces give a literal one, the third opens the field, and
    // after its closing brace the last two give a literal one again.
    QTest::newRow("an escape beside a field") << "{{{Seat}}}" << 0 << "{B12}" << true;
    // hasFields() tells what the text contains, not what the lookup knows, so it is true here too.
    QTest::newRow("unknown field as written") << "{Nobody} here" << 0 << "{Nobody} here" << true;
    QTest::newRow("spaces in a name") << "{First name}" << 0 << "Ada" << true;
    QTest::newRow("choice, first copy")
        << "{copy:Customer copy|File copy}" << 0 << "Customer copy" << true;
    QTest::newRow("choice, second copy")
        << "{copy:Customer copy|File copy}" << 1 << "File copy" << true;
    // The copy index counts from 0: of the two texts A and B, index 2 finds none and the field
    // expands to nothing.
    QTest::newRow("choice past its texts") << "[{copy:A|B}]" << 2 << "[]" << true;
    QTest::newRow("choice with an empty text") << "{copy:|Copy}" << 0 << "" << true;
    QTest::newRow("unicode") << "Ünïcødé {Seat} №" << 0 << "Ünïcødé B12 №" << true;
}

void TestFieldText::expand()
{
    QFETCH(QString, text);
    QFETCH(int, copy);
    QFETCH(QString, expanded);
    QFETCH(bool, fields);
    QString error;
    const std::optional<FieldText> parsed = FieldText::parse(text, &error);
    QVERIFY2(parsed, qPrintable(error));
    QCOMPARE(parsed->hasFields(), fields);
    // Stands in for a data row. No value (nullopt) means an unknown name, which is different from
    // a known field with an empty value.
    const auto value = [](const QString &name) -> std::optional<QString> {
        if (name == QLatin1String("Seat"))
            return QStringLiteral("B12");
        if (name == QLatin1String("First name"))
            return QStringLiteral("Ada");
        if (name == QLatin1String("number"))
            return QStringLiteral("00042");
        return std::nullopt;
    };
    QCOMPARE(parsed->expand(value, copy), expanded);
}

void TestFieldText::errors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("position");
    // Positions count characters from 1: the brace after "No. " is character 5.
    QTest::newRow("a lone opening brace") << "No. {"
                                          << "character 5";
    QTest::newRow("a field not closed") << "{Seat and more"
                                        << "character 1";
    QTest::newRow("a lone closing brace") << "a}b"
                                          << "character 2";
    // The fault is reported where the field opens, at character 3, not at the inner brace,
    // character 6.
    QTest::newRow("a brace inside a field") << "x {Se{at}"
                                            << "character 3";
    // A name of blanks alone counts as no name.
    QTest::newRow("a field without a name") << "ab{ }"
                                            << "character 3";
}

void TestFieldText::errors()
{
    QFETCH(QString, text);
    QFETCH(QString, position);
    QString error;
    QVERIFY(!FieldText::parse(text, &error));
    QVERIFY2(error.contains(position), qPrintable(error));
    QVERIFY(!FieldText::parse(text, nullptr)); // no message asked for
}

// The columns a text needs from the data file: its own fields are none of them, each named once.
void TestFieldText::columns()
{
    const std::optional<FieldText> parsed = FieldText::parse(
        "{Name} {number} {label} {sheet}/{sheets} {copy:A|B} {Seat} {Name}", nullptr);
    QVERIFY(parsed);
    QCOMPARE(parsed->columns(), QStringList({"Name", "Seat"}));
}

QTEST_APPLESS_MAIN(TestFieldText)
#include "tst_fieldtext.moc"
