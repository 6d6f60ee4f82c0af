/*
 * Drives the custom font dialog with simulated keys and clicks, then checks what it shows and what
 * it hands back. Cases build a start font or ink, construct the dialog from it, edit through the
 * helpers below, and press OK with pressOkOn, whose result is compared with the expected message,
 * empty when OK should succeed. Only then are font(), color(), ink() and inkChange() read. Cases
 * that depend on focus or Alt shortcuts first show the dialog and wait for its window to become
 * active. Expected face names assume the Liberation fonts are installed.
 */
#include "color/colorprofiles.h"
#include "dialogs/dialogmnemonics.h"
#include "dialogs/dlgcustomfont.h"
#include "messagebox.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

// Lets QtTest keep these two types in a QVariant, which addColumn and QFETCH need for the data
// tables.
Q_DECLARE_METATYPE(HeadFont)
Q_DECLARE_METATYPE(Ink)

namespace {

// A font as a template file gave it, with the file's record (what the dialog does not edit),
// which must come back as it was.
HeadFont record(const QString &face, int points, int weight, bool italic, std::uint8_t script = 0)
{
    HeadFont font;
    font.family = face;
    // Point sizes are kept as negative heights, so 14 points becomes -14. A positive height means
    // something else and has its own row below.
    font.height = -points;
    font.weight = weight;
    font.italic = italic;
    font.script = script;
    // The filler is recognisable and differs by face, so a record that was dropped, rebuilt or
    // swapped fails the comparison. "record of Liberation Sans" is 25 bytes and gets 35 bytes of
    // padding to reach 60.
    font.stored = QByteArray("record of ").append(face.toLatin1()).leftJustified(60, '\x12');
    return font;
}

QLineEdit *field(const QDialog &d, const char *name)
{
    // Only line edits are searched, at any depth, and the result is null when none has the name.
    return d.findChild<QLineEdit *>(name);
}

// Types into a field as the keyboard does: the old text selected and replaced.
void type(QLineEdit *edit, const QString &text)
{
    // The selection makes the first key replace the old text. With an empty string no key is sent
    // and the old text stays, which is why act() clears a field with Backspace instead.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

QString describe(const Ink &ink)
{
    // Overprint is an optional bool with three states. "default" means no choice is stored, which
    // compares differently from a stored "off" even where both look the same on screen.
    return QStringLiteral("kind %1 cmyk %2/%3/%4/%5 spot \"%6\" overprint %7")
        .arg(int(ink.kind))
        .arg(ink.cmyk[0])
        .arg(ink.cmyk[1])
        .arg(ink.cmyk[2])
        .arg(ink.cmyk[3])
        .arg(ink.spot)
        .arg(ink.overprint ? (*ink.overprint ? "on" : "off") : "default");
}

// Does what a user does in the dialog's ink controls, one step each: "kind:<item text>" (the
// arrow keys on the list), "type:<field>:<text>", "click:<button>" (the mouse), "color:<name>".
void act(CDlgCustomFont &dialog, const QStringList &steps)
{
    // A failed QVERIFY2 in here returns from act() only: the test is marked as failed, but its
    // caller goes on with the lines after the call.
    for (const QString &step : steps) {
        // Splitting at each colon means a typed text cannot hold one itself. Spaces survive, and a
        // trailing colon, as in "type:spotName:", gives an empty third part, which clears the
        // field.
        const QStringList part = step.split(':');
        if (part[0] == QLatin1String("kind")) {
            auto *kind = dialog.findChild<QComboBox *>("inkKind");
            const int to = kind->findText(part[1]);
            QVERIFY2(to >= 0, qPrintable(step));
            kind->setFocus();
            // One arrow key per step, as a user would press it. The loop counts on each press
            // bringing the index nearer to the target. An index of -1, nothing chosen, is below
            // any target and so starts with Down.
            while (kind->currentIndex() != to)
                QTest::keyClick(kind, kind->currentIndex() < to ? Qt::Key_Down : Qt::Key_Up);
        } else if (part[0] == QLatin1String("color")) {
            // Sets the colour directly, so no chooser window opens to block the test.
            dialog.setColor(QColor(part[1])); // as the colour chooser gives it
        } else if (part[0] == QLatin1String("type")) {
            QLineEdit *edit = field(dialog, qPrintable(part[1]));
            QVERIFY2(edit && edit->isEnabled(), qPrintable(step));
            edit->setFocus();
            edit->selectAll();
            if (part[2].isEmpty())
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(edit, part[2]);
        } else {
            // Looking for the common base class lets "click" serve push buttons and check boxes
            // alike.
            auto *button = dialog.findChild<QAbstractButton *>(part[1]);
            QVERIFY2(button && button->isEnabled(), qPrintable(step));
            // On a check box's indicator: its text need not fill its width.
            const QPoint at = qobject_cast<QCheckBox *>(button)
                                  ? QPoint(button->height() / 2, button->height() / 2)
                                  : button->rect().center();
            // The mouse is used rather than click() so that the press passes through the widget's
            // own hit test, which is why the position matters.
            QTest::mouseClick(button, Qt::LeftButton, {}, at);
        }
    }
}

Qt::CheckState boxState(const CDlgCustomFont &dialog)
{
    // The full check state is returned because isChecked() could not tell the partial state, used
    // for heads that disagree, from a checked box.
    return dialog.findChild<QCheckBox *>("overprint")->checkState();
}

} // namespace

// QtTest runs the private slots in the order declared, with initTestCase once before them. A slot
// ending in _data fills the table for the test of the same name, which then runs once per row,
// building a new dialog each time so that no row depends on another.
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
    void inks_data();
    void inks();
    void inkRefused_data();
    void inkRefused();
    void inksOfSeveralHeads();
    void mnemonicsAreUnique_data();
    void mnemonicsAreUnique();
};

// Several rows hold values that the dialog's lists may have no exact entry for: an alias, a weight
// of 600 between regular 400 and bold 700, a missing face. They catch a dialog that writes back
// what it displays instead of what it was given.
void TestCustomFont::untouchedRecordComesBack_data()
{
    QTest::addColumn<HeadFont>("font");
    QTest::newRow("default head font (an alias here)") << HeadFont();
    QTest::newRow("installed face, italic") << record("Liberation Sans", 14, 400, true);
    QTest::newRow("weight without a style of its own")
        << record("Liberation Serif", 30, 600, false);
    QTest::newRow("Cyrillic script") << record("Liberation Mono", 9, 700, true, 204);
    QTest::newRow("face this machine lacks") << record("No Such Face 2026", 21, 700, false);
    HeadFont cell = record("Liberation Sans", 12, 400, false);
    // Replaces the -12 set by record(). The sign has to survive too, so 16 must come back as 16
    // and not as -16.
    cell.height = 16; // a cell height, as some files hold
    QTest::newRow("positive height") << cell;
}

// OK without a change gives back the font it started from, its file record included.
void TestCustomFont::untouchedRecordComesBack()
{
    QFETCH(HeadFont, font);
    CDlgCustomFont dialog(&font, QColor(0xFF, 0, 0));
    QCOMPARE(pressOkOn(dialog), QString());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const HeadFont back = dialog.font();
    // The members are compared one by one first so that a failure names the one that changed; the
    // comparison of the whole value follows.
    QCOMPARE(back.family, font.family);
    QCOMPARE(back.height, font.height);
    QCOMPARE(back.weight, font.weight);
    QCOMPARE(back.italic, font.italic);
    QCOMPARE(back.script, font.script);
    QCOMPARE(back.stored, font.stored);
    QVERIFY(back == font);
    QCOMPARE(dialog.color(), QColor(0xFF, 0, 0));
}

// The dialog's controls, each reached by its own Alt+letter.
void TestCustomFont::controls()
{
    CDlgCustomFont dialog(nullptr, Qt::black);
    dialog.show();
    // Alt shortcuts and keyboard focus work only in an active window, so the keys below must wait
    // for this.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QStringList labels;
    // Only labels with a buddy can pass a shortcut on to a control. Others, such as the sample and
    // the note, are left out of the expected list.
    for (QLabel *l : dialog.findChildren<QLabel *>())
        if (l->buddy())
            labels << l->text();
    // Sorting makes the check independent of the order in which the dialog creates its labels. "&"
    // sorts before letters, so "&Size:" comes ahead of "Cy&an:".
    labels.sort();
    QCOMPARE(labels, QStringList({"&Black:", "&Font:", "&Ink:", "&Magenta:", "&Size:", "Cy&an:",
                                  "Font st&yle:", "Sc&ript:", "Spot &name:", "Y&ellow:"}));
    QCOMPARE(dialog.findChild<QCheckBox *>("strikeout")->text(), QStringLiteral("Stri&keout"));
    QCOMPARE(dialog.findChild<QCheckBox *>("underline")->text(), QStringLiteral("&Underline"));
    QVERIFY(dialog.findChild<QWidget *>("colorSwatch")->isVisible());
    const struct
    {
        Qt::Key key;
        const char *target;
    } keys[] = {
        {Qt::Key_S, "size"}, {Qt::Key_Y, "style"}, {Qt::Key_R, "script"}, {Qt::Key_F, "family"}};
    // Each key goes to whatever has the focus, so every step after the first starts from the
    // control that the step before it reached.
    for (const auto &k : keys) {
        QTest::keyClick(QApplication::focusWidget(), k.key, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(k.target));
    }
    // On a check box the shortcut toggles as well as focuses, so one key press must both tick the
    // box and strike out the sample text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
    QTRY_VERIFY(dialog.findChild<QCheckBox *>("strikeout")->isChecked());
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
    // Qt adds the foundry in square brackets when several foundries offer the same family. Joining
    // the names lets one search cover the whole list.
    QVERIFY(!names.join('\n').contains('['));
    // removeDuplicates() returns how many entries it removed, so 0 means that each face is listed
    // once.
    QCOMPARE(names.removeDuplicates(), 0);
    auto *note = dialog.findChild<QLabel *>("fontNote");
    QCOMPARE(field(dialog, "family")->text(), QStringLiteral("Liberation Serif"));
    QVERIFY(note->isVisible());
    QVERIFY(note->text().startsWith("Times New Roman is not on this computer"));
    type(field(dialog, "family"), "Liberation Sans");
    QVERIFY(!note->isVisible());
    type(field(dialog, "family"), "Liberation Serif");
    QVERIFY(note->isVisible());
}

// "style" is typed while the face is "from"; "kept" is the style expected once the face is "to".
// The last two rows cross between faces that say Italic and one that says Oblique, in both
// directions.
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
    // Both faces must be installed for the row to mean anything. The skip leaves this row only;
    // the others still run.
    for (const QString &f : {from, to})
        if (!QFontDatabase::families().contains(f))
            QSKIP("face not installed");
    const HeadFont start = record(from, 12, 400, false);
    CDlgCustomFont dialog(&start, Qt::black);
    // The style has to be set before the face changes, because the test is about carrying it over.
    // The start font is regular and upright, so a style lost on the way would show.
    type(field(dialog, "style"), style);
    type(field(dialog, "family"), to);
    QCOMPARE(field(dialog, "style")->text(), kept);
    QCOMPARE(pressOkOn(dialog), QString());
    const HeadFont font = dialog.font();
    QCOMPARE(font.family, to);
    // The expected weight is asked of the font database for the style that was kept, so the test
    // does not fix a number for each face.
    QCOMPARE(font.weight, QFontDatabase::weight(to, kept));
    // The record has a single italic flag, and an Oblique style sets it as well.
    QCOMPARE(font.italic, kept.contains("Italic") || kept.contains("Oblique"));
}

// Everything typed by the keyboard ends in the record; what was not touched stays.
void TestCustomFont::typedChoicesMakeTheRecord()
{
    // The start differs from the typed choices in size, weight and slant: 21 points bold must end
    // as -36, weight 400 and italic.
    const HeadFont start = record("Liberation Serif", 21, 700, false);
    CDlgCustomFont dialog(&start, Qt::black);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    type(field(dialog, "size"), "36");
    type(field(dialog, "style"), "italic"); // any case
    // The shortcut is sent while the style field has the focus, so it must work from inside a text
    // field without changing the style just typed.
    QTest::keyClick(field(dialog, "style"), Qt::Key_U, Qt::AltModifier);
    QTRY_VERIFY(dialog.findChild<QCheckBox *>("underline")->isChecked());
    QCOMPARE(pressOkOn(dialog), QString());
    const HeadFont font = dialog.font();
    QCOMPARE(font.family, QStringLiteral("Liberation Serif"));
    QCOMPARE(font.height, -36);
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
    // Both Liberation Sans and Liberation Serif begin with this text, in another case. Sans comes
    // first in the list and is selected, while the field keeps exactly what was typed.
    type(family, "liberation s");
    auto *families = dialog.findChild<QListWidget *>("familyList");
    QCOMPARE(families->currentItem()->text(), QStringLiteral("Liberation Sans"));
    QCOMPARE(family->text(), QStringLiteral("liberation s"));
    // Down starts from the selected entry, not from the typed text, and writes the full name into
    // the field. The check relies on Serif coming directly after Sans in the list.
    QTest::keyClick(family, Qt::Key_Down);
    QCOMPARE(family->text(), QStringLiteral("Liberation Serif"));
    auto *size = field(dialog, "size");
    // The neighbours of 12 are read from the dialog's own list, so the test holds whichever sizes
    // are offered.
    const QStringList sizes = [&] {
        QStringList all;
        auto *list = dialog.findChild<QListWidget *>("sizeList");
        for (int i = 0; i < list->count(); ++i)
            all << list->item(i)->text();
        return all;
    }();
    QVERIFY(sizes.contains("12"));
    // Down goes one entry past 12; the two Ups then pass 12 again and end one entry before it.
    QTest::keyClick(size, Qt::Key_Down);
    QCOMPARE(size->text(), sizes.value(sizes.indexOf("12") + 1));
    QTest::keyClick(size, Qt::Key_Up);
    QTest::keyClick(size, Qt::Key_Up);
    QCOMPARE(size->text(), sizes.value(sizes.indexOf("12") - 1));
}

// Enter presses OK from any field.
void TestCustomFont::enterPressesOk()
{
    // Accepting closes the dialog, so each field gets a new one. A new dialog's result is not
    // Accepted, so that value can only come from the key press.
    for (const char *name : {"family", "style", "size"}) {
        CDlgCustomFont dialog(nullptr, Qt::black);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *edit = field(dialog, name);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }
}

// An empty message means that OK must succeed.
void TestCustomFont::typedNamesMustNameAnEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown face")
        << "family"
        << "No Such Face"
        << "There is no font with that name.\nChoose a font from the list.";
    // A partial name is enough to select an entry in the list, as keysInTheFields shows, but not
    // to pass OK, which wants the whole name.
    QTest::newRow("partial face")
        << "family"
        << "Liberation"
        << "There is no font with that name.\nChoose a font from the list.";
    QTest::newRow("unknown style")
        << "style"
        << "Heavy"
        << "This font has no style of that name.\nChoose a style from the list.";
    // 0 and 1639 lie just outside the permitted range at either end, and 10.5 lies inside it but
    // is not whole.
    QTest::newRow("size 0") << "size"
                            << "0"
                            << "The size must be a whole number of points from 1 to 1638.";
    QTest::newRow("size 1639") << "size"
                               << "1639"
                               << "The size must be a whole number of points from 1 to 1638.";
    QTest::newRow("size 10.5") << "size"
                               << "10.5"
                               << "The size must be a whole number of points from 1 to 1638.";
    // The upper limit itself is accepted. Unlike a face or a style, a size need not be one of the
    // listed entries.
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
    // Checks both directions at once: the dialog is accepted exactly when no message is expected.
    QCOMPARE(dialog.result() == QDialog::Accepted, message.isEmpty());
    if (message.isEmpty())
        QCOMPARE(dialog.font().height, -text.toInt());
}

// Start ink and head colour are separate columns because a head stores both, and they may
// disagree. Some rows pair a red or gold ink with green to show which of the two the result came
// from.
void TestCustomFont::inks_data()
{
    QTest::addColumn<Ink>("start");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Ink>("expected");
    QTest::addColumn<QColor>("look"); // the head's colour after OK
    const QColor red(0xFF, 0, 0);
    // Going through rgb() rounds the colour to 8 bits a channel, the precision the head's colour
    // is compared at; without it, equal-looking colours could compare as different.
    const auto look = [](const Ink &ink) {
        return QColor::fromRgb(ColorProfiles::cmykToScreen(ink.cmyk).rgb());
    };
    // Red converts to 0/1/1/0. Typing 50 for magenta and 10.5 for black gives 0/0.5/1/0.105, with
    // the yellow left from the conversion.
    const Ink process{Ink::Kind::Process, {0, 0.5, 1, 0.105}, {}, {}};
    const Ink reflex{Ink::Kind::Spot, {0, 1, 1, 0}, QStringLiteral("Reflex Blue"), {}};
    // Screen black must become the black plate alone, not a mix of all four.
    const Ink blackOnly{Ink::Kind::Process, {0, 0, 0, 1}, {}, {}};
    Ink redOff = Ink::numberingRed();
    redOff.overprint = false;
    const Ink cyan{Ink::Kind::Process, {1, 0, 0, 0}, {}, {}};
    Ink cyanOn = cyan;
    cyanOn.overprint = true;
    // The stored false goes against a spot ink's default, which is on, so replacing it with the
    // default would show up.
    Ink stored{Ink::Kind::Spot, {0.1, 0.2, 0.3, 0.4}, QStringLiteral("Gold"), false};
    Ink storedCyan = stored;
    storedCyan.cmyk[0] = 0.3;

    QTest::newRow("preset 100 % black") << Ink() << red << QStringList{"click:presetBlack"}
                                        << Ink::processBlack() << look(Ink::processBlack());
    QTest::newRow("preset numbering red")
        << Ink() << QColor(Qt::black) << QStringList{"click:presetRed"} << Ink::numberingRed()
        << look(Ink::numberingRed());
    QTest::newRow("CMYK typed over the colour's mix")
        << Ink() << red << QStringList{"kind:CMYK", "type:magenta:50", "type:black:10.5"} << process
        << look(process);
    // The spaces typed around the name must be trimmed, while the mix 0/1/1/0 is taken over from
    // the red the head had.
    QTest::newRow("spot colour with its name")
        << Ink() << red << QStringList{"kind:Spot color", "type:spotName: Reflex Blue "} << reflex
        << look(reflex);
    QTest::newRow("black as CMYK is black alone")
        << Ink() << QColor(Qt::black) << QStringList{"kind:CMYK"} << blackOnly << look(blackOnly);
    QTest::newRow("spot overprint turned off")
        << Ink::numberingRed() << look(Ink::numberingRed()) << QStringList{"click:overprint"}
        << redOff << look(redOff);
    // A process mix does not overprint by default, so the click stores true. The look stays that
    // of plain cyan, as overprint does not alter the colour shown.
    QTest::newRow("mix overprint turned on")
        << cyan << look(cyan) << QStringList{"click:overprint"} << cyanOn << look(cyan);
    // Editing one share makes the head's colour follow the ink, from green to the look of
    // 0.3/0.2/0.3/0.4, yet leaves the name and the stored overprint alone.
    QTest::newRow("a stored choice of overprint stays")
        << stored << QColor(Qt::green) << QStringList{"type:cyan:30"} << storedCyan
        << look(storedCyan);
    // The head takes over the red that the ink was showing, not the green it had stored.
    QTest::newRow("back to a screen colour: the look it had")
        << Ink::numberingRed() << QColor(Qt::green) << QStringList{"kind:Color"} << Ink()
        << look(Ink::numberingRed());
    QTest::newRow("a screen colour chosen: the plain ink again")
        << Ink::numberingRed() << look(Ink::numberingRed()) << QStringList{"color:#0000ff"} << Ink()
        << QColor(0, 0, 0xFF);
    // Without an edit the green must stay although it does not match the ink: OK may not
    // recalculate a colour nobody touched.
    QTest::newRow("untouched: as it was, colour included")
        << stored << QColor(Qt::green) << QStringList{} << stored << QColor(Qt::green);
}

// Each kind of ink as a user makes it, by keyboard and mouse: what OK gives the head, the
// overprint box showing the default until it is clicked, and the sample in the ink's look.
void TestCustomFont::inks()
{
    QFETCH(Ink, start);
    QFETCH(QColor, color);
    QFETCH(QStringList, steps);
    QFETCH(Ink, expected);
    QFETCH(QColor, look);
    CDlgCustomFont dialog(nullptr, color, {{start, color}});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    act(dialog, steps);
    // overprints() gives the effective value, a stored choice or else the default for the kind, so
    // the box is checked for a spot ink with nothing stored.
    QCOMPARE(boxState(dialog), expected.overprints() ? Qt::Checked : Qt::Unchecked);
    // The sample shows the ink's look, whatever colour the head keeps for older readers.
    const QColor shown = expected.kind == Ink::Kind::Plain
                             ? look
                             : QColor::fromRgb(ColorProfiles::cmykToScreen(expected.cmyk).rgb());
    QCOMPARE(dialog.findChild<QLabel *>("sample")->palette().color(QPalette::WindowText), shown);
    QCOMPARE(dialog.findChild<QWidget *>("colorSwatch")->palette().color(QPalette::Window), shown);
    QCOMPARE(pressOkOn(dialog), QString());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    Ink ink = start;
    QColor headColor = color;
    // The dialog hands out a change, not a finished ink. Applying it to copies of the start values
    // must give the same ink that dialog.ink() reports.
    dialog.inkChange().applyTo(ink, headColor);
    QVERIFY2(ink == expected, qPrintable(describe(ink) + " != " + describe(expected)));
    QVERIFY(dialog.ink() == expected);
    QCOMPARE(headColor, look);
}

// "field" names the line edit that must have the focus after OK is refused, so that the user lands
// on the text to correct.
void TestCustomFont::inkRefused_data()
{
    QTest::addColumn<Ink>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    const QString named =
        "A spot color needs a name: the name of its ink, as the print shop knows it.";
    const QString share = "Each share of the CMYK mix is a percentage from 0 to 100.";
    QTest::newRow("spot never named")
        << Ink() << QStringList{"kind:Spot color"} << "spotName" << named;
    QTest::newRow("spot name cleared")
        << Ink::numberingRed() << QStringList{"type:spotName:"} << "spotName" << named;
    // Spaces alone count as no name, so the message is the same as for an empty field.
    QTest::newRow("spot name of spaces")
        << Ink::numberingRed() << QStringList{"type:spotName:   "} << "spotName" << named;
    QTest::newRow("All") << Ink::numberingRed() << QStringList{"type:spotName:All"} << "spotName"
                         << "\"All\" cannot name a spot color: in a PDF file it stands for "
                            "every plate or for none.";
    QTest::newRow("None typed over a preset's name")
        << Ink() << QStringList{"click:presetRed", "type:spotName:None"} << "spotName"
        << "\"None\" cannot name a spot color: in a PDF file it stands for every plate or for "
           "none.";
    QTest::newRow("share over 100")
        << Ink() << QStringList{"kind:CMYK", "type:cyan:101"} << "cyan" << share;
    QTest::newRow("share not a number")
        << Ink() << QStringList{"kind:CMYK", "type:yellow:5x"} << "yellow" << share;
    // A cleared share is refused rather than read as 0.
    QTest::newRow("share cleared")
        << Ink() << QStringList{"click:presetBlack", "type:black:"} << "black" << share;
}

// OK stays open on the ink field that cannot make an ink, with a message.
void TestCustomFont::inkRefused()
{
    QFETCH(Ink, start);
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    QFETCH(QString, message);
    CDlgCustomFont dialog(nullptr, Qt::red, {{start, Qt::red}});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    act(dialog, steps);
    QCOMPARE(pressOkOn(dialog), message);
    QVERIFY(dialog.result() != QDialog::Accepted);
    QVERIFY(dialog.isVisible());
    // The local string hides the helper of the same name, hence the "::". The dialog's own
    // focusWidget() is asked, which remembers the focused child even if another window is active.
    QCOMPARE(dialog.focusWidget(), ::field(dialog, qPrintable(field)));
}

// Heads with different inks: the dialog shows what they share, and a share typed for all of them
// changes only that share; their names and overprint stay each head's.
void TestCustomFont::inksOfSeveralHeads()
{
    // The two inks agree only in their black share of 0. Kind, the other three shares and
    // overprint differ: the spot ink follows its default, on, while the mix has a stored off.
    const Ink spot{Ink::Kind::Spot, {0, 1, 1, 0}, QStringLiteral("Rot"), {}};
    const Ink mix{Ink::Kind::Process, {1, 0, 0, 0}, {}, false};
    CDlgCustomFont dialog(nullptr, Qt::black, {{spot, Qt::red}, {mix, Qt::cyan}});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // An index of -1 shows no kind at all. A share that differs is shown as an empty field with
    // "*" as its placeholder, so it cannot be mistaken for a value.
    QCOMPARE(dialog.findChild<QComboBox *>("inkKind")->currentIndex(), -1);
    QCOMPARE(field(dialog, "cyan")->text(), QString());
    QCOMPARE(field(dialog, "cyan")->placeholderText(), QStringLiteral("*"));
    QCOMPARE(field(dialog, "black")->text(), QStringLiteral("0"));
    QVERIFY(!field(dialog, "spotName")->isEnabled());
    QCOMPARE(boxState(dialog), Qt::PartiallyChecked);
    act(dialog, {"type:black:20"});
    // Cyan is still empty here and OK must accept it: an untouched field of differing values means
    // "leave as is", whereas a share the user cleared is refused.
    QCOMPARE(pressOkOn(dialog), QString());
    Ink a = spot, b = mix;
    QColor ca = Qt::red, cb = Qt::cyan;
    // One change is applied to each head in turn, so it may carry only what was edited. The inks
    // become 0/1/1/0.2 and 1/0/0/0.2, with overprint still unset in one and false in the other.
    dialog.inkChange().applyTo(a, ca);
    dialog.inkChange().applyTo(b, cb);
    Ink spotDarker = spot, mixDarker = mix;
    spotDarker.cmyk[3] = mixDarker.cmyk[3] = 0.2;
    QVERIFY2(a == spotDarker, qPrintable(describe(a)));
    QVERIFY2(b == mixDarker, qPrintable(describe(b)));
    QCOMPARE(cb.rgb(), ColorProfiles::cmykToScreen(mixDarker.cmyk).rgb());

    // The undecided box clicked decides it for both.
    CDlgCustomFont again(nullptr, Qt::black, {{spot, Qt::red}, {mix, Qt::cyan}});
    again.show();
    act(again, {"click:overprint"});
    QCOMPARE(boxState(again), Qt::Checked);
    // Here b already has the darker black from the first dialog, so only its overprint is checked,
    // which must go from a stored false to a stored true.
    again.inkChange().applyTo(b, cb);
    QCOMPARE(b.overprint, std::optional<bool>(true));
}

void TestCustomFont::mnemonicsAreUnique_data()
{
    // An empty language means the texts as written in the source, with no translator loaded.
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de");
}

// Every Alt+letter of the dialog is one control's, in German too.
void TestCustomFont::mnemonicsAreUnique()
{
    QFETCH(QString, language);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(
            QStringLiteral(SQ_BINARY_DIR "/app/translations/sequora_%1.qm").arg(language)));
        // The translator must be in place before the dialog is constructed, for the dialog to be
        // built with the translated texts.
        QCoreApplication::installTranslator(&translator);
    }
    // Starting from a spot ink keeps the spot name field enabled, which the shortcut at the end
    // needs in order to reach it.
    CDlgCustomFont dialog(nullptr, Qt::black, {{Ink::numberingRed(), Qt::red}});
    QCoreApplication::removeTranslator(&translator);
    QMap<QChar, QString> owners;
    QStringList clashes;
    // Records the text that owns each letter. A second claim is noted with both texts instead of
    // failing at once, so a single run reports all the clashes. Texts without a mnemonic are
    // passed over.
    const auto claim = [&](const QString &text) {
        const QChar key = CDialogMnemonics::mnemonicOf(text);
        if (key.isNull())
            return;
        if (owners.contains(key))
            clashes << owners[key] + " / " + text;
        owners[key] = text;
    };
    // Labels and buttons share one map because they compete for the same Alt keys: a label's
    // letter may not repeat a button's either.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->buddy())
            claim(label->text());
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        claim(button->text());
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(", ")));
    // Without a minimum the test would also pass if the texts had lost their mnemonics, since an
    // empty map has no clashes.
    QVERIFY(owners.size() >= 16);
    // The spot colour's name is reached by its letter.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The letter depends on the language, so it is read from the label instead of being written
    // here; in English "Spot &name:" gives N.
    QChar key;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->buddy() == field(dialog, "spotName"))
            key = CDialogMnemonics::mnemonicOf(label->text()).toUpper();
    QVERIFY(!key.isNull());
    // Qt's key codes for the letters A to Z equal their upper case character codes, which is why
    // the letter was raised to upper case before this cast.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key.unicode()), Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), field(dialog, "spotName"));
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestCustomFont)
#include "tst_customfont.moc"
