#include "color/colorprofiles.h"
#include "dialogs/dialogmnemonics.h"
#include "dialogs/dlgcustomfont.h"
#include "dialogs/dlgtickets.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "format/sqtcodec.h"
#include "frame/commandids.h"
#include "frame/fieldreading.h"
#include "frame/leftdialogbar.h"
#include "frame/mainframe.h"
#include "frame/panelcontroller.h"
#include "model/duplicates.h"
#include "paintrecorder.h"
#include "render/displaysettings.h"
#include "render/fontmeasurer.h"
#include "render/sheetpainter.h"
#include "testenv.h"
#include "testtemplate.h"
#include "twipstest.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// A main window around a new template with `heads` heads, on the offscreen screen; `prepare`
// changes the template before it opens (the heads are measured after it).
struct Window
{
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame{&editor, display};
    CSequoraView *view = frame.GetEditorView();
    CLeftDialogBar *panel = frame.settingsPanel();

    explicit Window(int heads = 1, const std::function<void(Template &)> &prepare = {})
    {
        Template t = newTemplate();
        const FontMeasurer measurer;
        for (int i = 1; i < heads; ++i)
            t.heads.append(t.newHead(&measurer));
        if (prepare) {
            prepare(t);
            for (Head &head : t.heads)
                head.measure(measurer, t.headValue(0, head));
        }
        editor.reset(t);
        frame.resize(1200, 1000);
        frame.show();
        QApplication::processEvents();
        if (!QTest::qWaitForWindowExposed(&frame))
            qWarning("the window was not shown");
    }
    const Template &tmpl() const { return editor.tmpl(); }
    const Head &head(int i) const { return editor.tmpl().heads[i]; }
    int headCount() const { return int(editor.tmpl().heads.size()); }
    // A panel control by its object name.
    QWidget *control(const QString &name) const { return panel->findChild<QWidget *>(name); }
    static QLineEdit *box(QWidget *field) { return CLeftDialogBar::textBox(field); }
    // Types as the user does: the field's text selected, then the keys.
    void type(QWidget *field, const QString &text)
    {
        field->setFocus();
        box(field)->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box(field), Qt::Key_Delete);
        else
            QTest::keyClicks(box(field), text);
        QApplication::processEvents();
    }
    void select(const QList<int> &heads)
    {
        editor.setSelection(heads);
        QApplication::processEvents();
    }
    // The steps there are to undo.
    int steps() { return editor.undoStack()->index(); }
    void undo()
    {
        frame.action(ID_EDIT_UNDO)->trigger();
        QApplication::processEvents();
    }
    void redo()
    {
        frame.action(ID_EDIT_REDO)->trigger();
        QApplication::processEvents();
    }
    QList<int> listSelection() const
    {
        QList<int> s;
        for (int i = 0; i < panel->headList()->count(); ++i)
            if (panel->headList()->item(i)->isSelected())
                s << i;
        return s;
    }
};

// The template's value behind a field, as text (head fields: head 1's).
QString valueOf(const Template &t, const QString &field)
{
    if (field == u"startNumber")
        return QString::number(t.startNumber);
    if (field == u"seed")
        return QString::number(t.heads[1].seed);
    if (field == u"positionX")
        return QString::number(t.heads[1].pos.x);
    if (field == u"rotation")
        return QString::number(t.heads[1].rotation);
    if (field == u"preface")
        return t.heads[1].preface;
    if (field == u"suffix")
        return t.heads[1].suffix;
    return {};
}

} // namespace

class TestSettingsPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void reading_data();
    void reading();
    void numberFields_data();
    void numberFields();
    void followUps_data();
    void followUps();
    void refreshWritesNothingBack();
    void headListFollowsTheSelection();
    void addAndDelete();
    void deleteSixHeadCase();
    void captionsFollowADeletion();
    void masterHeadRules();
    void mixedValuesAndDigits();
    void mixedDigitsByKeyboard_data();
    void mixedDigitsByKeyboard();
    void indeterminateBoxClears();
    void positions_data();
    void positions();
    void unitsRewritePositions();
    void rotation();
    void prefaceAndSuffixEmptied();
    void fieldHelpAndFocus();
    void mnemonicsBelongToThePanelOnlyWhileItHasTheFocus();
    void leavingAFieldRecordsAStep();
    void typingIsOneStepUntilTheFieldIsLeft_data();
    void typingIsOneStepUntilTheFieldIsLeft();
    void undoKeysInAField();
    void modifiedUntilUndoReachesTheSavedState();
    void choicesFollowUndo_data();
    void choicesFollowUndo();
    void numeralsAndCheckDigit();
    void alignmentKeepsThePosition();
    void panelScrollsOnASmallScreen();
    void mixedSelection_data();
    void mixedSelection();
    void copyFromTheHeadList();
    void fontRoundTrip();
    void fontAndColourWritten();
    void inkIsOneUndoStep();
    void whatIsNotTouchedStaysEachHeads();
    void templateBuiltInThePanelIsSaved();
    void editingKeysBelongToTextFields();
    void arrangeTickets();
    void renumberOffer();
    void panelWithoutWindow_data();
    void panelWithoutWindow();
};

void TestSettingsPanel::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("unsignedValue"); // -1: no number
    QTest::addColumn<double>("lenient");
    QTest::newRow("digits") << "123" << qint64(123) << 123.0;
    QTest::newRow("leading blanks") << "  7" << qint64(7) << 7.0;
    QTest::newRow("05") << "05" << qint64(5) << 5.0;
    QTest::newRow("empty") << "" << qint64(-1) << 0.0;
    QTest::newRow("trailing letter") << "12a" << qint64(-1) << 12.0;
    QTest::newRow("beyond 32 bits") << "4294967296" << qint64(-1) << 4294967296.0;
    QTest::newRow("fraction") << "0.7" << qint64(-1) << 0.7;
    QTest::newRow("exponent") << "1e1in" << qint64(-1) << 10.0;
    QTest::newRow("sign") << "-2" << qint64(-1) << -2.0;
    QTest::newRow("no number") << "abc" << qint64(-1) << 0.0;
}

void TestSettingsPanel::reading()
{
    QFETCH(QString, text);
    QFETCH(qint64, unsignedValue);
    QFETCH(double, lenient);
    const std::optional<quint32> u = ReadUnsigned(text);
    QCOMPARE(u ? qint64(*u) : -1, unsignedValue);
    QCOMPARE(ReadLenientDouble(text), lenient);
}

void TestSettingsPanel::numberFields_data()
{
    QTest::addColumn<QString>("field"); // its object name
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("stored"); // the document's value afterwards
    QTest::newRow("start 9999998") << "startNumber"
                                   << "9999998" << true << 9999998;
    QTest::newRow("start 9999999") << "startNumber"
                                   << "9999999" << false << 999999; // its last good prefix
    QTest::newRow("total 0") << "totalPages"
                             << "0" << false << 10;
    QTest::newRow("total empty") << "totalPages"
                                 << "" << false << 10;
    QTest::newRow("total 9999999") << "totalPages"
                                   << "9999999" << true << 9999999;
    QTest::newRow("total 05") << "totalPages"
                              << "05" << true << 5;
    QTest::newRow("step 0") << "step"
                            << "0" << true << 0;
    QTest::newRow("copies 0") << "copies"
                              << "0" << true << 0;
    QTest::newRow("skip 0") << "skip"
                            << "0" << true << 0;
    QTest::newRow("skip 9999999") << "skip"
                                  << "9999999" << false << 999999;
    QTest::newRow("letters cannot be typed") << "copies"
                                             << "3x" << true << 3;
}

void TestSettingsPanel::numberFields()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(int, stored);
    Window w;
    QWidget *f = w.control(field);
    QVERIFY(f);
    w.type(f, typed);
    QCOMPARE(w.panel->IsFieldInvalid(f), !accepted);
    QCOMPARE(w.box(f)->palette().color(QPalette::Base) == QColor(224, 192, 192), !accepted);
    const Template &t = w.tmpl();
    const QHash<QString, std::int32_t> value{{"startNumber", t.startNumber},
                                             {"totalPages", t.totalPages},
                                             {"step", t.step},
                                             {"copies", t.copies},
                                             {"skip", t.skip}};
    QCOMPARE(value.value(field, -1), stored);
    // Pasted text (not typed) with leading blanks is read past them; a letter is rejected.
    w.box(f)->setText(QStringLiteral("  3"));
    QVERIFY(!w.panel->IsFieldInvalid(f));
    w.box(f)->setText(QStringLiteral("3a"));
    QVERIFY(w.panel->IsFieldInvalid(f));
}

void TestSettingsPanel::followUps_data()
{
    QTest::addColumn<QString>("field"); // its object name
    QTest::addColumn<bool>("descending");
    QTest::addColumn<bool>("repaintsAll");
    QTest::newRow("start") << "startNumber" << false << true;
    QTest::newRow("total, ascending") << "totalPages" << false << false;
    QTest::newRow("total, descending") << "totalPages" << true << true;
    QTest::newRow("step, ascending") << "step" << false << false;
    QTest::newRow("step, descending") << "step" << true << true;
    QTest::newRow("copies") << "copies" << false << false;
    QTest::newRow("skip") << "skip" << true << false;
}

// Every accepted change records one step; the ones the editor shows repaint all heads, the others
// repaint none.
void TestSettingsPanel::followUps()
{
    QFETCH(QString, field);
    QFETCH(bool, descending);
    QFETCH(bool, repaintsAll);
    Window w(3);
    QWidget *f = w.control(field);
    QVERIFY(f);
    if (descending)
        w.panel->descending()->click();
    QApplication::processEvents();
    const int before = w.steps();
    PaintRecorder rec;
    w.view->viewport()->installEventFilter(&rec);
    w.type(f, QStringLiteral("7"));
    QApplication::processEvents();
    w.view->viewport()->removeEventFilter(&rec);
    QCOMPARE(w.steps(), before + 1);
    // The heads are drawn again exactly when the numbers they show changed.
    bool everyHead = true, anyHead = false;
    for (const Head &head : w.tmpl().heads) {
        const QRect area = w.view->mapping().toDevice(head.box).normalized();
        everyHead = everyHead && rec.painted.contains(area);
        anyHead = anyHead || rec.painted.intersects(area);
    }
    QCOMPARE(everyHead, repaintsAll);
    QCOMPARE(anyHead, repaintsAll);
}

void TestSettingsPanel::refreshWritesNothingBack()
{
    Window w(2, [](Template &t) {
        t.startNumber = 42;
        t.totalPages = 0; // a value the field would reject, from a damaged file
    });
    w.panel->controller()->refreshNumbering();
    QCOMPARE(w.panel->startNumber()->text(), QStringLiteral("42"));
    QCOMPARE(w.tmpl().totalPages, 0);
    QVERIFY(!w.panel->IsFieldInvalid(w.panel->totalPages()));
    QCOMPARE(w.steps(), 0);
    QVERIFY(!w.editor.isModified());
    QCOMPARE(w.panel->headList()->count(), 2);
}

void TestSettingsPanel::headListFollowsTheSelection()
{
    Window w(4);
    QCOMPARE(w.listSelection(), QList<int>({0})); // the master head after New
    // Editor to list: a Ctrl+click.
    QTest::keyClick(w.view, Qt::Key_A, Qt::ControlModifier); // Select All
    QApplication::processEvents();
    QCOMPARE(w.listSelection(), QList<int>({0, 1, 2, 3}));
    // List to editor.
    QListWidget *list = w.panel->headList();
    list->clearSelection();
    list->item(1)->setSelected(true);
    list->item(3)->setSelected(true);
    QCOMPARE(w.editor.selection(), QList<int>({1, 3}));
    QVERIFY(w.frame.action(ID_EDIT_DELETE)->isEnabled());
    list->clearSelection();
    QCOMPARE(w.editor.selection().size(), 0);
    QVERIFY(!w.panel->positionX()->isEnabled());
}

void TestSettingsPanel::addAndDelete()
{
    Window w;
    QStringList items;
    auto listed = [&w] {
        QStringList s;
        for (int i = 0; i < w.panel->headList()->count(); ++i)
            s << w.panel->headList()->item(i)->text();
        return s;
    };
    QCOMPARE(listed(), QStringList({"Master Head"}));
    w.panel->addButton()->click();
    QTest::keyClick(w.view, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(listed(), QStringList({"Master Head", "Head 2", "Head 3"}));
    QCOMPARE(w.listSelection(), QList<int>({2}));
    QCOMPARE(w.steps(), 2);
    w.select({1});
    w.panel->deleteButton()->click();
    QApplication::processEvents();
    QCOMPARE(listed(), QStringList({"Master Head", "Head 2"}));
    QCOMPARE(w.listSelection(), QList<int>({0}));
    QCOMPARE(w.steps(), 3);
    w.undo();
    QCOMPARE(listed(), QStringList({"Master Head", "Head 2", "Head 3"}));
    QCOMPARE(w.listSelection(), QList<int>({1}));
}

// Heads 5, 1 and 2 of six selected in that order and deleted: three are left and the last of them
// (formerly head 4) is selected.
void TestSettingsPanel::deleteSixHeadCase()
{
    Window w(6);
    const TwipPoint formerFour = w.head(4).pos; // every head stands elsewhere
    w.select({5, 1, 2});
    QTest::keyClick(w.view, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(w.headCount(), 3);
    QCOMPARE(w.head(2).pos, formerFour);
    QCOMPARE(w.listSelection(), QList<int>({2}));
    QCOMPARE(w.editor.selection(), QList<int>({2}));
}

// Head 10 of ten, after head 2 is deleted, is captioned "Head 9": the caption box the editor
// hit-tests and saves narrows with it.
void TestSettingsPanel::captionsFollowADeletion()
{
    Window w(10);
    const Head formerTen = w.head(9);
    w.select({1});
    QTest::keyClick(w.view, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    const Head &now = w.head(8);
    QCOMPARE(now.pos, formerTen.pos);
    QCOMPARE(now.caption, CaptionRect(8, now.box, PageRect(w.tmpl())));
    QVERIFY(now.caption.width() < formerTen.caption.width());
}

void TestSettingsPanel::masterHeadRules()
{
    Window w(2);
    w.select({0, 1});
    QVERIFY(!w.panel->seed()->isEnabled());
    QVERIFY(!w.frame.action(ID_EDIT_DELETE)->isEnabled());
    QVERIFY(!w.panel->deleteButton()->isEnabled());
    QVERIFY(w.panel->fontButton()->isEnabled());
    w.select({1});
    QVERIFY(w.panel->seed()->isEnabled());
    w.type(w.panel->seed(), QStringLiteral("250"));
    QCOMPARE(w.head(1).seed, 250);
    w.type(w.panel->seed(), QStringLiteral("9999999"));
    QCOMPARE(w.head(1).seed, 9999999);
}

void TestSettingsPanel::mixedValuesAndDigits()
{
    Window w(3, [](Template &t) {
        t.heads[1].digits = 5;
        t.heads[2].digits = 7;
        t.heads[2].seed = 9;
    });
    w.select({1, 2});
    CDigitsCombo *digits = w.panel->digits();
    QCOMPARE(digits->currentText(), QStringLiteral("*"));
    QCOMPARE(w.panel->seed()->text(), QString());                       // mixed: empty
    QCOMPARE(w.box(w.panel->preface())->text(), QStringLiteral("No.")); // common
    digits->showPopup();
    QCOMPARE(digits->itemText(0), QStringLiteral("1")); // "*" gone before the list opens
    digits->hidePopup();
    const int three = digits->findText(QStringLiteral("3"));
    digits->setCurrentIndex(three);
    emit digits->activated(three);
    QCOMPARE(w.head(1).digits, 3);
    QCOMPARE(w.head(2).digits, 3);
}

// The list of a mixed digits selection, worked by the keyboard: closed without a choice it shows
// "*" again and changes nothing; a choice sets every selected head.
void TestSettingsPanel::mixedDigitsByKeyboard_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("digits1");
    QTest::addColumn<int>("digits2");
    QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << "*" << 5 << 7;
    QTest::newRow("Down, Escape") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << "*" << 5 << 7;
    QTest::newRow("Return on the first entry") << QList<int>{Qt::Key_Return} << "1" << 1 << 1;
    QTest::newRow("Down, Return") << QList<int>{Qt::Key_Down, Qt::Key_Return} << "2" << 2 << 2;
}

void TestSettingsPanel::mixedDigitsByKeyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    QFETCH(int, digits1);
    QFETCH(int, digits2);
    Window w(3, [](Template &t) {
        t.heads[1].digits = 5;
        t.heads[2].digits = 7;
    });
    w.select({1, 2});
    CDigitsCombo *digits = w.panel->digits();
    digits->setFocus();
    QTest::keyClick(digits, Qt::Key_Down, Qt::AltModifier); // opens the list
    QTRY_VERIFY(digits->view()->isVisible());
    for (int key : keys)
        QTest::keyClick(digits->view(), Qt::Key(key));
    QTRY_VERIFY(!digits->view()->isVisible());
    QTRY_COMPARE(digits->currentText(), shown);
    QCOMPARE(w.head(1).digits, digits1);
    QCOMPARE(w.head(2).digits, digits2);
    QCOMPARE(digits->findText(QStringLiteral("*")) >= 0, shown == QLatin1String("*"));
}

void TestSettingsPanel::indeterminateBoxClears()
{
    Window w(3, [](Template &t) { t.heads[2].spaceAfterPreface = false; });
    w.select({1, 2});
    QCheckBox *box = w.panel->spaceAfterPreface();
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(box->checkState(), Qt::Unchecked);
    QVERIFY(!box->isTristate());
    QVERIFY(!w.head(1).spaceAfterPreface);
    QVERIFY(!w.head(2).spaceAfterPreface);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QVERIFY(w.head(1).spaceAfterPreface);
}

void TestSettingsPanel::positions_data()
{
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<QString>("field"); // its object name
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("position");  // x, or y, of the head afterwards (on the grid)
    QTest::addColumn<QString>("shown"); // at the next refresh
    // Typed key by key, every accepted prefix moves the heads on the way; the rejected rows are
    // pasted whole.
    QTest::newRow("0.7 in: 1007, snapped to 990") << false << "positionX"
                                                  << "0.7" << true << 990 << "0.68750";
    QTest::newRow("emptied: 0") << false << "positionX"
                                << "" << true << 0 << "0.00000";
    QTest::newRow("beyond the right edge") << false << "positionX"
                                           << "paste:8.4" << false << 360 << "0.25000";
    QTest::newRow("negative") << false << "positionX"
                              << "paste:-1" << false << 360 << "0.25000";
    QTest::newRow("Y 2 in, stored negated") << false << "positionY"
                                            << "2" << true << -2880 << "2.00000";
    QTest::newRow("25.4 mm") << true << "positionX"
                             << "25.4" << true << 1440 << "25.400";
}

void TestSettingsPanel::positions()
{
    QFETCH(bool, millimetres);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(int, position);
    QFETCH(QString, shown);
    Window w(2);
    QWidget *f = w.control(field);
    QVERIFY(f);
    if (millimetres)
        w.display.setUnits(DisplayUnits::Millimeters);
    w.select({1}); // at (360, -720)
    if (typed.startsWith("paste:"))
        w.box(f)->setText(typed.mid(6));
    else
        w.type(f, typed);
    QCOMPARE(w.panel->IsFieldInvalid(f), !accepted);
    const TwipPoint p = w.head(1).pos;
    QCOMPARE(f == w.panel->positionX() ? p.x : p.y, position);
    w.select({});
    w.select({1});
    QCOMPARE(w.box(f)->text(), shown);
}

void TestSettingsPanel::unitsRewritePositions()
{
    Window w(2, [](Template &t) { t.heads[1].pos = {1440, -1440}; });
    w.select({1});
    QCOMPARE(w.panel->positionX()->text(), QStringLiteral("1.00000"));
    QComboBox *units = w.frame.unitsCombo();
    units->setCurrentIndex(1);
    emit units->activated(1);
    QTRY_COMPARE(w.panel->positionX()->text(), QStringLiteral("25.400"));
    QCOMPARE(w.head(1).pos.x, 1440);
    // Units changed by anyone else: the box and the fields follow all the same.
    w.display.setUnits(DisplayUnits::Inches);
    QTRY_COMPARE(w.panel->positionX()->text(), QStringLiteral("1.00000"));
    QCOMPARE(units->currentIndex(), 0);
    QCOMPARE(w.head(1).pos.x, 1440);
}

// 360 is refused (pink, heads unchanged); taking its last digit away applies 36.
void TestSettingsPanel::rotation()
{
    Window w(2);
    w.select({1});
    w.type(w.panel->rotation(), QStringLiteral("360"));
    QVERIFY(w.panel->IsFieldInvalid(w.panel->rotation()));
    QCOMPARE(w.head(1).rotation, 36); // "36" was accepted on the way
    QTest::keyClick(w.box(w.panel->rotation()), Qt::Key_Backspace);
    QTest::keyClick(w.box(w.panel->rotation()), Qt::Key_Backspace);
    QTest::keyClicks(w.box(w.panel->rotation()), QStringLiteral("0"));
    QCOMPARE(w.head(1).rotation, 30);
    QVERIFY(!w.panel->IsFieldInvalid(w.panel->rotation()));
    QComboBox *rotation = w.panel->rotation();
    emit rotation->activated(2);
    QCOMPARE(w.head(1).rotation, 180);
}

void TestSettingsPanel::prefaceAndSuffixEmptied()
{
    Window w(2);
    w.select({1});
    w.type(w.panel->preface(), QStringLiteral("Ticket"));
    QCOMPARE(w.head(1).preface, QStringLiteral("Ticket"));
    w.type(w.panel->preface(), QString());
    QCOMPARE(w.head(1).preface, QString());
    QVERIFY(!w.head(1).spaceAfterPreface);
    QVERIFY(!w.panel->spaceAfterPreface()->isEnabled());
    QVERIFY(!w.panel->spaceAfterPreface()->isChecked());
    w.type(w.panel->suffix(), QStringLiteral("-A"));
    QVERIFY(w.panel->spaceBeforeSuffix()->isEnabled());
    w.type(w.panel->suffix(), QString());
    QVERIFY(!w.panel->spaceBeforeSuffix()->isEnabled());
}

void TestSettingsPanel::fieldHelpAndFocus()
{
    Window w(2);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    w.view->setFocus();
    QTRY_VERIFY(w.view->hasFocus());
    QTest::keyClick(&w.frame, Qt::Key_F6);
    QTRY_VERIFY(w.panel->startNumber()->hasFocus());
    QVERIFY(w.panel->fieldHelpText().startsWith("The Start Number value starts"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(w.panel->totalPages()->hasFocus());
    QVERIFY(w.panel->fieldHelpText().startsWith("The Total Pages value"));
    // Shift+Tab from the first field goes round to the last enabled one, inside the panel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(w.panel->isAncestorOf(QApplication::focusWidget()));
    // A button has no description: the last one stays.
    const QString before = w.panel->fieldHelpText();
    w.panel->addButton()->setFocus();
    QCOMPARE(w.panel->fieldHelpText(), before);
    // Hidden, the box keeps its room and still follows the focus.
    const QSize size = w.panel->size();
    w.frame.action(ID_VIEW_FIELD_HELP)->trigger();
    QApplication::processEvents();
    QCOMPARE(w.panel->size(), size);
    w.panel->skip()->setFocus();
    QVERIFY(w.panel->fieldHelpText().startsWith("The Skip value"));
    // F6 back to the page, and again into the panel: the field that had the focus.
    QTest::keyClick(&w.frame, Qt::Key_F6);
    QTRY_VERIFY(w.view->hasFocus());
    QTest::keyClick(&w.frame, Qt::Key_F6);
    QTRY_VERIFY(w.panel->skip()->hasFocus());
}

void TestSettingsPanel::mnemonicsBelongToThePanelOnlyWhileItHasTheFocus()
{
    Window w(2);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    w.panel->skip()->setFocus();
    QTRY_VERIFY(w.panel->skip()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(w.panel->startNumber()->hasFocus());
    // Alt+A is the Add button's: a head is added.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(w.headCount(), 3);
    // Shared letters (X Pos and Suffix) take the focus in turn.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY(w.panel->positionX()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY(w.panel->suffix()->hasFocus());
    // Alt+H is the heads list's (its title shows the letter), not the Help menu's.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(w.panel->headList()->hasFocus());
    QVERIFY(!w.frame.menuBar()->activeAction());
    // From the page, Alt+S is not the panel's.
    w.view->setFocus();
    QTRY_VERIFY(w.view->hasFocus());
    QTest::keyClick(w.view, Qt::Key_S, Qt::AltModifier);
    QApplication::processEvents();
    QVERIFY(!w.panel->startNumber()->hasFocus());
}

void TestSettingsPanel::leavingAFieldRecordsAStep()
{
    Window w(2);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    w.select({1});
    w.panel->seed()->setFocus();
    QTRY_VERIFY(w.panel->seed()->hasFocus());
    const int before = w.steps();
    w.view->setFocus(); // nothing changed: nothing recorded
    QTRY_VERIFY(w.view->hasFocus());
    QCOMPARE(w.steps(), before);
}

void TestSettingsPanel::typingIsOneStepUntilTheFieldIsLeft_data()
{
    QTest::addColumn<QString>("field"); // its object name
    QTest::addColumn<QString>("typed"); // key by key
    QTest::addColumn<QString>(
        "shown"); // what the field shows for it when written from the template
    QTest::addColumn<QString>("again"); // after the field was left
    QTest::newRow("Start Number") << "startNumber"
                                  << "250"
                                  << "250"
                                  << "7";
    QTest::newRow("Seed") << "seed"
                          << "250"
                          << "250"
                          << "7";
    QTest::newRow("X Pos") << "positionX"
                           << "2.5"
                           << "2.50000"
                           << "3";
    QTest::newRow("Rotation") << "rotation"
                              << "45"
                              << "45"
                              << "90";
    QTest::newRow("Preface") << "preface"
                             << "Ticket"
                             << "Ticket"
                             << "No";
    QTest::newRow("Suffix") << "suffix"
                            << "/A"
                            << "/A"
                            << "-B";
}

// Every key typed changes the template at once, yet the whole entry is one undo step, until the
// field is left; Undo and Redo bring the field back with the template.
void TestSettingsPanel::typingIsOneStepUntilTheFieldIsLeft()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, again);
    Window w(2);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    w.select({1});
    QWidget *f = w.control(field);
    QVERIFY(f);
    const QString oldText = w.box(f)->text(), oldValue = valueOf(w.tmpl(), field);
    w.type(f, typed);
    const QString newValue = valueOf(w.tmpl(), field);
    QVERIFY2(newValue != oldValue, qPrintable(newValue));
    QCOMPARE(w.steps(), 1);
    w.view->setFocus();
    QTRY_VERIFY(w.view->hasFocus());
    QCOMPARE(w.steps(), 1);
    w.type(f, again); // a new entry
    QCOMPARE(w.steps(), 2);
    w.view->setFocus();
    QTRY_VERIFY(w.view->hasFocus());

    w.undo();
    QCOMPARE(w.box(f)->text(), shown);
    QCOMPARE(valueOf(w.tmpl(), field), newValue);
    w.undo();
    QCOMPARE(w.box(f)->text(), oldText);
    QCOMPARE(valueOf(w.tmpl(), field), oldValue);
    QVERIFY(!w.frame.action(ID_EDIT_UNDO)->isEnabled());
    w.redo();
    QCOMPARE(w.box(f)->text(), shown);
    QCOMPARE(valueOf(w.tmpl(), field), newValue);
    QVERIFY(!w.panel->IsFieldInvalid(f));
}

// Ctrl+Z in a field first takes back what was typed there; in a field with nothing of its own to
// take back (typed into another one, then left) it is Edit > Undo, and Ctrl+Shift+Z Edit > Redo.
void TestSettingsPanel::undoKeysInAField()
{
    Window w(1);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    const std::int32_t x = w.head(0).pos.x;
    w.type(w.panel->positionX(), QStringLiteral("2.5"));
    QCOMPARE(w.head(0).pos.x, 3600);
    QTest::keyClick(w.panel->positionX(), Qt::Key_Z, Qt::ControlModifier); // the field's own undo
    QCOMPARE(w.head(0).pos.x, x);
    QVERIFY(!w.editor.undoStack()->canUndo()); // typed back to where it began: no step

    w.type(w.panel->positionX(), QStringLiteral("2.5"));
    w.panel->positionY()->setFocus();
    QTRY_VERIFY(w.panel->positionY()->hasFocus());
    QTest::keyClick(w.panel->positionY(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.head(0).pos.x, x);
    QCOMPARE(w.panel->positionX()->text(), QStringLiteral("0.12500"));
    QTest::keyClick(w.panel->positionY(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.head(0).pos.x, 3600);
    QTest::keyClick(w.panel->positionY(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(w.panel->positionY(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.head(0).pos.x, 3600);
}

void TestSettingsPanel::modifiedUntilUndoReachesTheSavedState()
{
    Window w(2);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    QVERIFY(!w.editor.isModified());
    w.type(w.panel->startNumber(), QStringLiteral("250"));
    w.view->setFocus();
    QVERIFY(w.editor.isModified());
    w.editor.setSaved(); // as Save does
    QVERIFY(!w.editor.isModified());
    w.select({1});
    w.type(w.panel->preface(), QStringLiteral("Ticket"));
    w.view->setFocus();
    QVERIFY(w.editor.isModified());

    w.undo(); // back where it was saved
    QVERIFY(!w.editor.isModified());
    QCOMPARE(w.box(w.panel->preface())->text(), QStringLiteral("No."));
    w.undo(); // before it
    QVERIFY(w.editor.isModified());
    QCOMPARE(w.panel->startNumber()->text(), QStringLiteral("1"));
    w.redo();
    QVERIFY(!w.editor.isModified());
    QCOMPARE(w.panel->startNumber()->text(), QStringLiteral("250"));

    // Typed and taken back in one entry: no step, and still as saved.
    const int steps = w.steps();
    w.select({1});
    w.type(w.panel->suffix(), QStringLiteral("X"));
    QVERIFY(w.editor.isModified());
    w.type(w.panel->suffix(), QString());
    QCOMPARE(w.steps(), steps);
    QVERIFY(!w.editor.isModified());
}

void TestSettingsPanel::choicesFollowUndo_data()
{
    QTest::addColumn<QString>("field"); // its object name
    QTest::newRow("Descending") << "descending";
    QTest::newRow("Space after preface") << "spaceAfterPreface";
    QTest::newRow("Zero pad") << "zeroPad";
    QTest::newRow("Digits") << "digits";
    QTest::newRow("Rotation list") << "rotation";
}

// A choice made in the panel is one step, and the control follows Undo and Redo.
void TestSettingsPanel::choicesFollowUndo()
{
    QFETCH(QString, field);
    Window w(2);
    w.select({1});
    CLeftDialogBar *p = w.panel;
    QWidget *f = w.control(field);
    auto *check = qobject_cast<QCheckBox *>(f);
    QVERIFY(f == p->descending() || f == p->digits() || f == p->rotation() || check);
    const auto state = [&] {
        if (f == p->descending())
            return QString::number(p->descending()->isChecked());
        if (f == p->digits())
            return p->digits()->currentText() + QString::number(p->digits()->isEnabled());
        if (f == p->rotation())
            return w.box(p->rotation())->text();
        return QString::number(check->checkState()) + QString::number(p->digits()->isEnabled());
    };
    const QString before = state();
    if (f == p->descending()) {
        p->descending()->click();
    } else if (f == p->digits()) {
        const int three = p->digits()->findText(QStringLiteral("3"));
        p->digits()->setCurrentIndex(three);
        emit p->digits()->activated(three);
    } else if (f == p->rotation()) {
        p->rotation()->setCurrentIndex(2);
        emit p->rotation()->activated(2);
    } else {
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    }
    QApplication::processEvents();
    const QString after = state();
    QVERIFY(after != before);
    QCOMPARE(w.steps(), 1);
    w.undo();
    QCOMPARE(state(), before);
    w.redo();
    QCOMPARE(state(), after);
}

// Numerals, the check digit and the alignment: chosen for every selected head as one step, shown
// as none for a mixed selection, reached with their Alt+letters, which no other field has.
void TestSettingsPanel::numeralsAndCheckDigit()
{
    Window w(3, [](Template &t) {
        t.heads[1].numerals = Numerals::Letters;
        t.heads[1].seed = 27; // AB on the first sheet
    });
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    CLeftDialogBar *p = w.panel;
    w.select({1});
    QCOMPARE(p->numerals()->currentIndex(), int(Numerals::Letters));
    QCOMPARE(w.head(1).label(w.tmpl().headValue(0, w.head(1))), QStringLiteral("No. AB"));
    w.select({1, 2});
    QCOMPARE(p->numerals()->currentIndex(), -1);
    QCOMPARE(p->checkDigit()->currentIndex(), int(CheckDigit::None));

    p->startNumber()->setFocus();
    QTest::keyClick(p->startNumber(), Qt::Key_U, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), p->numerals());
    QTest::keyClick(p->startNumber(), Qt::Key_I, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), p->checkDigit());
    QTest::keyClick(p->startNumber(), Qt::Key_M, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), p->alignment());
    QMap<QChar, QStringList> owners;
    for (QWidget *c : p->findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(c))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(c))
            text = button->text();
        const QChar key = CDialogMnemonics::mnemonicOf(text);
        if (!key.isNull())
            owners[key.toLower()] << text;
    }
    // The two pairs the panel has always had, kept as users know them.
    owners.remove(QLatin1Char('f'));
    owners.remove(QLatin1Char('x'));
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        QVERIFY2(it->size() == 1, qPrintable(it->join(QLatin1String(", "))));

    p->numerals()->setCurrentIndex(int(Numerals::Series));
    emit p->numerals()->activated(int(Numerals::Series));
    p->checkDigit()->setCurrentIndex(int(CheckDigit::Mod7));
    emit p->checkDigit()->activated(int(CheckDigit::Mod7));
    p->alignment()->setCurrentIndex(int(Alignment::Right));
    emit p->alignment()->activated(int(Alignment::Right));
    QCOMPARE(w.steps(), 3);
    for (int i : {1, 2}) {
        QCOMPARE(w.head(i).numerals, Numerals::Series);
        QCOMPARE(w.head(i).check, CheckDigit::Mod7);
        QCOMPARE(w.head(i).align, Alignment::Right);
    }
    w.select({1});
    QCOMPARE(p->alignment()->currentIndex(), int(Alignment::Right));
    w.select({1, 2});
    // Series of 5 digits: 28 is A00028, and its remainder by 7 is 0.
    QCOMPARE(w.head(1).label(w.tmpl().headValue(0, w.head(1))), QStringLiteral("No. A000280"));
    w.undo();
    QCOMPARE(w.head(1).align, Alignment::Left);
    w.undo();
    w.undo();
    QCOMPARE(p->numerals()->currentIndex(), -1);
    QCOMPARE(w.head(1).numerals, Numerals::Letters);
    QCOMPARE(w.head(2).numerals, Numerals::Decimal);
}

// A change of alignment leaves the head's position where it was; where the label would leave the
// page, the head is kept on it and X Pos shows where it went.
void TestSettingsPanel::alignmentKeepsThePosition()
{
    Window w(2, [](Template &t) {
        t.heads[1].pos.x = 5760; // 4 inches
        t.heads[0].pos.x = 180;  // 1/8 inch
    });
    CLeftDialogBar *p = w.panel;
    const auto choose = [p](Alignment a) {
        p->alignment()->setCurrentIndex(int(a));
        emit p->alignment()->activated(int(a));
    };
    w.select({1});
    for (Alignment a : {Alignment::Centre, Alignment::Right, Alignment::Centre, Alignment::Left,
                        Alignment::Right}) {
        choose(a);
        QCOMPARE(w.head(1).align, a);
        QCOMPARE(w.head(1).pos.x, 5760);
    }
    w.select({0});
    const QString before = p->positionX()->text();
    choose(Alignment::Right);
    QVERIFY(w.head(0).box.left >= 0);
    QVERIFY(w.head(0).pos.x > 180);
    QVERIFY(p->positionX()->text() != before);
    QCOMPARE(ReadLenientDouble(p->positionX()->text()), w.head(0).pos.x / 1440.0);
}

// On a 1024 x 600 screen the panel scrolls, and a field reached by its mnemonic below the fold
// comes into view.
void TestSettingsPanel::panelScrollsOnASmallScreen()
{
    Window w(2);
    QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
    w.frame.resize(1024, 600);
    QTRY_COMPARE(w.frame.height(), 600);
    auto *scroll = w.frame.findChild<QScrollArea *>(QStringLiteral("settingsScroll"));
    QVERIFY(scroll);
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    w.select({1});
    w.panel->startNumber()->setFocus();
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    // The wheel over a choice not in use scrolls the panel and leaves the choice alone.
    const int steps = w.steps();
    const int numerals = w.panel->numerals()->currentIndex();
    QWheelEvent wheel(QPointF(5, 5), w.panel->numerals()->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.panel->numerals(), &wheel);
    QVERIFY(scroll->verticalScrollBar()->value() > 0);
    QCOMPARE(w.panel->numerals()->currentIndex(), numerals);
    QCOMPARE(w.steps(), steps);
    // A wheel from the window system would first give a choice with wheel focus the focus (Qt
    // does so before any filter), and the panel would then turn it: none of them takes it so.
    for (QComboBox *choice : w.panel->findChildren<QComboBox *>())
        QVERIFY2(choice->focusPolicy() != Qt::WheelFocus, qPrintable(choice->objectName()));
    scroll->verticalScrollBar()->setValue(0);
    QTest::keyClick(w.panel->startNumber(), Qt::Key_M, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), w.panel->alignment());
    const QRect shown(w.panel->alignment()->mapTo(scroll->viewport(), QPoint()),
                      w.panel->alignment()->size());
    QVERIFY2(scroll->viewport()->rect().contains(shown),
             qPrintable(QStringLiteral("%1,%2").arg(shown.top()).arg(shown.bottom())));
}

void TestSettingsPanel::mixedSelection_data()
{
    // Heads 1 and 2, selected together.
    QTest::addColumn<QList<int>>("seeds");
    QTest::addColumn<QList<int>>("rotations");
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<QList<int>>("ys");
    QTest::addColumn<QList<int>>("flags");  // space after the preface and zero padding
    QTest::addColumn<QStringList>("shown"); // seed, rotation, X, Y
    QTest::addColumn<int>("boxes");         // Qt::CheckState
    QTest::newRow("all differ") << QList<int>{5, 9} << QList<int>{0, 90} << QList<int>{1440, 2880}
                                << QList<int>{-1440, -2880} << QList<int>{1, 0}
                                << QStringList{"", "", "", ""} << int(Qt::PartiallyChecked);
    QTest::newRow("all alike") << QList<int>{7, 7} << QList<int>{90, 90} << QList<int>{1440, 1440}
                               << QList<int>{-1440, -1440} << QList<int>{1, 1}
                               << QStringList{"7", "90", "1.00000", "1.00000"} << int(Qt::Checked);
    // -1 is a value like any other, from a damaged file or a twip below the top edge.
    QTest::newRow("all -1") << QList<int>{-1, -1} << QList<int>{-1, -1} << QList<int>{-1, -1}
                            << QList<int>{-1, -1} << QList<int>{0, 0}
                            << QStringList{"-1", "-1", "-0.00069", "0.00069"} << int(Qt::Unchecked);
}

void TestSettingsPanel::mixedSelection()
{
    QFETCH(QList<int>, seeds);
    QFETCH(QList<int>, rotations);
    QFETCH(QList<int>, xs);
    QFETCH(QList<int>, ys);
    QFETCH(QList<int>, flags);
    QFETCH(QStringList, shown);
    QFETCH(int, boxes);
    Window w(3, [&](Template &t) {
        for (int k : {0, 1}) {
            Head &h = t.heads[k + 1];
            h.seed = seeds[k];
            h.rotation = rotations[k];
            h.pos = {xs[k], ys[k]};
            h.spaceAfterPreface = h.zeroPad = flags[k] != 0;
        }
    });
    w.select({1, 2});
    QCOMPARE(w.listSelection(), QList<int>({1, 2}));
    const QStringList texts{w.panel->seed()->text(), w.box(w.panel->rotation())->text(),
                            w.panel->positionX()->text(), w.panel->positionY()->text()};
    QCOMPARE(texts, shown);
    for (QCheckBox *box : {w.panel->spaceAfterPreface(), w.panel->zeroPad()})
        QCOMPARE(int(box->checkState()), boxes);
    QCOMPARE(w.panel->digits()->isEnabled(), boxes == Qt::Checked);
    QCOMPARE(w.steps(), 0); // showing them changed nothing
}

void TestSettingsPanel::copyFromTheHeadList()
{
    Window w(2);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    w.panel->headList()->setFocus();
    QTRY_VERIFY(w.panel->headList()->hasFocus());
    w.frame.action(ID_EDIT_COPY)->trigger();
    QVERIFY(!w.editor.clipboardEmpty());
}

// OK without a change gives back the font it started from, the file's record included.
void TestSettingsPanel::fontRoundTrip()
{
    HeadFont font;
    font.italic = true;
    font.height = -14;
    font.stored = QByteArray(60, '\x05'); // as a template file held it
    CDlgCustomFont dialog(&font, Qt::red);
    const HeadFont back = dialog.font();
    QCOMPARE(back.family, QStringLiteral("Times New Roman"));
    QCOMPARE(back.height, -14);
    QCOMPARE(back.weight, 700);
    QVERIFY(back.italic);
    QVERIFY(back == font);
    QCOMPARE(dialog.color(), QColor(Qt::red));

    // A face this machine lacks stays in the record.
    HeadFont absent = font;
    absent.family = QStringLiteral("No Such Face 2026");
    QCOMPARE(CDlgCustomFont(&absent, Qt::black).font().family, QStringLiteral("No Such Face 2026"));
}

void TestSettingsPanel::fontAndColourWritten()
{
    Window w(3,
             [](Template &t) { t.heads[2].color = Qt::green; }); // colours differ: black is offered
    w.select({1, 2});
    QString colourShown;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<CDlgCustomFont *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        colourShown = dialog->color().name();
        dialog->findChild<QCheckBox *>("underline")->setChecked(true);
        dialog->setColor(Qt::blue);
        dialog->accept();
    });
    w.panel->fontButton()->click();
    QCOMPARE(colourShown, QStringLiteral("#000000"));
    for (int i : {1, 2}) {
        QCOMPARE(w.head(i).color, QColor(Qt::blue));
        QVERIFY(w.head(i).font.underline);
    }
    // A colour picked, then Cancel: nothing changes.
    const int steps = w.steps();
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<CDlgCustomFont *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->setColor(Qt::yellow);
        dialog->reject();
    });
    w.panel->fontButton()->click();
    QCOMPARE(w.head(1).color, QColor(Qt::blue));
    QCOMPARE(w.steps(), steps);
}

// A spot ink chosen with a font: one step that undo takes back whole and redo brings again, the
// heads' colour set to the ink's look.
void TestSettingsPanel::inkIsOneUndoStep()
{
    Window w(3);
    w.select({0, 2});
    const Template before = w.editor.tmpl();
    const int steps = w.steps();
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<CDlgCustomFont *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QPushButton *>("presetRed")->click();
        dialog->findChild<QCheckBox *>("strikeout")->setChecked(true);
        dialog->accept();
    });
    w.panel->fontButton()->click();
    QCOMPARE(w.steps(), steps + 1);
    const QColor look =
        QColor::fromRgb(ColorProfiles::cmykToScreen(Ink::numberingRed().cmyk).rgb());
    for (int i : {0, 2}) {
        QVERIFY(w.head(i).ink == Ink::numberingRed());
        QCOMPARE(w.head(i).color, look);
        QVERIFY(w.head(i).font.strikeOut);
    }
    QVERIFY(w.head(1) == before.heads[1]);
    const Template after = w.editor.tmpl();
    w.undo();
    QVERIFY(w.editor.tmpl().heads == before.heads);
    w.redo();
    QVERIFY(w.editor.tmpl().heads == after.heads);
}

// Heads that differ keep their own colour and ink when only the font is changed.
void TestSettingsPanel::whatIsNotTouchedStaysEachHeads()
{
    const Ink gold{Ink::Kind::Spot, {0, 0.2, 0.8, 0.1}, QStringLiteral("Gold"), false};
    Window w(2, [&](Template &t) {
        t.heads[0].color = Qt::green;
        t.heads[1].ink = gold;
        t.heads[1].color = ColorProfiles::cmykToScreen(gold.cmyk);
    });
    w.select({0, 1});
    const Template before = w.editor.tmpl();
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<CDlgCustomFont *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QCheckBox *>("underline")->setChecked(true);
        dialog->accept();
    });
    w.panel->fontButton()->click();
    for (int i : {0, 1}) {
        QVERIFY(w.head(i).font.underline);
        QCOMPARE(w.head(i).color, before.heads[i].color);
        QVERIFY(w.head(i).ink == before.heads[i].ink);
    }
}

// A template made from nothing in the window is saved as the panel showed it.
void TestSettingsPanel::templateBuiltInThePanelIsSaved()
{
    Window w;
    w.type(w.panel->startNumber(), QStringLiteral("100"));
    w.type(w.panel->totalPages(), QStringLiteral("50"));
    w.panel->descending()->click();
    w.type(w.panel->copies(), QStringLiteral("2"));
    w.frame.action(ID_EDIT_ADD)->trigger();
    w.frame.action(ID_EDIT_ADD)->trigger();
    w.type(w.panel->seed(), QStringLiteral("1000"));
    w.type(w.panel->positionX(), QStringLiteral("3"));
    w.type(w.panel->preface(), QStringLiteral("Ticket"));
    w.type(w.panel->suffix(), QStringLiteral("/A"));
    w.select({1});
    w.frame.action(ID_EDIT_DELETE)->trigger();
    QApplication::processEvents();
    w.undo(); // the deleted head is back
    QCOMPARE(w.headCount(), 3);

    QTemporaryDir dir;
    const QString path = dir.filePath("made.sqt");
    QString error;
    QVERIFY2(SqtCodec::writeFile(path, w.tmpl(), &error), qPrintable(error));
    Template back;
    bool empty = false;
    QVERIFY2(SqtCodec::readFile(path, &back, &empty, &error), qPrintable(error));
    // Read back, it is the same template: written again, the same bytes.
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QBuffer again;
    again.open(QIODevice::WriteOnly);
    SqtCodec::write(&again, back);
    QCOMPARE(again.data(), saved.readAll());
    QCOMPARE(back.heads.size(), 3);
    QCOMPARE(back.startNumber, 100);
    QCOMPARE(back.totalPages, 50);
    QCOMPARE(back.order, NumberOrder::Descending);
    QCOMPARE(back.copies, 2);
    const Head &h = back.heads[2];
    QCOMPARE(h.seed, 1000);
    QCOMPARE(h.pos.x, 3 * 1440);
    QCOMPARE(h.preface, QStringLiteral("Ticket"));
    QCOMPARE(h.suffix, QStringLiteral("/A"));
}

// In a text field Ctrl+A, Ctrl+C and Ctrl+V edit the text; elsewhere they are the Edit commands.
void TestSettingsPanel::editingKeysBelongToTextFields()
{
    Window w(3);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    w.select({1});
    QLineEdit *suffix = w.panel->suffix();
    suffix->setFocus();
    QTRY_VERIFY(suffix->hasFocus());
    QTest::keyClicks(suffix, QStringLiteral("AB"));
    QTest::keyClick(suffix, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(suffix->selectedText(), QStringLiteral("AB"));
    QCOMPARE(w.editor.selection().size(), 1); // not Select All
    QTest::keyClick(suffix, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(w.editor.clipboardEmpty()); // no heads copied
    QTest::keyClick(suffix, Qt::Key_End);
    QTest::keyClick(suffix, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(suffix->text(), QStringLiteral("ABAB"));
    QCOMPARE(w.headCount(), 3); // nothing pasted on the page
    // Ctrl+D is no editing key: it adds a head from anywhere.
    QTest::keyClick(suffix, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(w.headCount(), 4);
}

// One template head over a 2 x 4 ticket sheet becomes a cut-and-stack job of 1000 tickets in one
// dialog, as one undo step, all tickets selected.
void TestSettingsPanel::arrangeTickets()
{
    Window w;
    QString summary;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<CDlgArrangeTickets *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QSpinBox *>("rows")->setValue(2);
        dialog->findChild<QSpinBox *>("columns")->setValue(4);
        dialog->findChild<QLineEdit *>("tickets")->setText("1000");
        summary = dialog->summary();
        dialog->accept();
    });
    const int before = w.steps();
    w.frame.action(ID_EDIT_ARRANGE_TICKETS)->trigger();
    QApplication::processEvents();
    QVERIFY2(summary.contains(QStringLiteral("pile 1: 1\u2013125")) &&
                 summary.contains(QStringLiteral("pile 8: 876\u20131000")) &&
                 summary.contains("Last number: 1000."),
             qPrintable(summary));
    QCOMPARE(w.headCount(), 8);
    QCOMPARE(w.tmpl().totalPages, 125);
    QCOMPARE(w.head(7).seed, 875);
    QCOMPARE(w.editor.selection().size(), 8);
    QCOMPARE(w.listSelection().size(), 8);
    QCOMPARE(w.panel->totalPages()->text(), QStringLiteral("125"));
    QCOMPARE(w.steps(), before + 1);

    // The layout is kept: a new Total Pages renumbers the piles in the same step, every place of
    // the last sheet printed, and nothing is left to offer.
    QCOMPARE(w.tmpl().tickets->tickets, qint64(1000));
    QVERIFY(w.panel->offerText().isEmpty());
    const int beforePages = w.steps();
    w.panel->totalPages()->setText(QStringLiteral("200"));
    QCOMPARE(w.head(7).seed, 7 * 200);
    QCOMPARE(w.tmpl().tickets->tickets, qint64(1600));
    QCOMPARE(w.steps(), beforePages + 1);
    QVERIFY(w.panel->offerText().isEmpty());
    QVERIFY(!FindDuplicateNumber(w.tmpl()));
    w.undo();
    QCOMPARE(w.head(7).seed, 875);
    QCOMPARE(w.tmpl().totalPages, 125);

    while (w.frame.action(ID_EDIT_UNDO)->isEnabled())
        w.frame.action(ID_EDIT_UNDO)->trigger();
    QCOMPARE(w.headCount(), 1);
    QCOMPARE(w.tmpl().totalPages, 10);
}

// Cut-and-stack piles of ticket and stub laid out for 125 pages; Total Pages typed key by key.
// The offer names the value in the field at every keystroke, leaves when the seeds fit again,
// shows with field help off, moves nothing in the panel, and is reached by Tab and by Alt+M.
void TestSettingsPanel::renumberOffer()
{
    Window w(16, [](Template &t) {
        for (int k = 0; k < 16; ++k)
            t.heads[k].seed = k / 2 * 125;
        t.totalPages = 125;
    });
    w.display.toggleView(VIEW_FIELD_HELP);
    QApplication::processEvents(); // the panel laid out in its scroll area
    QWidget *add = w.panel->addButton();
    QWidget *list = w.panel->headList();
    const QRect addAt(add->mapTo(w.panel, QPoint()), add->size());
    const QRect listAt(list->mapTo(w.panel, QPoint()), list->size());
    const QSize panelHint = w.panel->minimumSizeHint();
    auto seeds = [&] {
        QList<int> s;
        for (const Head &head : w.tmpl().heads)
            s << head.seed;
        return s;
    };
    const QList<int> laidOut = seeds();

    w.type(w.panel->totalPages(), QString());
    QString typed;
    for (QChar c : QStringLiteral("20000")) {
        typed += c;
        QTest::keyClick(w.panel->totalPages(), c.toLatin1());
        QApplication::processEvents();
        QVERIFY2(
            w.panel->offerText() ==
                QStringLiteral("Renumber the tickets for %1 pages (cut and stack)?").arg(typed),
            qPrintable(w.panel->offerText()));
    }
    QVERIFY(w.panel->canTakeOffer());
    QVERIFY(w.panel->findChild<QWidget *>("offer")->isVisible());
    QVERIFY(w.panel->findChild<QWidget *>("fieldHelp")->isHidden());
    QCOMPARE(QRect(add->mapTo(w.panel, QPoint()), add->size()), addAt);
    QCOMPARE(QRect(list->mapTo(w.panel, QPoint()), list->size()), listAt);
    QCOMPARE(w.panel->minimumSizeHint(), panelHint);

    // Typed back, the seeds fit again and the offer goes.
    w.type(w.panel->totalPages(), QStringLiteral("125"));
    QVERIFY2(w.panel->offerText().isEmpty(), qPrintable(w.panel->offerText()));

    // Beyond what the seeds can hold, it says so and offers nothing to press.
    w.type(w.panel->totalPages(), QStringLiteral("9999999"));
    QVERIFY(w.panel->offerText().contains("cannot be renumbered for 9999999 pages"));
    QVERIFY(!w.panel->canTakeOffer());
    QTest::keyClick(w.panel->totalPages(), Qt::Key_W, Qt::AltModifier);
    QApplication::processEvents();
    QCOMPARE(seeds(), laidOut);

    // Tab from the last field reaches the button; Alt+W presses it: one undo step, stubs keep their
    // ticket's seed, and the description box is back.
    w.type(w.panel->totalPages(), QStringLiteral("200"));
    w.panel->alignment()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.panel->findChild<QWidget *>("renumberTickets"));
    w.panel->totalPages()->setFocus();
    const int before = w.steps();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(w.panel->offerText().isEmpty());
    QList<int> expected;
    for (int k = 0; k < 16; ++k)
        expected << k / 2 * 200;
    QCOMPARE(seeds(), expected);
    QCOMPARE(w.steps(), before + 1);
    QCOMPARE(w.tmpl().totalPages, 200);
    QVERIFY(w.panel->findChild<QWidget *>("fieldHelp")->isHidden());
    w.display.toggleView(VIEW_FIELD_HELP);
    QVERIFY(w.panel->findChild<QWidget *>("fieldHelp")->isVisible());
}

void TestSettingsPanel::panelWithoutWindow_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("digits list open") << "digits";
    QTest::newRow("typing in a field") << "typing";
}

// The panel and its controller need no main window: it shows the editor and writes to it, and
// deleted while it is in use (a list open, a field being typed in), it takes its controller with
// it, and nothing of it hears the editor afterwards.
void TestSettingsPanel::panelWithoutWindow()
{
    QFETCH(QString, state);
    EditorController editor;
    DisplaySettings display;
    editor.reset(newTemplate());
    auto panel = std::make_unique<CLeftDialogBar>();
    panel->InitFields();
    panel->setEditor(&editor, display);
    const QPointer<PanelController> controller = panel->controller();
    panel->show();
    QVERIFY(QTest::qWaitForWindowActive(panel.get()));
    QCOMPARE(panel->headList()->count(), 1);

    // The editor to the panel, the panel to the editor.
    editor.setNumber(EditorController::Run::StartNumber, 42);
    QCOMPARE(panel->startNumber()->text(), QStringLiteral("42"));
    QTest::mouseClick(panel->addButton(), Qt::LeftButton);
    QCOMPARE(editor.tmpl().heads.size(), 2);
    QCOMPARE(panel->headList()->count(), 2);
    panel->startNumber()->setFocus();
    QTRY_VERIFY(panel->startNumber()->hasFocus());
    QTest::keyClick(panel->startNumber(), Qt::Key_End);
    QTest::keyClicks(panel->startNumber(), "7");
    QCOMPARE(editor.tmpl().startNumber, 427);

    if (state == u"digits") {
        editor.selectAll();
        panel->digits()->setFocus();
        panel->digits()->showPopup();
        QVERIFY(panel->digits()->view()->isVisible());
    }
    panel.reset();
    QVERIFY(controller.isNull());
    // Nothing listens any more: the editor goes on without the panel.
    editor.endRun();
    editor.setNumber(EditorController::Run::StartNumber, 5);
    editor.selectAll();
    editor.undo();
    QCOMPARE(editor.tmpl().startNumber, 427);
}

QTEST_MAIN(TestSettingsPanel)
#include "tst_settingspanel.moc"
