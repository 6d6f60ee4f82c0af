#pragma once

#include <QDialog>

// Shows a PDF file page under page, for the help where the desktop has no PDF viewer.
class HelpViewer : public QDialog
{
    Q_OBJECT
public:
    // Throws PdfError when the file cannot be shown.
    explicit HelpViewer(const QString &pdfPath, QWidget *parent = nullptr);

    int pageCount() const { return m_nPages; }

private:
    int m_nPages = 0;
};

// Opens the user guide "SQ2ProHelp.pdf" from the program's folder: with the desktop's PDF
// viewer, or with HelpViewer where there is none. A missing file is not reported.
void ShowHelpTopics(const QString &moduleDir, QWidget *parent);
