/*
 * Drives the data file dialog through its widgets and checks what it shows, what it hands back and
 * when it can be closed. The helpers build the input files in a temporary folder. Each test then
 * opens a dialog on one of them, finds its controls by object name and compares them with the
 * dialog's own accessors. Modal windows are answered by a ModalAnswers set up beforehand, since
 * the call that opens one does not return until it is closed. All tests share one folder, so each
 * writes files under names of its own.
 */
#include "dialogs/dialogmnemonics.h"
#include "dialogs/dlgdatafile.h"
#include "messagebox.h"
#include "testenv.h"
#include "testguests.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <quazip.h>
#include <quazipfile.h>

namespace {

// Stops the whole run with qFatal on failure, because QVERIFY cannot be used in a function that
// returns a value. Empty bytes are fine: write() returns 0, which equals the size, and an empty
// file is left.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A workbook of two sheets: "Prizes" (Name, Price) and "Seats" (Seat), two rows each.
QString writeWorkbook(const QTemporaryDir &dir, const QString &name)
{
    // Common start of the relationship types; "officeDocument" and "worksheet" are added to it
    // below.
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // An inline string keeps its text in the cell, so the workbook needs no shared strings part.
    // The text goes in unescaped and must hold no XML markup characters.
    const auto cell = [](const char *text) {
        return QByteArray("<c t=\"inlineStr\"><is><t>") + text + "</t></is></c>";
    };
    const auto sheet = [](const QByteArray &rows) {
        return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
               "<sheetData>" +
               rows + "</sheetData></worksheet>";
    };
    // A reader follows these parts by id: _rels/.rels leads to xl/workbook.xml, whose r:id "rId2"
    // for "Seats" is looked up in workbook.xml.rels and gives worksheets/sheet2.xml. Change an id
    // or a path in one part and the other has to follow.
    const QList<std::pair<QString, QByteArray>> parts{
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rel + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Prizes\" sheetId=\"1\" r:id=\"rId1\"/>"
         "<sheet name=\"Seats\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rel +
             "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
             rel + "worksheet\" Target=\"worksheets/sheet2.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         sheet("<row>" + cell("Name") + cell("Price") + "</row><row>" + cell("Car") + cell("1") +
               "</row><row>" + cell("Bike") + cell("2") + "</row>")},
        {"xl/worksheets/sheet2.xml", sheet("<row>" + cell("Seat") + "</row><row>" + cell("A1") +
                                           "</row><row>" + cell("A2") + "</row>")},
    };
    const QString path = dir.filePath(name);
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        qFatal("cannot write %s", qPrintable(path));
    for (const auto &[part, bytes] : parts) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part)) ||
            file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(part));
        // QuaZip writes one entry at a time, so this one must be closed before the next is opened.
        file.close();
    }
    // Closing writes the zip's central directory, without which the file cannot be read as an
    // archive.
    zip.close();
    return path;
}

// Needs a header item set for each column: horizontalHeaderItem() returns null where there is
// none.
QStringList headerOf(const QTableWidget *table)
{
    QStringList names;
    for (int c = 0; c < table->columnCount(); ++c)
        names << table->horizontalHeaderItem(c)->text();
    return names;
}

} // namespace

class TestDlgDataFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void chosenFileShowsItsFirstRows();
    void typedPathShowsBeforeOk();
    void unreadableFileIsSaid_data();
    void unreadableFileIsSaid();
    void workbookSheetChosen();
    void removeOnlyWithAFile();
    void mnemonicsAreUnique();

private:
    // Lives as long as the test object, so files of earlier tests are still there in later ones.
    // The "missing" row relies on no test writing missing.csv.
    QTemporaryDir m_dir;
};

// "..." chooses the file: its columns head the table over its first rows, the count of all of
// them is said, and OK takes it.
void TestDlgDataFile::chosenFileShowsItsFirstRows()
{
    // More rows than the preview holds, so that the count of the whole file (25) differs from the
    // rows in the table.
    const QString path = writeGuests(m_dir, QStringLiteral("guests.csv"), 25);
    CDlgDataFile dialog(QString(), QString(), m_dir.path());
    auto *ok = dialog.findChild<QPushButton *>("ok");
    auto *table = dialog.findChild<QTableWidget *>("rows");
    QVERIFY(!ok->isEnabled());
    QString folder;
    ModalAnswers answers({[&](QWidget *w) {
        auto *chooser = qobject_cast<QFileDialog *>(w);
        // A failed QVERIFY here leaves just the lambda; the test itself runs on to the checks
        // after the click.
        QVERIFY(chooser);
        folder = chooser->directory().absolutePath();
        chooser->selectFile(path);
        // QFileDialog declares accept() protected. Through QDialog it can be called, and being
        // virtual it still runs the chooser's own version.
        static_cast<QDialog *>(chooser)->accept();
    }});
    dialog.findChild<QPushButton *>("browse")->click();
    QCOMPARE(answers.seen, QStringList{"QFileDialog"});
    QCOMPARE(folder, QDir(m_dir.path()).absolutePath());
    QCOMPARE(dialog.path(), path);
    // The field shows the path with the platform's separators, while path() keeps Qt's forward
    // slashes.
    QCOMPARE(dialog.findChild<QLineEdit *>("path")->text(), QDir::toNativeSeparators(path));
    QCOMPARE(headerOf(table), QStringList({"Name", "Seat"}));
    QCOMPARE(table->rowCount(), CDlgDataFile::PREVIEW_ROWS);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Guest 1"));
    // Indexes start at 0: row 19 is the twentieth guest, column 1 the seat.
    QCOMPARE(table->item(19, 1)->text(), QStringLiteral("A20"));
    QCOMPARE(dialog.rowCount(), qint64(25));
    QCOMPARE(dialog.columns(), QStringList({"Name", "Seat"}));
    QVERIFY2(dialog.statusText().contains(QLatin1String("25 rows")),
             qPrintable(dialog.statusText()));
    QVERIFY(ok->isEnabled());
    // A CSV file has no sheets to choose from.
    QVERIFY(!dialog.findChild<QComboBox *>("sheet")->isEnabled());
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// Enter in a path typed shows that file and leaves the dialog open; Enter once it is shown takes
// it.
void TestDlgDataFile::typedPathShowsBeforeOk()
{
    // The row counts differ (3 and 7), so rowCount() tells which file is shown.
    const QString first = writeGuests(m_dir, QStringLiteral("first.csv"), 3);
    const QString second = writeGuests(m_dir, QStringLiteral("second.csv"), 7);
    CDlgDataFile dialog(first, QString(), m_dir.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.rowCount(), qint64(3));
    auto *field = dialog.findChild<QLineEdit *>("path");
    field->setFocus();
    // With the old path selected, the typed one replaces it instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, second);
    // The text no longer matches the file shown, so this Return loads it, and the count goes from
    // 3 to 7.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.path(), second);
    QCOMPARE(dialog.rowCount(), qint64(7));
    // Now the text and the file shown agree, and the same key accepts the dialog.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// A file that cannot be read says why (with its line where the reader names one); OK cannot take
// it, and the file shown before is not what the dialog hands back.
void TestDlgDataFile::unreadableFileIsSaid_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    // A null QByteArray means that no file is written. It is not the same as the empty one in the
    // "empty" row, which makes a file of 0 bytes.
    QTest::newRow("missing") << "missing.csv" << QByteArray() << "missing.csv cannot be read";
    QTest::newRow("folder") << "." << QByteArray() << "cannot be read";
    QTest::newRow("open quote") << "quote.csv" << QByteArray("Name,Seat\nA,1\n\"B,2\nC,3\n")
                                << "line 3";
    // The header can be read, but a file without a single row below it is refused too.
    QTest::newRow("no rows") << "header.csv" << QByteArray("Name,Seat\n")
                             << "header.csv has no rows";
    QTest::newRow("empty") << "empty.csv" << QByteArray("") << "empty.csv cannot be read";
    // Starts with a zip entry's signature, but no archive follows.
    QTest::newRow("damaged workbook")
        << "damaged.xlsx" << QByteArray("PK\x03\x04 not a zip") << "damaged.xlsx cannot be read";
}

void TestDlgDataFile::unreadableFileIsSaid()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    // A readable file is shown first, so the checks below prove that its rows and its readable
    // state are gone after the bad one.
    const QString good = writeGuests(m_dir, QStringLiteral("good.csv"), 2);
    // isNull(), not isEmpty(): with isEmpty() the "empty" row would write no file and test a
    // missing one instead.
    const QString path = bytes.isNull() ? m_dir.filePath(name) : writeFile(m_dir, name, bytes);
    CDlgDataFile dialog(good, QString(), m_dir.path());
    QVERIFY(dialog.readable());
    dialog.showFile(path);
    QVERIFY2(dialog.statusText().contains(says, Qt::CaseInsensitive),
             qPrintable(dialog.statusText()));
    QVERIFY(!dialog.readable());
    QVERIFY(!dialog.findChild<QPushButton *>("ok")->isEnabled());
    QCOMPARE(dialog.findChild<QTableWidget *>("rows")->rowCount(), 0);
    // Called directly, this gets past the disabled button, so accept() itself has to refuse. The
    // result stays at Rejected, the value a new dialog starts with.
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// A workbook lists its sheets and shows the first; a sheet chosen by keyboard (Alt+S, Down) shows
// that sheet and the dialog stays open; a sheet the template names that the workbook lacks says
// which sheets it has.
void TestDlgDataFile::workbookSheetChosen()
{
    const QString path = writeWorkbook(m_dir, QStringLiteral("book.xlsx"));
    CDlgDataFile dialog(path, QString(), m_dir.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *sheet = dialog.findChild<QComboBox *>("sheet");
    QVERIFY(sheet->isEnabled());
    QStringList names;
    for (int i = 0; i < sheet->count(); ++i)
        names << sheet->itemText(i);
    QCOMPARE(names, QStringList({"Prizes", "Seats"}));
    QCOMPARE(dialog.sheet(), QString()); // the first, by no name
    QCOMPARE(dialog.columns(), QStringList({"Name", "Price"}));
    // The sheet label's mnemonic passes the focus to its buddy, the sheet box.
    QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
    QVERIFY(sheet->hasFocus());
    // Down on a closed combo box moves to the next entry without opening the list: from "Prizes"
    // to "Seats".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.sheet(), QStringLiteral("Seats"));
    QCOMPARE(dialog.columns(), QStringList{"Seat"});
    QCOMPARE(dialog.rowCount(), qint64(2));

    // The workbook has no "Winners". The box still shows the name asked for, and the status lists
    // the sheets there are.
    CDlgDataFile renamed(path, QStringLiteral("Winners"), m_dir.path());
    QCOMPARE(renamed.findChild<QComboBox *>("sheet")->currentText(), QStringLiteral("Winners"));
    QVERIFY2(renamed.statusText().contains(QLatin1String("Prizes, Seats")),
             qPrintable(renamed.statusText()));
    QVERIFY(!renamed.findChild<QPushButton *>("ok")->isEnabled());
}

// Remove is there for a template that has a data file, and says so through exec()'s result.
void TestDlgDataFile::removeOnlyWithAFile()
{
    const QString path = writeGuests(m_dir, QStringLiteral("remove.csv"), 2);
    {
        CDlgDataFile dialog(QString(), QString(), m_dir.path());
        QVERIFY(!dialog.findChild<QPushButton *>("remove")->isEnabled());
    }
    CDlgDataFile dialog(path, QString(), m_dir.path());
    auto *remove = dialog.findChild<QPushButton *>("remove");
    QVERIFY(remove->isEnabled());
    // exec() blocks, so the click has to come from inside it. The modal window being answered here
    // is the dialog itself.
    ModalAnswers answers({[remove](QWidget *) { remove->click(); }});
    QCOMPARE(dialog.exec(), int(CDlgDataFile::Removed));
}

// Every Alt+letter reaches one control, and every label leads to its field.
void TestDlgDataFile::mnemonicsAreUnique()
{
    const QString path = writeGuests(m_dir, QStringLiteral("keys.csv"), 2);
    CDlgDataFile dialog(path, QString(), m_dir.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QStringList letters;
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        const QChar key = CDialogMnemonics::mnemonicOf(label->text());
        // Text without a mnemonic gives a null QChar and is passed over.
        if (key.isNull())
            continue;
        // A label cannot take the focus itself; without a buddy its letter would lead nowhere.
        QVERIFY2(label->buddy(), qPrintable(label->text()));
        letters << key;
    }
    // The base class takes in push buttons, tool buttons and check boxes alike.
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        const QChar key = CDialogMnemonics::mnemonicOf(button->text());
        if (!key.isNull())
            letters << key;
    }
    // The fixed count keeps the loop below from passing on an empty list. A control added with a
    // letter of its own has to be counted here.
    QCOMPARE(letters.size(), 4); // File, Sheet, Columns, Remove
    for (const QString &letter : letters)
        QVERIFY2(letters.count(letter) == 1, qPrintable(letter));
}

// Q_OBJECT in a .cpp file needs the generated .moc included at its end, after the class.
QTEST_MAIN(TestDlgDataFile)
#include "tst_dlgdatafile.moc"
