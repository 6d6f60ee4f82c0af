#pragma once

#include "register/registerlocation.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;

// Where the window's number register lives: the default SQLite file, another SQLite file, or a
// PostgreSQL database shared by workstations (a libpq URI). Kept in QSettings under
// "register/location" (empty: the default file). OK keeps a location only once the register
// there opens; a password in a URI is never kept: it is taken out before the test, so that what
// is tested is what is stored, and the user is told to keep it in libpq's password file.
class CDlgRegisterLocation : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgRegisterLocation(QWidget *parent = nullptr);

    // The setting as stored, and the location the window uses (SEQUORA_REGISTER before it).
    static QString storedSetting();
    static RegisterLocation currentLocation();
    // `text` without a password (user:password@ or a password= parameter); *removed says whether
    // there was one.
    static QString withoutPassword(const QString &text, bool *removed = nullptr);

    // The setting the dialog was accepted with.
    QString setting() const { return m_setting; }

    // Asks for an SQLite file (Browse); QFileDialog unless replaced (the tests answer here).
    using FileChooser = std::function<QString(QWidget *parent, const QString &start)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    void accept() override;

private:
    void kindChanged();
    QString typedSetting() const;

    QRadioButton *m_default;
    QRadioButton *m_file;
    QRadioButton *m_server;
    QLineEdit *m_filePath;
    QLineEdit *m_uri;
    QWidget *m_browse;
    QString m_setting;
    FileChooser m_chooseFile;
};
