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

// The user guide "SQ2ProHelp.pdf": beside the program (the build tree) or where the install puts
// it (<prefix>/share/doc/sequora); "" when it is in neither.
QString UserGuidePath(const QString &moduleDir);

// Opens the user guide with the desktop's PDF viewer, or with HelpViewer where there is none.
void ShowHelpTopics(const QString &moduleDir, QWidget *parent);
