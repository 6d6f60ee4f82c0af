/*
 * Lets the user choose which number register the window uses, and stores the choice in QSettings
 * only after a register has opened there. The constructor reads the stored setting, selects the
 * matching radio button and fills its field; kindChanged() keeps the fields in step with the
 * buttons. accept() takes the text from typedSetting(), checks its form, strips a password, opens
 * the register and then writes the setting. Each failure on that path returns with the dialog
 * still open and the stored setting untouched. An empty setting stands for the default register
 * throughout.
 */
#include "dlgregisterlocation.h"

#include "register/numberregister.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Reading and writing share this key; under another name, settings already stored would no longer
// be found.
const char kKey[] = "register/location";
} // namespace

// A missing key reads as an empty string, which is how accept() leaves the setting for the default
// register.
QString CDlgRegisterLocation::storedSetting()
{
    return QSettings().value(QLatin1String(kKey)).toString();
}

// The setting is read again on each call, so a location accepted in the dialog is seen by the next
// caller without being passed on.
RegisterLocation CDlgRegisterLocation::currentLocation()
{
    return RegisterLocation::resolve(QString(), storedSetting());
}

// Only text that parses as a PostgreSQL location is rewritten; anything else comes back unchanged,
// so a file path that happens to contain an @ is not cut.
QString CDlgRegisterLocation::withoutPassword(const QString &text, bool *removed)
{
    const RegisterLocation location = RegisterLocation::parse(text);
    // The register's own form for messages, which never holds a password.
    const QString without =
        location.kind == RegisterLocation::Postgres ? location.displayName() : text;
    // The answer comes from comparing the display form with the parsed target, so it relies on
    // displayName() returning a target without a password unchanged. Callers that only want the
    // text leave the pointer null.
    if (removed)
        *removed = without != location.target && location.kind == RegisterLocation::Postgres;
    return location.kind == RegisterLocation::Postgres ? without : text;
}

CDlgRegisterLocation::CDlgRegisterLocation(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDlgRegisterLocation"));
    setWindowTitle(tr("Number Register"));
    // A save dialog lets the user name a file that does not exist yet. The overwrite question is
    // turned off because picking a file here only fills in the field.
    m_chooseFile = [](QWidget *parent, const QString &start) {
        return QFileDialog::getSaveFileName(parent, tr("Register File"), start,
                                            tr("SQLite Databases (*.sqlite *.db);;All Files (*)"),
                                            nullptr, QFileDialog::DontConfirmOverwrite);
    };
    auto *intro = new QLabel(tr("Every job records the numbers it prints in the register, and "
                                "no job prints a number the register holds as printed."),
                             this);
    intro->setWordWrap(true);
    m_default = new QRadioButton(tr("&This computer's register"), this);
    m_default->setObjectName(QStringLiteral("defaultRegister"));
    auto *defaultPath =
        new QLabel(QDir::toNativeSeparators(RegisterLocation::defaultLocation().target), this);
    defaultPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_file = new QRadioButton(tr("Another SQLite &file:"), this);
    m_file->setObjectName(QStringLiteral("fileRegister"));
    m_filePath = new QLineEdit(this);
    m_filePath->setObjectName(QStringLiteral("registerFile"));
    auto *browse = new QPushButton(tr("&Browse..."), this);
    browse->setObjectName(QStringLiteral("browse"));
    m_browse = browse;
    m_server = new QRadioButton(tr("A &PostgreSQL database shared by workstations:"), this);
    m_server->setObjectName(QStringLiteral("serverRegister"));
    m_uri = new QLineEdit(this);
    m_uri->setObjectName(QStringLiteral("registerUri"));
    m_uri->setPlaceholderText(QStringLiteral("postgresql://shop-server/sequora"));
    m_uri->setAccessibleName(tr("Connection URI"));
    m_filePath->setAccessibleName(tr("Register file"));
    auto *note = new QLabel(tr("A password is not kept with the URI: give it in the password "
                               "file of PostgreSQL (~/.pgpass, or the file PGPASSFILE names)."),
                            this);
    note->setWordWrap(true);

    // The environment wins over the setting (as on the command line): said, so that a change
    // here that seems to do nothing is understood.
    auto *overridden = new QLabel(
        tr("SEQUORA_REGISTER is set (%1): it is used in place of this setting.")
            .arg(RegisterLocation::parse(qEnvironmentVariable("SEQUORA_REGISTER")).displayName()),
        this);
    overridden->setObjectName(QStringLiteral("overridden"));
    overridden->setWordWrap(true);
    // A variable holding nothing but blanks counts as not set, so the note stays hidden.
    overridden->setVisible(!qEnvironmentVariable("SEQUORA_REGISTER").trimmed().isEmpty());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgRegisterLocation::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] {
        // Browsing starts from the path already typed, or from the default register's folder when
        // the field is empty. A cancelled chooser returns an empty path, and the field then keeps
        // its text.
        const QString start = m_filePath->text().isEmpty()
                                  ? QFileInfo(RegisterLocation::defaultLocation().target).path()
                                  : m_filePath->text();
        const QString path = m_chooseFile(this, start);
        if (!path.isEmpty())
            m_filePath->setText(QDir::toNativeSeparators(path));
    });
    // The buttons exclude each other because they share the dialog as parent. A switch emits
    // toggled twice, once for the button going off and once for the one going on, so kindChanged()
    // runs for both.
    for (QRadioButton *b : {m_default, m_file, m_server})
        connect(b, &QRadioButton::toggled, this, &CDlgRegisterLocation::kindChanged);

    auto *grid = new QGridLayout;
    // Column 0 is as wide as a radio button's indicator and its spacing, which lines the fields up
    // under the button texts.
    const int indent = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                       style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    grid->setColumnMinimumWidth(0, indent);
    grid->addWidget(m_default, 0, 0, 1, 3);
    grid->addWidget(defaultPath, 1, 1, 1, 2);
    grid->addWidget(m_file, 2, 0, 1, 3);
    grid->addWidget(m_filePath, 3, 1);
    grid->addWidget(browse, 3, 2);
    grid->addWidget(m_server, 4, 0, 1, 3);
    grid->addWidget(m_uri, 5, 1, 1, 2);
    grid->addWidget(note, 6, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addWidget(overridden);
    layout->addStretch(1);
    layout->addWidget(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);

    // A stored password (a setting written by hand) is never shown.
    m_setting = withoutPassword(storedSetting());
    const RegisterLocation stored = RegisterLocation::parse(m_setting);
    // A setting that parses to no location falls back to the default button, like an empty one.
    if (m_setting.isEmpty() || stored.kind == RegisterLocation::None) {
        m_default->setChecked(true);
    } else if (stored.kind == RegisterLocation::Postgres) {
        m_server->setChecked(true);
        m_uri->setText(m_setting);
    } else {
        m_file->setChecked(true);
        m_filePath->setText(QDir::toNativeSeparators(m_setting));
    }
    // Called directly there is no sender, so this sets which fields are enabled without moving the
    // focus.
    kindChanged();
}

// Enabling comes before the focus calls because a disabled widget does not take the focus. The
// sender test lets only the button just chosen move it, not the one going off.
void CDlgRegisterLocation::kindChanged()
{
    m_filePath->setEnabled(m_file->isChecked());
    m_browse->setEnabled(m_file->isChecked());
    m_uri->setEnabled(m_server->isChecked());
    if (m_file->isChecked() && !m_filePath->hasFocus() && sender() == m_file)
        m_filePath->setFocus(Qt::OtherFocusReason);
    if (m_server->isChecked() && sender() == m_server)
        m_uri->setFocus(Qt::OtherFocusReason);
}

QString CDlgRegisterLocation::typedSetting() const
{
    // A relative path is made absolute against the current directory, so the stored setting means
    // the same file when the program is next started elsewhere. An empty path is returned as it
    // is, for accept() to refuse.
    if (m_file->isChecked()) {
        const QString path = m_filePath->text().trimmed();
        return path.isEmpty() ? path
                              : QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath();
    }
    if (m_server->isChecked())
        return m_uri->text().trimmed();
    return {};
}

void CDlgRegisterLocation::accept()
{
    QString setting = typedSetting();
    // Empty text has to be stopped here: further down an empty setting means the default register,
    // which would be chosen without the user having asked for it.
    if ((m_file->isChecked() || m_server->isChecked()) && setting.isEmpty()) {
        QMessageBox::information(this, QApplication::applicationName(),
                                 m_file->isChecked() ? tr("Give the register's file.")
                                                     : tr("Give the database's connection URI."),
                                 QMessageBox::Ok);
        (m_file->isChecked() ? m_filePath : m_uri)->setFocus(Qt::OtherFocusReason);
        return;
    }
    RegisterLocation location = RegisterLocation::parse(setting);
    // Without this test, a mistyped URI would be opened as whatever kind of location parse() made
    // of it.
    if (m_server->isChecked() && location.kind != RegisterLocation::Postgres) {
        QMessageBox::information(
            this, QApplication::applicationName(),
            tr("A connection URI begins with postgresql:// (postgresql://server/database)."),
            QMessageBox::Ok);
        m_uri->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_file->isChecked() && location.kind != RegisterLocation::Sqlite)
        location = {RegisterLocation::Sqlite, setting}; // a file named like a URI is still a file
    bool hadPassword = false;
    setting = withoutPassword(setting, &hadPassword);
    // The location was parsed while the password was still in the text, so its target is replaced
    // too; otherwise the test would open something other than what is stored.
    if (hadPassword) {
        m_uri->setText(setting);
        location.target = setting;
        QMessageBox::warning(this, QApplication::applicationName(),
                             tr("The password is taken out of the URI: it would be kept in the "
                                "clear. Give it in the password file of PostgreSQL (~/.pgpass); "
                                "the register is now tried without it."),
                             QMessageBox::Ok);
    }
    if (setting.isEmpty())
        location = RegisterLocation::defaultLocation();
    QString error;
    // Opening blocks the window, hence the wait cursor. It is restored before the message box
    // below, which would otherwise appear under it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The register is opened only as a test and is released when accept() returns; users of the
    // setting open their own.
    const std::unique_ptr<NumberRegister> opened = NumberRegister::open(location, &error);
    QApplication::restoreOverrideCursor();
    if (!opened) {
        // The register's own message names the place (without a password) and the cause.
        QMessageBox::warning(
            this, QApplication::applicationName(),
            tr("%1\n\nThe register in use stays as it was.").arg(error.simplified()),
            QMessageBox::Ok);
        return;
    }
    // From here on the register is known to open, so the setting may change. The default is stored
    // by removing the key, which storedSetting() reads back as empty.
    m_setting = setting;
    if (m_setting.isEmpty())
        QSettings().remove(QLatin1String(kKey));
    else
        QSettings().setValue(QLatin1String(kKey), m_setting);
    QDialog::accept();
}
