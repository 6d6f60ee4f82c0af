/*
 * The tests follow a typed label back to the place it was printed. ReadLabel turns the text into
 * the numbers one head could mean by it, FindLabel looks those numbers up in the whole job, and
 * PlaceWords names the sheet and the ticket or head found. The first two tests take reading and
 * wording alone, from tables; the others build a template and compare the complete list of places,
 * in order. The helpers describe() and placesOf() turn results into short strings, so that a table
 * row or an expected list can be read as text.
 */
#include "model/findlabel.h"
#include "model/labelreading.h"
#include "model/ticketlayout.h"
#include "testtemplate.h"

#include <QTest>

// QTest keeps table cells as QVariant, so an enum used as a column type has to be known to the
// meta-type system.
Q_DECLARE_METATYPE(CheckDigit)
Q_DECLARE_METATYPE(Numerals)

class TestFindLabel : public QObject
{
    Q_OBJECT
private slots:
    void readLabel_data();
    void readLabel();
    void placeWords_data();
    void placeWords();
    void findOnATicketLayout();
    void matchingCheckComesFirst();
    void everyHeadThatPrintsTheLabel();
    void findInTheLargestJob();
};

namespace {

// The readings in short: "537+" a matching check, "537" none typed, "53!9" a wrong one (9 due).
QString describe(const QList<LabelReading> &readings)
{
    QStringList parts;
    // The readings keep their order in the string, so a comparison also checks which one comes
    // first.
    for (const LabelReading &r : readings) {
        QString s = QString::number(r.number);
        if (r.check == LabelReading::Check::Matches)
            s += QLatin1Char('+');
        else if (r.check == LabelReading::Check::Wrong)
            s += QStringLiteral("!") + QLatin1Char(r.expected);
        parts << s;
    }
    return parts.join(QLatin1Char(' '));
}

// Raffle tickets with stubs, 4 rows of 2, 1000 tickets cut and stack: the ticket prints
// "No. 0537" and a Luhn check digit, the stub the plain "0537".
Template raffle()
{
    Template doc = newTemplate();
    // A reference into the list of heads: the ticket is filled in completely before the stub is
    // appended, as appending may move the list's elements.
    Head &ticket = doc.heads[0];
    ticket.digits = 4;
    ticket.check = CheckDigit::Luhn;
    ticket.pos = {720, -720};
    Head stub = doc.newHead();
    // Without preface and blank the stub prints the bare digits, so the two heads of one ticket
    // print different labels for the same number.
    stub.preface.clear();
    stub.spaceAfterPreface = false;
    stub.digits = 4;
    stub.pos = {3600, -720};
    doc.heads.append(stub);
    TicketLayout layout;
    // 4 rows of 2 make 8 tickets a sheet, so 1000 tickets take 125 sheets. Cut and stack runs the
    // numbers through the sheets at one position before it goes on to the next: position 1 has 1
    // to 125, position 5 has 501 to 625.
    layout.rows = 4;
    layout.columns = 2;
    layout.across = 6000;
    layout.down = 3600;
    layout.tickets = 1000;
    layout.cutAndStack = true;
    // The plan is worked out first and applied only when it has no error; applying it lays the two
    // heads out over all the tickets of the sheet.
    const TicketPlan plan = PlanTickets(doc, layout);
    Q_ASSERT(plan.error.isEmpty());
    ApplyTickets(doc, layout, plan);
    return doc;
}

QStringList placesOf(const Template &doc, const LabelSearch &search)
{
    QStringList places;
    // The label is the one the found head prints, which may differ from the text typed: a missing
    // preface or check digit shows up here.
    for (const LabelPlace &p : search.places)
        places << PlaceWords(doc, p.place) + QStringLiteral(": ") + p.label;
    return places;
}

} // namespace

void TestFindLabel::readLabel_data()
{
    // The first four columns describe the head, "text" is what is typed, and "readings" is what
    // describe() must give; an empty string there means that the text is no label of this head.
    QTest::addColumn<Numerals>("numerals");
    QTest::addColumn<int>("digits");
    QTest::addColumn<CheckDigit>("check");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readings");
    const auto dec = Numerals::Decimal;
    const auto luhn = CheckDigit::Luhn;
    const auto none = CheckDigit::None;
    // Luhn: 537 takes 1, 53 takes 9.
    QTest::newRow("as printed") << dec << 4 << luhn << ""
                                << "No. 05371"
                                << "537+";
    QTest::newRow("no preface") << dec << 4 << luhn << ""
                                << "05371"
                                << "537+";
    QTest::newRow("preface any case, no blank") << dec << 4 << luhn << ""
                                                << "no.05371"
                                                << "537+";
    // The four digits fill the padding, so the 7 is not tried as a check digit: that would leave
    // 053, a digit short of what the head prints.
    QTest::newRow("no check digit") << dec << 4 << luhn << ""
                                    << "0537"
                                    << "537";
    // Without padding the last digit may be a check digit too.
    QTest::newRow("no padding") << dec << 4 << luhn << ""
                                << "537"
                                << "537 53!9";
    // Only 0537 with the check digit 4 fits. 5374 is no second reading, since the head would print
    // it without the leading zero.
    QTest::newRow("wrong check digit") << dec << 4 << luhn << ""
                                       << "05374"
                                       << "537!1";
    QTest::newRow("other padding is another label") << dec << 4 << none << ""
                                                    << "000537"
                                                    << "";
    // The padding is a least width, so a longer number without leading zeros is a label as well.
    QTest::newRow("beyond the padding") << dec << 4 << none << ""
                                        << "123456"
                                        << "123456";
    // The suffix is compared without regard to case, as the preface is.
    QTest::newRow("suffix typed") << dec << 5 << none << "-B"
                                  << "No. 00042 -b"
                                  << "42";
    QTest::newRow("suffix left out") << dec << 5 << none << "-B"
                                     << "00042"
                                     << "42";
    QTest::newRow("another preface") << dec << 5 << none << ""
                                     << "Ticket 00042"
                                     << "";
    // Mod 11 can give the letter X as its check character; it is accepted in lower case too. The 0
    // for digits switches the padding off in readLabel().
    QTest::newRow("mod 11 X") << dec << 0 << CheckDigit::Mod11 << ""
                              << "80442957x"
                              << "80442957+";
    // A number below zero is printed without a check digit, so the 5 is read as part of the number
    // and none is found missing or wrong.
    QTest::newRow("below zero") << dec << 5 << luhn << ""
                                << "-5"
                                << "-5";
    // The limit is on the value, not on the count of characters: the leading zeros must not make
    // the number overflow.
    QTest::newRow("padded past 18 digits") << dec << 22 << none << ""
                                           << "No. 0000000000000000000042"
                                           << "42";
    // Nineteen nines are more than the largest qint64, 9223372036854775807: the text gives no
    // reading rather than a wrapped number.
    QTest::newRow("beyond 64 bits") << dec << 5 << none << ""
                                    << "9999999999999999999"
                                    << "";
    // Letters count A as 1 and Z as 26, so AA is 26 + 1 = 27.
    QTest::newRow("letters") << Numerals::Letters << 5 << none << ""
                             << "No. aa"
                             << "27";
    // No letter stands for zero, so it is written as the digit 0.
    QTest::newRow("letter zero") << Numerals::Letters << 5 << none << ""
                                 << "0"
                                 << "0";
    // 27 leaves 0 when divided by 9, so the check digit is 0; coming after letters, it cannot be
    // taken for part of the number.
    QTest::newRow("letters with check") << Numerals::Letters << 5 << CheckDigit::Mod9 << ""
                                        << "AA0"
                                        << "27+";
    QTest::newRow("letters, wrong check") << Numerals::Letters << 5 << CheckDigit::Mod9 << ""
                                          << "AA5"
                                          << "27!0";
    QTest::newRow("digits are no letters") << Numerals::Letters << 5 << none << ""
                                           << "27"
                                           << "";
    QTest::newRow("series") << Numerals::Series << 4 << none << ""
                            << "A0001"
                            << "1";
    // Each letter stands for 10000 numbers, A for 0 to 9999, so B0000 is 10000.
    QTest::newRow("series second letter") << Numerals::Series << 4 << none << ""
                                          << "B0000"
                                          << "10000";
    // A series number has just four digits after its letters here, so the fifth is the check
    // digit: 1 mod 7 is 1.
    QTest::newRow("series with check") << Numerals::Series << 4 << CheckDigit::Mod7 << ""
                                       << "A00011"
                                       << "1+";
    // The digits of a series are not optional padding: A1 is refused, where a decimal number may
    // be typed without its zeros.
    QTest::newRow("series unpadded") << Numerals::Series << 4 << none << ""
                                     << "A1"
                                     << "";
    QTest::newRow("series without letter") << Numerals::Series << 4 << none << ""
                                           << "0001"
                                           << "";
    QTest::newRow("empty") << dec << 5 << none << ""
                           << ""
                           << "";
    QTest::newRow("preface alone") << dec << 5 << none << ""
                                   << "No."
                                   << "";
}

void TestFindLabel::readLabel()
{
    QFETCH(Numerals, numerals);
    QFETCH(int, digits);
    QFETCH(CheckDigit, check);
    QFETCH(QString, suffix);
    QFETCH(QString, text);
    QFETCH(QString, readings);
    // The preface is left as a new head has it, which is why the rows type "No." and why "Ticket"
    // is refused.
    Head head;
    head.numerals = numerals;
    head.digits = digits;
    head.zeroPad = digits > 0;
    head.check = check;
    head.suffix = suffix;
    head.spaceBeforeSuffix = !suffix.isEmpty();
    QCOMPARE(describe(ReadLabel(head, text)), readings);
    // Every label the head prints reads back to its number first.
    for (const qint64 value : {qint64(0), qint64(1), qint64(537), qint64(10000), qint64(80442957)})
        QCOMPARE(ReadLabel(head, head.label(value)).value(0).number, value);
}

void TestFindLabel::placeWords_data()
{
    // "heads" is how many heads the template has and "head" the index, from 0, of the one to be
    // named.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("heads");
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("words");
    // 16 heads on 8 tickets make two a ticket, so head 8 belongs to ticket 8 / 2 + 1 = 5, the
    // first one in row 3.
    QTest::newRow("2 columns, left")
        << 4 << 2 << 16 << 8 << 1 << "Sheet 37, ticket 5 (row 3, left)";
    // Head 11 is the second head of its ticket: 11 / 2 rounds down to 5, which is ticket 6. The
    // words name the ticket and not which of its heads it is.
    QTest::newRow("2 columns, right, stub")
        << 4 << 2 << 16 << 11 << 1 << "Sheet 37, ticket 6 (row 3, right)";
    // Left and right serve for two columns only; with three, the column gets a number.
    QTest::newRow("3 columns") << 3 << 3 << 9 << 4 << 1 << "Sheet 37, ticket 5 (row 2, column 2)";
    // A row or column is named only where there is more than one to choose from.
    QTest::newRow("one row") << 1 << 4 << 4 << 2 << 1 << "Sheet 37, ticket 3 (column 3)";
    QTest::newRow("one column") << 5 << 1 << 5 << 1 << 1 << "Sheet 37, ticket 2 (row 2)";
    QTest::newRow("copies") << 4 << 2 << 8 << 0 << 2
                            << "Sheets 37-38 (its copies), ticket 1 (row 1, left)";
    QTest::newRow("no layout, master head") << 0 << 0 << 2 << 0 << 1 << "Sheet 37, Master Head";
    QTest::newRow("no layout, head 2") << 0 << 0 << 2 << 1 << 1 << "Sheet 37, Head 2";
    // With a single head there is nothing to tell apart, so the sheet is enough.
    QTest::newRow("one head") << 0 << 0 << 1 << 0 << 1 << "Sheet 37";
    // Heads that no longer match the stored layout are named as heads.
    QTest::newRow("layout of other heads") << 4 << 2 << 3 << 2 << 1 << "Sheet 37, Head 3";
}

void TestFindLabel::placeWords()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, heads);
    QFETCH(int, head);
    QFETCH(int, copies);
    QFETCH(QString, words);
    Template doc;
    for (int i = 0; i < heads; ++i)
        doc.heads.append(doc.newHead());
    // Rows of 0 leave the template without a ticket layout, and the heads are then named by
    // themselves.
    if (rows > 0) {
        TicketLayout layout;
        layout.rows = rows;
        layout.columns = columns;
        doc.tickets = layout;
    }
    // The place runs from sheet 37 to sheet 36 + copies: one copy gives 37 alone, two give 37-38.
    QCOMPARE(PlaceWords(doc, {head, 37, 36 + copies, 1}), words);
}

// A ticket read off a raffle is found on its sheet and ticket, once for the ticket and its stub;
// a check digit that does not match is named with the one it should be.
void TestFindLabel::findOnATicketLayout()
{
    const Template doc = raffle();
    // On 125 sheets cut and stacked, 537 = 4 * 125 + 37: the fifth position on sheet 37, which is
    // the left ticket of row 3.
    const QStringList place{"Sheet 37, ticket 5 (row 3, left): No. 05371"};
    for (const char *text : {"No. 05371", "05371", "537"}) {
        // "537" could also be 53 with a wrong check digit, but the plain number is found, so no
        // expected check digit is reported.
        const LabelSearch search = FindLabel(doc, text);
        QCOMPARE(placesOf(doc, search), place);
        QCOMPARE(search.expectedCheck, char(0));
    }
    // The stub's label as it prints it: the same ticket, named by the head that prints the text.
    QCOMPARE(placesOf(doc, FindLabel(doc, "0537")),
             QStringList{"Sheet 37, ticket 5 (row 3, left): 0537"});
    // A wrong check digit does not stop the search: the place is found by the number, and the
    // digit due is reported beside it.
    const LabelSearch wrong = FindLabel(doc, "No. 05374");
    QCOMPARE(placesOf(doc, wrong), place);
    QCOMPARE(wrong.expectedCheck, '1');
    QVERIFY(FindLabel(doc, "No. 20000")
                .places.isEmpty()); // after the last ticket, even as 2000 with its check digit
    // "readable" separates a label that is not in this job from a text that no head could have
    // printed.
    QVERIFY(FindLabel(doc, "No. 20000").readable);
    QVERIFY(!FindLabel(doc, "Ticket 5").readable);
}

// With no padding, "5371" is 537 with its check digit or 5371 typed without one: the check digit
// that matches decides.
void TestFindLabel::matchingCheckComesFirst()
{
    Template doc = newTemplate();
    doc.heads[0].zeroPad = false;
    doc.heads[0].check = CheckDigit::Luhn;
    // With 10000 sheets, the number 5371 is in the job too; sheet 5371 is missing from the result
    // only because the matching check digit settles the reading.
    doc.totalPages = 10000;
    QCOMPARE(placesOf(doc, FindLabel(doc, "5371")), QStringList{"Sheet 537: No. 5371"});
    // 5372 is no check digit of 537: the number 5372 as typed.
    QCOMPARE(placesOf(doc, FindLabel(doc, "5372")), QStringList{"Sheet 5372: No. 53728"});
}

// Two heads print "No. 1230": the master head as 123 with its check digit, head 2 as 1230 without
// one. Both are named, though the first reading alone matches a check digit.
void TestFindLabel::everyHeadThatPrintsTheLabel()
{
    Template doc = newTemplate();
    // Luhn gives 0 for 123 (6 + 2 + 2 = 10), so the master head prints 1230 on sheet 123. On sheet
    // 1230 it prints 12302, not the text typed, and is not named for it.
    doc.heads[0].zeroPad = false;
    doc.heads[0].check = CheckDigit::Luhn;
    Head plain = doc.newHead();
    plain.zeroPad = false;
    plain.check = CheckDigit::None;
    // A head prints its seed plus the sheet's number here, so a seed of 0 puts 1230 on sheet 1230.
    plain.seed = 0;
    doc.heads.append(plain);
    doc.totalPages = 2000;
    QCOMPARE(placesOf(doc, FindLabel(doc, "No. 1230")),
             QStringList({"Sheet 123, Master Head: No. 1230", "Sheet 1230, Head 2: No. 1230"}));
}

// A series number in a job of 9,999,999 sheets with two heads, found without walking the job.
void TestFindLabel::findInTheLargestJob()
{
    Template doc = newTemplate();
    doc.totalPages = 9999999;
    doc.heads[0].numerals = Numerals::Series;
    doc.heads[0].digits = 4;
    // Copied after the numerals and digits are set, so that both heads print the same kind of
    // label and differ only in their seed.
    doc.heads.append(doc.heads[0]);
    // The second head reaches 5000000 at 2500000 + 2500000, halfway through the job.
    doc.heads[1].seed = 2500000;
    // 5000000 / 10000 = 500 letter groups come before this one, and the 501st is SG: 19 * 26 + 7.
    QCOMPARE(doc.heads[0].label(5000000), QStringLiteral("No. SG0000"));
    // The places come in the order of their sheets, so head 2 stands before the master head.
    QCOMPARE(placesOf(doc, FindLabel(doc, "sg0000")),
             (QStringList{"Sheet 2500000, Head 2: No. SG0000",
                          "Sheet 5000000, Master Head: No. SG0000"}));
}

QTEST_GUILESS_MAIN(TestFindLabel)
#include "tst_findlabel.moc"
