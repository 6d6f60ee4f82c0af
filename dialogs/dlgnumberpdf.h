#pragma once

#include "print/stampjob.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// File > Number PDF Files: every page of the chosen PDF files numbered with the template's heads
// (the files in the order listed), into an output folder or one combined file; placed from a
// corner or edge of each page, over or under its content. OK runs the job with the progress box
// and asks before numbering signed files.
class CDlgNumberPdf : public QDialog
{
    Q_OBJECT
public:
    // `templatePath` is the template's file, for the print history (empty: never saved).
    CDlgNumberPdf(const Template &doc, const QString &templatePath, QWidget *parent = nullptr);

    // The job as the dialog has it (for OK, and for the tests).
    StampRequest request() const;
    void addFiles(const QStringList &files);
    // The files written by the last job that was done.
    QStringList written() const { return m_written; }

public slots:
    void accept() override;

private:
    void browseFiles();
    void removeFiles();
    void moveFile(int by);
    void browseOutput();
    void updateButtons();

    Template m_doc;
    QString m_templatePath;
    QListWidget *m_files;
    QPushButton *m_remove, *m_up, *m_down;
    QRadioButton *m_toFolder, *m_toFile;
    QLineEdit *m_folder, *m_pattern, *m_combined;
    QComboBox *m_numbering, *m_anchor, *m_layer;
    QPushButton *m_ok;
    QStringList m_written;
};
