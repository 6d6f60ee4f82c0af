#pragma once

#include <QDialog>

class QLabel;

// The About box: the program's name, its version lines, the maker's address and two links (mail
// and web page), white on a picture of our own.
class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);

    // The three version lines: copyright, product version and file version.
    static QString versionText();
    static QString mailLink();
    static QString webLink();

protected:
    void paintEvent(QPaintEvent *event) override;
};
