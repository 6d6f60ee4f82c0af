#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

class DataSource;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// File > Data File: the file whose rows go beside the numbers. A file typed or chosen with "..."
// (and for a workbook, one of its sheets) shows its column names over its first rows and how many
// rows it has; one that cannot be read says why, with its line, and cannot be taken. OK takes the
// file shown; Remove takes the template's file out (exec() returns Removed). Paths are absolute.
class CDlgDataFile : public QDialog
{
    Q_OBJECT
public:
    enum
    {
        Removed = 2
    };
    // The rows shown under the column names.
    static constexpr int PREVIEW_ROWS = 20;

    // `path` and `sheet`: the template's data file, empty for none; the chooser starts in
    // `startFolder` when there is none.
    CDlgDataFile(const QString &path, const QString &sheet, const QString &startFolder,
                 QWidget *parent = nullptr);
    ~CDlgDataFile() override;

    // The file shown (for OK): its path, its sheet (empty: the first, or none), its columns and
    // rows.
    QString path() const { return m_shownPath; }
    QString sheet() const { return m_shownSheet; }
    QStringList columns() const;
    qint64 rowCount() const;
    bool readable() const { return m_source != nullptr; }
    // The file shown, open, for the window to keep (the dialog then shows none).
    std::shared_ptr<const DataSource> takeSource();
    // What the dialog says of the file: its kind, columns and rows, or why it cannot be read.
    QString statusText() const;

    // Shows a file as if it had been typed (and its sheet chosen).
    void showFile(const QString &path, const QString &sheet = QString());

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void browse();
    void showTypedFile();
    void showSheets(const QString &path, const QString &sheet);
    void showRows();
    void showProblem(const QString &problem);
    static QString chooseText();

    QString m_startFolder;
    QString m_shownPath;
    QString m_shownSheet;
    std::unique_ptr<DataSource> m_source;
    QLineEdit *m_pathField;
    QPushButton *m_browse;
    QComboBox *m_sheets;
    QTableWidget *m_rows;
    QLabel *m_status;
    QPushButton *m_ok;
    QPushButton *m_remove;
};
