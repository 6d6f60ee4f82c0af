#include "dialogs/dlgregister.h"
#include "dialogs/dlgregisterlocation.h"
#include "dialogs/dlgvoidnumbers.h"
#include "messagebox.h"
#include "register/numberregister.h"
#include "register/numberruns.h"
#include "testenv.h"
#include "testtemplate.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

const QString kSeries = QStringLiteral("6f1c2a4e-9b1d-4c55-8a0e-3d2f7b9e1c01");
const QString kOther = QStringLiteral("0b7e93d2-51a4-4f0e-a7a2-cc31e0f5a9b4");

QList<NumberRun> runs(qint64 first, qint64 last)
{
    return {NumberRun{first, last, 1}};
}

// A register in the test's home, filled through its own interface as jobs fill it.
struct Register
{
    std::unique_ptr<NumberRegister> reg;
    QString error;

    Register() { reg = NumberRegister::open(RegisterLocation::defaultLocation(), &error); }

    // A job of `numbers` on `sheets`; `sent` of them issued when it ends (none: released).
    qint64 job(const QString &series, QList<NumberRun> numbers, const QString &sheets,
               std::optional<QList<NumberRun>> sent = {}, bool reprint = false,
               const QString &path = QString(), const QString &name = QStringLiteral("Invoices"))
    {
        RegisterClaim claim;
        claim.seriesId = series;
        claim.seriesName = name;
        claim.templatePath = path;
        claim.destination = QStringLiteral("Office");
        claim.sheets = sheets;
        claim.reprint = reprint;
        claim.numbers = [numbers](std::optional<qint64>) { return numbers; };
        std::optional<RegisterOverlap> overlap;
        const std::optional<Reservation> r = reg->reserve(claim, &overlap, &error);
        if (!r)
            return 0;
        if (!reg->finish(r->job, sent.value_or(numbers), sheets, QStringLiteral("Office"), &error))
            return 0;
        return r->job;
    }
};

// Sheet n prints number n.
Template invoices(const QString &series = kSeries)
{
    Template t = newTemplate();
    t.totalPages = 100;
    t.seriesId = series;
    t.seriesName = QStringLiteral("Invoices");
    return t;
}

QTableView *jobs(QDialog &d)
{
    return d.findChild<QTableView *>(QStringLiteral("jobs"));
}

int rowsOf(QDialog &d)
{
    return jobs(d)->model()->rowCount();
}

QString cellText(QTableView *table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

QPushButton *button(QWidget &d, const char *name)
{
    return d.findChild<QPushButton *>(QLatin1String(name));
}

QStringList column(QAbstractItemView *table, int column)
{
    QStringList cells;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        cells << table->model()->index(row, column).data().toString();
    return cells;
}

// Types into the Void dialog and presses its Void button.
ModalAnswers::Handler voidWith(const QString &numbers, const QString &reason,
                               bool *okWithoutReason = nullptr)
{
    return [=](QWidget *w) {
        auto *field = w->findChild<QLineEdit *>(QStringLiteral("numbers"));
        if (!numbers.isNull())
            field->setText(numbers);
        if (okWithoutReason)
            *okWithoutReason = button(*w, "void")->isEnabled();
        w->findChild<QLineEdit *>(QStringLiteral("reason"))->setText(reason);
        QTest::mouseClick(button(*w, "void"), Qt::LeftButton);
    };
}

} // namespace

class TestDlgRegister : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void listsTheSeriesJobs();
    void findsTheTemplatesSeries_data();
    void findsTheTemplatesSeries();
    void reprintGivesTheJobsSheets();
    void reprintOfAContinuedJob_data();
    void reprintOfAContinuedJob();
    void voidNeedsNumbersAndAReason();
    void gapsSayWhy();
    void exportWritesTheRecords_data();
    void exportWritesTheRecords();
    void continueAfterTheHighest();
    void renameAndPickSeries();
    void renameBeforeAnyJob();
    void unreachableRegisterIsSaid_data();
    void unreachableRegisterIsSaid();
    void locationIsTriedBeforeItIsKept_data();
    void locationIsTriedBeforeItIsKept();
    void environmentWinsAndIsSaid();
    void passwordsAreNeverKept_data();
    void passwordsAreNeverKept();
};

void TestDlgRegister::initTestCase()
{
    setTestApplicationNames();
}

void TestDlgRegister::init()
{
    QSettings().clear();
    QFile::remove(RegisterLocation::defaultLocation().target);
}

// Every job of the series, newest first, with its numbers, sheets and state; another series'
// jobs are not among them.
void TestDlgRegister::listsTheSeriesJobs()
{
    Register r;
    QVERIFY2(r.reg, qPrintable(r.error));
    const qint64 first = r.job(kSeries, runs(1, 50), QStringLiteral("1-50"));
    QVERIFY2(first, qPrintable(r.error));
    QVERIFY(r.job(kSeries, runs(51, 60), QStringLiteral("51-60"), QList<NumberRun>()));
    QVERIFY(r.job(kSeries, runs(1, 5), QStringLiteral("1-5"), {}, true));
    QVERIFY(r.reg->voidNumbers(kSeries, runs(70, 72), QStringLiteral("jammed"), &r.error));
    QVERIFY(r.job(kOther, runs(1, 10), QStringLiteral("1-10"), {}, false, {},
                  QStringLiteral("Raffle")));

    CDlgRegister dialog(invoices(), QString());
    QTableView *table = jobs(dialog);
    QCOMPARE(table->model()->rowCount(), 4);
    QCOMPARE(column(table, 7),
             (QStringList{"void: jammed", QStringLiteral("reprint of job %1").arg(first),
                          "released", "issued"}));
    QCOMPARE(column(table, 5), (QStringList{"70-72", "1-5", "51-60", "1-50"}));
    QCOMPARE(column(table, 6).mid(1), (QStringList{"1-5", "51-60", "1-50"}));
    QCOMPARE(cellText(table, 3, 4), QStringLiteral("Office"));
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("status"))->isHidden());
    // The jobs have the keys at once: a job is chosen with the arrows, then its button's letter.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), table);
}

void TestDlgRegister::findsTheTemplatesSeries_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("rows");
    QTest::newRow("by its id") << kSeries << false << 1;
    QTest::newRow("a file from before the register, by its path") << QString() << true << 1;
    QTest::newRow("never printed") << kOther << true << 0;
}

// The template's series by its id, or an older file's by the path it printed from; a template
// never printed shows nothing to continue or reprint.
void TestDlgRegister::findsTheTemplatesSeries()
{
    QFETCH(QString, series);
    QFETCH(bool, saved);
    QFETCH(int, rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("invoices.sqt"));
    Register r;
    QVERIFY(r.job(kSeries, runs(1, 50), QStringLiteral("1-50"), {}, false, path));
    CDlgRegister dialog(invoices(series), saved ? path : QString());
    QCOMPARE(rowsOf(dialog), rows);
    QCOMPARE(button(dialog, "continueNumbering")->isEnabled(), rows > 0);
    QCOMPARE(button(dialog, "reprint")->isEnabled(), rows > 0);
    QVERIFY(dialog.findChild<QComboBox *>(QStringLiteral("series"))
                ->currentText()
                .contains(QStringLiteral("this template's")));
}

// Reprint gives the chosen job's sheets while the template still prints the job's numbers on
// them; once the numbering has moved on it says so and stays open. A released job has nothing
// to reprint.
void TestDlgRegister::reprintGivesTheJobsSheets()
{
    Register r;
    QVERIFY(r.job(kSeries, runs(11, 20), QStringLiteral("11-20")));
    QVERIFY(r.job(kSeries, runs(21, 30), QStringLiteral("21-30"), QList<NumberRun>()));
    {
        CDlgRegister dialog(invoices(), QString());
        QVERIFY(!button(dialog, "reprint")->isEnabled()); // the released job, chosen first
        jobs(dialog)->selectRow(1);
        QTest::mouseClick(button(dialog, "reprint"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.outcome(), CDlgRegister::Outcome::Reprint);
        QCOMPARE(dialog.reprintSheets().toString(), QStringLiteral("11-20"));
    }
    Template moved = invoices();
    moved.startNumber = 101;
    CDlgRegister dialog(moved, QString());
    jobs(dialog)->selectRow(1);
    QString message;
    ModalAnswers answers({answerMessage(&message)});
    QTest::mouseClick(button(dialog, "reprint"), Qt::LeftButton);
    QVERIFY(message.contains(QStringLiteral("numbering has changed")));
    QCOMPARE(dialog.outcome(), CDlgRegister::Outcome::None);
}

// A job continued from where its series stopped (Start after Them, --continue) printed other
// numbers than the template's on its sheets: its reprint is numbered from the job's first number
// as the job was, for the template's count of sheets or for the job's own.
void TestDlgRegister::reprintOfAContinuedJob_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::newRow("the template's count") << qint64(101) << qint64(200);
    QTest::newRow("a count of its own") << qint64(101) << qint64(105);
}

void TestDlgRegister::reprintOfAContinuedJob()
{
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    Register r;
    QVERIFY(r.job(kSeries, runs(1, 100), QStringLiteral("1-100")));
    QVERIFY(r.job(kSeries, runs(first, last), QStringLiteral("1-%1").arg(last - first + 1),
                  runs(first, last)));
    CDlgRegister dialog(invoices(), QString());
    jobs(dialog)->selectRow(0); // the newest
    QTest::mouseClick(button(dialog, "reprint"), Qt::LeftButton);
    QCOMPARE(dialog.outcome(), CDlgRegister::Outcome::Reprint);
    QVERIFY(dialog.reprintTemplate());
    const SheetSelection chosen = dialog.reprintSheets();
    QCOMPARE(chosen.toString(), QStringLiteral("1-%1").arg(last - first + 1));
    QCOMPARE(NumbersOn(dialog.reprintTemplate()->forPrinting(), chosen), runs(first, last));
}

// Void... comes with the chosen job's numbers and voids nothing without a reason; a typed range
// voids those numbers, and the void is listed at once.
void TestDlgRegister::voidNeedsNumbersAndAReason()
{
    Register r;
    QVERIFY(r.job(kSeries, runs(1, 20), QStringLiteral("1-20")));
    CDlgRegister dialog(invoices(), QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    bool okWithoutReason = true;
    QString filled;
    ModalAnswers answers({[&](QWidget *w) {
        filled = w->findChild<QLineEdit *>(QStringLiteral("numbers"))->text();
        voidWith(QStringLiteral("5-7, 9"), QStringLiteral("  spoilt in a jam "),
                 &okWithoutReason)(w);
    }});
    QTest::mouseClick(button(dialog, "void"), Qt::LeftButton);
    QCOMPARE(answers.seen, QStringList{"CDlgVoidNumbers"});
    QCOMPARE(filled, QStringLiteral("1-20"));
    QVERIFY(!okWithoutReason);
    QCOMPARE(rowsOf(dialog), 2);
    QCOMPARE(cellText(jobs(dialog), 0, 7), QStringLiteral("void: spoilt in a jam"));
    // Listed again, the columns still fill the table.
    QTRY_COMPARE(jobs(dialog)->horizontalHeader()->length(), jobs(dialog)->viewport()->width());
    const QList<RegisterJob> recorded = r.reg->jobs(kSeries, &r.error);
    QCOMPARE(recorded.size(), 2);
    QCOMPARE(recorded.last().state, RegisterJobState::Void);
    QCOMPARE(recorded.last().reason, QStringLiteral("spoilt in a jam"));
    QCOMPARE(NumberRuns::count(recorded.last().reserved) +
                 NumberRuns::count(recorded.last().issued),
             qint64(4));

    // Numbers that are no list: the dialog says why and voids nothing.
    CDlgVoidNumbers typed{QString()};
    typed.findChild<QLineEdit *>(QStringLiteral("reason"))->setText(QStringLiteral("why"));
    typed.findChild<QLineEdit *>(QStringLiteral("numbers"))->setText(QStringLiteral("12-x"));
    QVERIFY(!button(typed, "void")->isEnabled());
    QVERIFY(!typed.findChild<QLabel *>(QStringLiteral("problem"))->text().isEmpty());
}

// The gaps report lists what was not issued between the lowest and the highest number, and why.
void TestDlgRegister::gapsSayWhy()
{
    Register r;
    QVERIFY(r.job(kSeries, runs(1, 10), QStringLiteral("1-10")));
    const qint64 released =
        r.job(kSeries, runs(11, 15), QStringLiteral("11-15"), QList<NumberRun>());
    QVERIFY(r.job(kSeries, runs(21, 30), QStringLiteral("21-30")));
    QVERIFY(r.reg->voidNumbers(kSeries, runs(16, 17), QStringLiteral("torn"), &r.error));
    CDlgRegister dialog(invoices(), QString());
    QStringList numbers, why;
    ModalAnswers answers({[&](QWidget *w) {
        auto *table = w->findChild<QTableWidget *>(QStringLiteral("gaps"));
        numbers = column(table, 0);
        why = column(table, 2);
        w->close();
    }});
    QTest::mouseClick(button(dialog, "gaps"), Qt::LeftButton);
    QCOMPARE(numbers, (QStringList{"11-15", "16-17", "18-20"}));
    QCOMPARE(why, (QStringList{QStringLiteral("released: job %1 did not send them").arg(released),
                               "void: torn", "no job took them"}));
}

void TestDlgRegister::exportWritesTheRecords_data()
{
    QTest::addColumn<bool>("json");
    QTest::newRow("CSV") << false;
    QTest::newRow("JSON") << true;
}

// Export writes the register's records of the series in place of the file chosen.
void TestDlgRegister::exportWritesTheRecords()
{
    QFETCH(bool, json);
    Register r;
    QVERIFY(r.job(kSeries, runs(1, 10), QStringLiteral("1-10")));
    QTemporaryDir dir;
    const QString path = dir.filePath(json ? "audit.json" : "audit.csv");
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("an earlier export, longer") > 0);
    earlier.close();
    CDlgRegister dialog(invoices(), QString());
    dialog.setExportChooser([&](QWidget *, const QString &, bool *asJson) {
        *asJson = json;
        return path;
    });
    QTest::mouseClick(button(dialog, "export"), Qt::LeftButton);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    if (!json) {
        QCOMPARE(bytes, r.reg->exportCsv(kSeries, &r.error));
        return;
    }
    // The same records; only the time of the export differs.
    QJsonObject got = QJsonDocument::fromJson(bytes).object();
    QJsonObject expected = QJsonDocument::fromJson(r.reg->exportJson(kSeries, &r.error)).object();
    QVERIFY(got.contains("exported") && !got.value("records").toArray().isEmpty());
    got.remove("exported");
    expected.remove("exported");
    QCOMPARE(got, expected);
}

// Continue gives the number after the highest issued or reserved, a reprint's included.
void TestDlgRegister::continueAfterTheHighest()
{
    Register r;
    QVERIFY(r.job(kSeries, runs(1, 50), QStringLiteral("1-50")));
    QVERIFY(r.job(kSeries, runs(51, 80), QStringLiteral("51-80"), runs(51, 60)));
    CDlgRegister dialog(invoices(), QString());
    QTest::mouseClick(button(dialog, "continueNumbering"), Qt::LeftButton);
    QCOMPARE(dialog.outcome(), CDlgRegister::Outcome::ContinueNumbering);
    QCOMPARE(dialog.nextNumber(), *r.reg->nextNumber(kSeries, &r.error));
    QVERIFY(dialog.nextNumber() > 60);
}

// Rename renames the series in the register and in the template; another series picked becomes
// the template's, and only its own series can be continued or reprinted.
void TestDlgRegister::renameAndPickSeries()
{
    Register r;
    QVERIFY(r.job(kSeries, runs(1, 50), QStringLiteral("1-50")));
    QVERIFY(r.job(kOther, runs(1, 10), QStringLiteral("1-10"), {}, false, {},
                  QStringLiteral("Raffle")));
    CDlgRegister dialog(invoices(), QString());
    QVERIFY(!button(dialog, "useSeries")->isEnabled());
    {
        ModalAnswers answers({[](QWidget *w) {
            auto *input = qobject_cast<QInputDialog *>(w);
            input->setTextValue(QStringLiteral("Invoices 2027"));
            input->accept();
        }});
        QTest::mouseClick(button(dialog, "renameSeries"), Qt::LeftButton);
        QCOMPARE(answers.seen, QStringList{"QInputDialog"});
    }
    QVERIFY(dialog.series());
    QCOMPARE(dialog.series()->id, kSeries);
    QCOMPARE(dialog.series()->name, QStringLiteral("Invoices 2027"));
    bool renamed = false;
    for (const SeriesInfo &s : r.reg->allSeries(&r.error))
        renamed = renamed || (s.id == kSeries && s.name == QStringLiteral("Invoices 2027"));
    QVERIFY(renamed);

    auto *box = dialog.findChild<QComboBox *>(QStringLiteral("series"));
    box->setCurrentIndex(box->findData(kOther));
    QCOMPARE(rowsOf(dialog), 1);
    QVERIFY(!button(dialog, "continueNumbering")->isEnabled());
    QVERIFY(!button(dialog, "reprint")->isEnabled());
    QTest::mouseClick(button(dialog, "useSeries"), Qt::LeftButton);
    QCOMPARE(dialog.series()->id, kOther);
    QCOMPARE(dialog.series()->name, QStringLiteral("Raffle"));
    QVERIFY(button(dialog, "continueNumbering")->isEnabled());
    QVERIFY(box->currentText().contains(QStringLiteral("this template's")));
}

// A template whose series no job has printed yet is renamed in its file alone; one from before
// the register gets a series id with its name.
void TestDlgRegister::renameBeforeAnyJob()
{
    CDlgRegister dialog(invoices(QString()), QStringLiteral("/books/old invoices.sqt"));
    QString offered;
    ModalAnswers answers({[&](QWidget *w) {
        auto *input = qobject_cast<QInputDialog *>(w);
        offered = input->textValue();
        input->setTextValue(QStringLiteral("Invoices 2027"));
        input->accept();
    }});
    QTest::mouseClick(button(dialog, "renameSeries"), Qt::LeftButton);
    QCOMPARE(offered, QStringLiteral("Invoices"));
    QVERIFY(dialog.series());
    QVERIFY(!QUuid::fromString(dialog.series()->id).isNull());
    QCOMPARE(dialog.series()->name, QStringLiteral("Invoices 2027"));
    Register r;
    QVERIFY(r.reg->allSeries(&r.error).isEmpty());
}

void TestDlgRegister::unreachableRegisterIsSaid_data()
{
    QTest::addColumn<QString>("setting");
    QTest::newRow("a server that is not there")
        << QStringLiteral("postgresql:///sequora?host=/nonexistent-socket-folder");
    QTest::newRow("a file in a folder that cannot be made")
        << QStringLiteral("/proc/no-such-folder/register.sqlite");
}

// A register that cannot be reached is said in the dialog; only Register... and Close are left.
void TestDlgRegister::unreachableRegisterIsSaid()
{
    QFETCH(QString, setting);
    QSettings().setValue("register/location", setting);
    CDlgRegister dialog(invoices(), QString());
    auto *status = dialog.findChild<QLabel *>(QStringLiteral("status"));
    QVERIFY(!status->isHidden());
    QVERIFY2(status->text().contains(RegisterLocation::parse(setting).displayName()),
             qPrintable(status->text()));
    for (const char *name :
         {"reprint", "void", "gaps", "export", "continueNumbering", "renameSeries", "useSeries"})
        QVERIFY2(!button(dialog, name)->isEnabled(), name);
    QVERIFY(button(dialog, "registerLocation")->isEnabled());
    QCOMPARE(rowsOf(dialog), 0);
}

void TestDlgRegister::locationIsTriedBeforeItIsKept_data()
{
    QTest::addColumn<QString>("kind"); // the radio button's name
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kept");
    QTest::newRow("this computer's") << "defaultRegister" << QString() << true;
    QTest::newRow("another file") << "fileRegister" << QStringLiteral("shop/register.sqlite")
                                  << true;
    QTest::newRow("a server that is not there")
        << "serverRegister" << QStringLiteral("postgresql:///sequora?host=/nonexistent-socket")
        << false;
    QTest::newRow("not a URI") << "serverRegister" << QStringLiteral("shop-server/sequora")
                               << false;
    QTest::newRow("no file given") << "fileRegister" << QString() << false;
}

// OK keeps a location only once the register there opens; one that does not is said and the
// setting stays as it was.
void TestDlgRegister::locationIsTriedBeforeItIsKept()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("shop"));
    const QString earlier = dir.filePath("earlier.sqlite");
    QSettings().setValue("register/location", earlier);
    CDlgRegisterLocation dialog;
    dialog.findChild<QRadioButton *>(kind)->setChecked(true);
    const QString text = kind == "fileRegister" && !typed.isEmpty() ? dir.filePath(typed) : typed;
    if (kind == "fileRegister")
        dialog.findChild<QLineEdit *>("registerFile")->setText(text);
    else if (kind == "serverRegister")
        dialog.findChild<QLineEdit *>("registerUri")->setText(text);
    const QString message = pressOkOn(dialog);
    QCOMPARE(dialog.result() == QDialog::Accepted, kept);
    QCOMPARE(message.isEmpty(), kept);
    QCOMPARE(CDlgRegisterLocation::storedSetting(), kept ? text : earlier);
    if (kept && kind == "fileRegister")
        QVERIFY(QFile::exists(text)); // made by the trial
}

// SEQUORA_REGISTER is used in place of the window's setting, and both dialogs say so.
void TestDlgRegister::environmentWinsAndIsSaid()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("shop.sqlite");
    {
        CDlgRegisterLocation plain;
        QVERIFY(plain.findChild<QLabel *>("overridden")->isHidden());
    }
    qputenv("SEQUORA_REGISTER", file.toUtf8());
    CDlgRegisterLocation dialog;
    auto *note = dialog.findChild<QLabel *>("overridden");
    const bool shown = !note->isHidden() && note->text().contains(file);
    CDlgRegister reg(invoices(), QString());
    const QString where = reg.findChild<QLabel *>("where")->text();
    qunsetenv("SEQUORA_REGISTER");
    QVERIFY(shown);
    QVERIFY2(where.contains(file), qPrintable(where));
}

void TestDlgRegister::passwordsAreNeverKept_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("without");
    QTest::newRow("user and password")
        << "postgresql://clerk:s3cret@/sequora?host=/nonexistent-socket"
        << "postgresql://clerk@/sequora?host=/nonexistent-socket";
    QTest::newRow("a password parameter")
        << "postgresql:///sequora?host=/nonexistent-socket&password=s3cret"
        << "postgresql:///sequora?host=/nonexistent-socket";
    QTest::newRow("several hosts") << "postgres://clerk:s3cret@h1:5432,h2:5432/sequora"
                                   << "postgres://clerk@h1:5432,h2:5432/sequora";
    QTest::newRow("no password") << "postgresql://clerk@shop/sequora"
                                 << "postgresql://clerk@shop/sequora";
}

// A password is taken out of a URI before it is tried, with a warning: what is stored (and
// shown again) never holds it.
void TestDlgRegister::passwordsAreNeverKept()
{
    QFETCH(QString, uri);
    QFETCH(QString, without);
    bool removed = false;
    QCOMPARE(CDlgRegisterLocation::withoutPassword(uri, &removed), without);
    QCOMPARE(removed, uri != without);
    if (!uri.contains("nonexistent-socket"))
        return;
    QSettings().setValue("register/location", uri); // as a hand-edited setting holds it
    CDlgRegisterLocation dialog;
    auto *field = dialog.findChild<QLineEdit *>("registerUri");
    QVERIFY(!field->text().contains("s3cret"));
    field->setText(uri);
    QString warning, refusal;
    ModalAnswers answers({answerMessage(&warning), answerMessage(&refusal)});
    dialog.accept();
    QVERIFY(warning.contains("password"));
    QVERIFY2(refusal.contains("stays as it was"), qPrintable(refusal));
    QVERIFY(!refusal.contains("s3cret"));
    QVERIFY(!field->text().contains("s3cret"));
}

QTEST_MAIN(TestDlgRegister)
#include "tst_dlgregister.moc"
