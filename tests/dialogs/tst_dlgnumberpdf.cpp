/*
 * Tests the dialog that numbers PDF files by setting its child widgets, found by object name, and
 * reading back what it makes of them. One test turns the controls into a StampRequest and checks
 * it field by field, writing no files. The other writes real PDFs to a temporary folder and calls
 * accept() itself, with ModalAnswers handlers replying to the message boxes that open on the way.
 */
#include "dialogs/dlgnumberpdf.h"
#include "messagebox.h"
#include "testpdf.h"
#include "testtemplate.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

class TestDlgNumberPdf : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Returns the full path, ready for addFiles(). The QFile closes as it goes out of scope, so
    // the bytes are on disk before the caller uses the path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

private slots:
    void requestFollowsTheControls();
    void asksBeforeNumberingSignedFiles();
};

void TestDlgNumberPdf::requestFollowsTheControls()
{
    CDlgNumberPdf dialog(newTemplate(), QString());
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("numberButton"));
    auto *files = dialog.findChild<QListWidget *>(QStringLiteral("files"));
    QVERIFY(ok && files);
    QVERIFY(!ok->isEnabled());
    dialog.addFiles({"/in/a.pdf", "/in/b.pdf", "/in/c.pdf"});
    QVERIFY2(!ok->isEnabled(), "no output yet");

    // The rows count from 0 and the steps build on each other: moving row 1 up turns a, b, c into
    // b, a, c, and row 2 is then still c, so removing it leaves b, a.
    files->setCurrentRow(1);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("moveUp")), Qt::LeftButton);
    files->setCurrentRow(2);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("removeFiles")),
                      Qt::LeftButton);
    dialog.findChild<QRadioButton *>(QStringLiteral("toFile"))->setChecked(true);
    QVERIFY(!dialog.findChild<QLineEdit *>(QStringLiteral("folder"))->isEnabled());
    dialog.findChild<QLineEdit *>(QStringLiteral("combined"))
        ->setText(QStringLiteral("/out/all.pdf"));
    QVERIFY(ok->isEnabled());
    dialog.findChild<QComboBox *>(QStringLiteral("numbering"))->setCurrentIndex(2);
    dialog.findChild<QComboBox *>(QStringLiteral("anchor"))->setCurrentIndex(7);
    dialog.findChild<QComboBox *>(QStringLiteral("layer"))->setCurrentIndex(1);

    const StampRequest request = dialog.request();
    QCOMPARE(request.files, QStringList({"/in/b.pdf", "/in/a.pdf"}));
    QCOMPARE(request.combined, QStringLiteral("/out/all.pdf"));
    QVERIFY(request.folder.isEmpty());
    QCOMPARE(request.numbering, StampNumbering::OnePerFile);
    QCOMPARE(request.anchor, StampAnchor::BottomRight);
    QVERIFY(request.under);
}

void TestDlgNumberPdf::asksBeforeNumberingSignedFiles()
{
    // The output gets a folder of its own because the numbered files keep the names of their
    // inputs, which lie in m_dir itself.
    QDir(m_dir.path()).mkdir(QStringLiteral("out"));
    CDlgNumberPdf dialog(newTemplate(), QString());
    dialog.addFiles({write(QStringLiteral("plain.pdf"), makeTestPdf({TestPage{}})),
                     write(QStringLiteral("signed.pdf"), makeSignedTestPdf())});
    dialog.findChild<QLineEdit *>(QStringLiteral("folder"))->setText(m_dir.filePath("out"));
    const auto standard = [](QMessageBox::StandardButton which) {
        return [which](QWidget *window) {
            // button() gives null for a button the box does not have, in which case the box is
            // left unanswered.
            if (auto *box = qobject_cast<QMessageBox *>(window); box && box->button(which))
                box->button(which)->click();
        };
    };
    const auto click = [](const QString &text) {
        return [text](QWidget *window) {
            for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
                if (b->text() == text)
                    return b->click();
        };
    };
    {
        // Cancel: nothing is written and the dialog stays open.
        ModalAnswers answers({standard(QMessageBox::Cancel)});
        dialog.accept();
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY2(answers.seen[0].contains(QLatin1String("signed.pdf")),
                 qPrintable(answers.seen[0]));
        // Rejected is also the result of a dialog that was never closed, so this shows that
        // accept() did not go through.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(QDir(m_dir.filePath("out")).isEmpty());
    }
    // The same dialog is accepted again: first the question about the signed file, then the
    // closing message, in that order.
    ModalAnswers answers({click(QStringLiteral("Number &Anyway")), standard(QMessageBox::Ok)});
    dialog.accept();
    QCOMPARE(answers.seen.size(), 2);
    QCOMPARE(answers.seen[1], QStringLiteral("message: 2 pages numbered."));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QDir(m_dir.filePath("out")).entryList(QDir::Files),
             QStringList({"plain.pdf", "signed.pdf"}));
}

QTEST_MAIN(TestDlgNumberPdf)
#include "tst_dlgnumberpdf.moc"
