/*
 * Exercises the font dialog as a user at the keyboard would, typing into its fields and pressing
 * keys, and then compares the font it hands back. Each test starts a dialog from a font record, or
 * from none, changes something or nothing, presses OK and looks at the message shown and at
 * font(). A rule that runs through the tests is that whatever the user did not touch must return
 * exactly as it came in, the stored file record included. Several tests need particular faces,
 * such as the Liberation family, on the machine.
 */
#include "dialogs/dlgcustomfont.h"
#include "messagebox.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// Lets a whole font be a column of a test table.
Q_DECLARE_METATYPE(HeadFont)

namespace {

// A font as a template file gave it, with the file's record (what the dialog does not edit),
// which must come back as it was.
HeadFont record(const QString &face, int points, int weight, bool italic, std::uint8_t script = 0)
{
    HeadFont font;
    font.family = face;
    // A negative height is a size in points, so 14 points are stored as -14.
    font.height = -points;
    font.weight = weight;
    font.italic = italic;
    font.script = script;
    // Padded to 60 bytes: "record of Liberation Sans" takes 25 and filler makes up the other 35.
    // The face's name inside makes each record different, so a swapped or rebuilt one shows up.
    font.stored = QByteArray("record of ").append(face.toLatin1()).leftJustified(60, '\x12');
    return font;
}

QLineEdit *field(const QDialog &d, const char *name)
{
    return d.findChild<QLineEdit *>(name);
}

// Types into a field as the keyboard does: the old text selected and replaced.
void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    // Real key events make the field send textEdited, which setText would not do.
    QTest::keyClicks(edit, text);
}

} // namespace

class TestCustomFont : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void untouchedRecordComesBack_data();
    void untouchedRecordComesBack();
    void controls();
    void faces();
    void familyKeepsTheStyle_data();
    void familyKeepsTheStyle();
    void typedChoicesMakeTheRecord();
    void keysInTheFields();
    void enterPressesOk();
    void typedNamesMustNameAnEntry_data();
    void typedNamesMustNameAnEntry();
};

void TestCustomFont::untouchedRecordComesBack_data()
{
    QTest::addColumn<HeadFont>("font");
    // The default font names a face that this machine replaces by another. The name in the record
    // must survive, not the replacement's.
    QTest::newRow("default head font (an alias here)") << HeadFont();
    // These rows hold values the dialog's lists cannot always show, such as weight 600 or a
    // missing face. Pressing OK must not round them to the nearest entry.
    QTest::newRow("installed face, italic") << record("Liberation Sans", 14, 400, true);
    QTest::newRow("weight without a style of its own")
        << record("Liberation Serif", 30, 600, false);
    QTest::newRow("Cyrillic script") << record("Liberation Mono", 9, 700, true, 204);
    QTest::newRow("face this machine lacks") << record("No Such Face 2026", 21, 700, false);
    HeadFont cell = record("Liberation Sans", 12, 400, false);
    cell.height = 16; // a cell height, as some files hold
    QTest::newRow("positive height") << cell;
}

// OK without a change gives back the font it started from, its file record included.
void TestCustomFont::untouchedRecordComesBack()
{
    QFETCH(HeadFont, font);
    CDlgCustomFont dialog(&font, QColor(0xFF, 0, 0));
    // pressOkOn gives back the text of the message that OK brought up, so an empty string means
    // there was no complaint.
    QCOMPARE(pressOkOn(dialog), QString());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const HeadFont back = dialog.font();
    QCOMPARE(back.family, font.family);
    QCOMPARE(back.height, font.height);
    QCOMPARE(back.weight, font.weight);
    QCOMPARE(back.italic, font.italic);
    QCOMPARE(back.script, font.script);
    QCOMPARE(back.stored, font.stored);
    // The comparisons above name the field that differs; this one covers whatever else belongs to
    // equality.
    QVERIFY(back == font);
    QCOMPARE(dialog.color(), QColor(0xFF, 0, 0));
}

// The dialog's controls, each reached by its own Alt+letter.
void TestCustomFont::controls()
{
    CDlgCustomFont dialog(nullptr, Qt::black);
    dialog.show();
    // Qt lets Alt shortcuts work only in the active window, so the key presses below have to wait
    // for it.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QStringList labels;
    // A label's Alt letter moves the focus to its buddy, so labels without one are left out.
    for (QLabel *l : dialog.findChildren<QLabel *>())
        if (l->buddy())
            labels << l->text();
    // Sorted, so that the check does not depend on the order in which the dialog creates its
    // labels.
    labels.sort();
    QCOMPARE(labels, QStringList({"&Font:", "&Size:", "Font st&yle:", "Sc&ript:"}));
    QCOMPARE(dialog.findChild<QCheckBox *>("strikeout")->text(), QStringLiteral("Stri&keout"));
    QCOMPARE(dialog.findChild<QCheckBox *>("underline")->text(), QStringLiteral("&Underline"));
    QVERIFY(dialog.findChild<QWidget *>("colorSwatch")->isVisible());
    const struct
    {
        Qt::Key key;
        const char *target;
    } keys[] = {
        {Qt::Key_S, "size"}, {Qt::Key_Y, "style"}, {Qt::Key_R, "script"}, {Qt::Key_F, "family"}};
    for (const auto &k : keys) {
        // The key goes to whichever widget has the focus, so each shortcut is tried from the field
        // the one before it led to.
        QTest::keyClick(QApplication::focusWidget(), k.key, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(k.target));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
    QTRY_VERIFY(dialog.findChild<QCheckBox *>("strikeout")->isChecked());
    // The check box must also reach the sample text, not just change its own state.
    QVERIFY(dialog.findChild<QLabel *>("sample")->font().strikeOut());
}

// Faces by name alone (the record holds no foundry); a face this machine lacks is shown as its
// stand-in with a note while that stand-in is chosen.
void TestCustomFont::faces()
{
    CDlgCustomFont dialog(nullptr, Qt::black);
    dialog.show();
    auto *list = dialog.findChild<QListWidget *>("familyList");
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    // Where several foundries offer one face, Qt adds the foundry in square brackets; the list
    // must not show that.
    QVERIFY(!names.join('\n').contains('['));
    // removeDuplicates returns how many entries it took out, so 0 means every name was unique.
    QCOMPARE(names.removeDuplicates(), 0);
    auto *note = dialog.findChild<QLabel *>("fontNote");
    // With no font given, the dialog starts from Times New Roman and shows Liberation Serif in its
    // place, which is why the note is there from the beginning.
    QCOMPARE(field(dialog, "family")->text(), QStringLiteral("Liberation Serif"));
    QVERIFY(note->isVisible());
    QVERIFY(note->text().startsWith("Times New Roman is not on this computer"));
    type(field(dialog, "family"), "Liberation Sans");
    QVERIFY(!note->isVisible());
    type(field(dialog, "family"), "Liberation Serif");
    QVERIFY(note->isVisible());
}

void TestCustomFont::familyKeepsTheStyle_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("kept");
    QTest::newRow("Bold to a face that has it") << "Liberation Serif"
                                                << "Bold"
                                                << "Liberation Sans"
                                                << "Bold";
    QTest::newRow("Bold Italic") << "Liberation Sans"
                                 << "Bold Italic"
                                 << "Liberation Mono"
                                 << "Bold Italic";
    // Slanted styles have different names from face to face, so Italic has to find Oblique, and
    // the next row goes the other way.
    QTest::newRow("Italic to a face with Oblique") << "Liberation Sans"
                                                   << "Italic"
                                                   << "DejaVu Sans"
                                                   << "Oblique";
    QTest::newRow("Bold back from it") << "DejaVu Sans"
                                       << "Bold Oblique"
                                       << "Liberation Serif"
                                       << "Bold Italic";
}

// Typing another face keeps the style where the new face has it, else takes the nearest.
void TestCustomFont::familyKeepsTheStyle()
{
    QFETCH(QString, from);
    QFETCH(QString, style);
    QFETCH(QString, to);
    QFETCH(QString, kept);
    // Both faces are needed; without them the row is skipped, as the result would say nothing
    // about the dialog.
    for (const QString &f : {from, to})
        if (!QFontDatabase::families().contains(f))
            QSKIP("face not installed");
    const HeadFont start = record(from, 12, 400, false);
    CDlgCustomFont dialog(&start, Qt::black);
    // The style is typed first, while the old face is still chosen, because its name has to be one
    // of that face's styles.
    type(field(dialog, "style"), style);
    type(field(dialog, "family"), to);
    QCOMPARE(field(dialog, "style")->text(), kept);
    QCOMPARE(pressOkOn(dialog), QString());
    const HeadFont font = dialog.font();
    QCOMPARE(font.family, to);
    // The expected weight is asked of the font database for the new face and style, so it need not
    // be written into the table.
    QCOMPARE(font.weight, QFontDatabase::weight(to, kept));
    QCOMPARE(font.italic, kept.contains("Italic") || kept.contains("Oblique"));
}

// Everything typed by the keyboard ends in the record; what was not touched stays.
void TestCustomFont::typedChoicesMakeTheRecord()
{
    // Starts in bold at 21 points, so that the new size and the new style both have something to
    // change.
    const HeadFont start = record("Liberation Serif", 21, 700, false);
    CDlgCustomFont dialog(&start, Qt::black);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    type(field(dialog, "size"), "36");
    type(field(dialog, "style"), "italic"); // any case
    // Alt+U is pressed while the focus is in the style field: the shortcut has to tick the box and
    // leave the typed text alone.
    QTest::keyClick(field(dialog, "style"), Qt::Key_U, Qt::AltModifier);
    QTRY_VERIFY(dialog.findChild<QCheckBox *>("underline")->isChecked());
    QCOMPARE(pressOkOn(dialog), QString());
    const HeadFont font = dialog.font();
    QCOMPARE(font.family, QStringLiteral("Liberation Serif"));
    QCOMPARE(font.height, -36);
    // The style Italic sets weight and slant together, so the 700 of the bold start drops to 400.
    QCOMPARE(font.weight, 400);
    QCOMPARE(font.italic, true);
    QCOMPARE(font.underline, true);
    QCOMPARE(font.strikeOut, false);
    QCOMPARE(font.script, start.script);
    QCOMPARE(font.stored, start.stored); // the file record's other fields stay
}

// A partial name selects the first entry it begins with; the arrow keys move through the list.
void TestCustomFont::keysInTheFields()
{
    const HeadFont start = record("Liberation Serif", 12, 400, false);
    CDlgCustomFont dialog(&start, Qt::black);
    auto *family = field(dialog, "family");
    // Matching ignores case. Liberation Sans and Liberation Serif both begin this way, and Sans
    // comes first in the list. The field keeps what was typed and is not completed.
    type(family, "liberation s");
    auto *families = dialog.findChild<QListWidget *>("familyList");
    QCOMPARE(families->currentItem()->text(), QStringLiteral("Liberation Sans"));
    QCOMPARE(family->text(), QStringLiteral("liberation s"));
    // Moving starts from the entry the partial name selected, and now the full name is written
    // into the field. This relies on no installed face sorting between Sans and Serif.
    QTest::keyClick(family, Qt::Key_Down);
    QCOMPARE(family->text(), QStringLiteral("Liberation Serif"));
    auto *size = field(dialog, "size");
    // The sizes are read from the dialog, so the expected neighbours of 12 follow from the list
    // itself and not from fixed numbers.
    const QStringList sizes = [&] {
        QStringList all;
        auto *list = dialog.findChild<QListWidget *>("sizeList");
        for (int i = 0; i < list->count(); ++i)
            all << list->item(i)->text();
        return all;
    }();
    QVERIFY(sizes.contains("12"));
    QTest::keyClick(size, Qt::Key_Down);
    QCOMPARE(size->text(), sizes.value(sizes.indexOf("12") + 1));
    // Two steps up: the first returns to 12, the second goes to the size before it.
    QTest::keyClick(size, Qt::Key_Up);
    QTest::keyClick(size, Qt::Key_Up);
    QCOMPARE(size->text(), sizes.value(sizes.indexOf("12") - 1));
}

// Enter presses OK from any field.
void TestCustomFont::enterPressesOk()
{
    // OK closes the dialog, so each field gets a new one.
    for (const char *name : {"family", "style", "size"}) {
        CDlgCustomFont dialog(nullptr, Qt::black);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *edit = field(dialog, name);
        edit->setFocus();
        // The key press is sent only once the field really has the focus, as it would for a user.
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }
}

void TestCustomFont::typedNamesMustNameAnEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown face")
        << "family"
        << "No Such Face"
        << "There is no font with that name.\nChoose a font from the list.";
    // A partial name is enough to move the list, but not for OK, which wants the whole name.
    QTest::newRow("partial face")
        << "family"
        << "Liberation"
        << "There is no font with that name.\nChoose a font from the list.";
    QTest::newRow("unknown style")
        << "style"
        << "Heavy"
        << "This font has no style of that name.\nChoose a style from the list.";
    // The size rows try both ends of the range: 0 and 1639 lie just outside, 10.5 is not whole,
    // and the last row's 1638 is the largest allowed.
    QTest::newRow("size 0") << "size"
                            << "0"
                            << "The size must be a whole number of points from 1 to 1638.";
    QTest::newRow("size 1639") << "size"
                               << "1639"
                               << "The size must be a whole number of points from 1 to 1638.";
    QTest::newRow("size 10.5") << "size"
                               << "10.5"
                               << "The size must be a whole number of points from 1 to 1638.";
    // The size list only offers suggestions, unlike those for faces and styles: a size missing
    // from it is accepted if it is in range. An empty message means that OK goes through.
    QTest::newRow("size 1638, not in the list") << "size"
                                                << "1638"
                                                << "";
}

// OK stays open on a field whose text names nothing, with a message.
void TestCustomFont::typedNamesMustNameAnEntry()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, message);
    CDlgCustomFont dialog(nullptr, Qt::black);
    type(field(dialog, qPrintable(name)), text);
    QCOMPARE(pressOkOn(dialog), message);
    // A dialog that was never accepted reports a result other than Accepted, so this holds for the
    // refused rows too: a message and an accepted dialog must not come together.
    QCOMPARE(dialog.result() == QDialog::Accepted, message.isEmpty());
    if (message.isEmpty())
        QCOMPARE(dialog.font().height, -text.toInt());
}

QTEST_MAIN(TestCustomFont)
#include "tst_customfont.moc"
