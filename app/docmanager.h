#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

struct SeriesInfo;
class CMainFrame;
class DisplaySettings;
class CSequoraDoc;
class RecentFileList;

// The document layer of the program, written once: New, Open, Save and Save As with their file
// dialogs and messages, the save prompt for a modified template, the window title and the
// recent-file list. A file that cannot be read is reported and leaves the template as it was;
// a save that fails leaves the previous file as it was.
class CDocManager : public QObject
{
    Q_OBJECT
public:
    CDocManager(CSequoraDoc *doc, CMainFrame *frame, const DisplaySettings &display,
                RecentFileList *recent, QObject *parent = nullptr);

    // "Untitled - Sequora Pro" or the file's name in place of "Untitled".
    QString title() const;
    // Asks for a file to open (title, filter); QFileDialog unless replaced (the tests answer here).
    using OpenFileChooser =
        std::function<QString(QWidget *parent, const QString &title, const QString &filter)>;
    void setOpenFileChooser(OpenFileChooser chooser) { m_chooseFile = std::move(chooser); }
    // Where the file choosers start: the current template's folder, else the documents folder
    // (the home folder where there is none).
    QString startFolder() const;

public slots:
    // After the save prompt, the New Template dialog: a printer's paper, a custom size or a PDF
    // page.
    bool OnFileNew();
    bool OnImportPdf();
    bool OnFileOpen();
    // A PDF file in place of a template is named and offered as the page of a new template.
    bool OpenDocumentFile(const QString &path);
    bool OnFileSave();
    bool OnFileSaveAs();
    // Asks to save a modified template; false when the user cancelled.
    bool SaveModified();
    // A new template without asking: Letter, portrait, the default printer.
    void NewDocument();

private:
    bool offerNewFromPdf(const QString &path);
    // A new template with page 1 of the PDF as its background and paper, on the given printer or
    // the template's; false leaves the current template as it was.
    bool newFromPdf(const QString &path, const std::optional<QString> &printer = std::nullopt);
    bool saveTo(const QString &path, bool newSeries = false);
    // Save As to another file: whether the copy starts a series of its own (*newSeries) or shares
    // the template's; false when the user cancelled.
    bool copyStartsSeries(const QString &path, bool *newSeries);
    // The register's series an older file (without a series id) printed as.
    std::optional<SeriesInfo> seriesOfFile(const QString &path) const;
    void documentReplaced();
    void addRecent(const QString &path);

    CSequoraDoc *m_pDoc;
    CMainFrame *m_pFrame;
    const DisplaySettings &m_display;
    RecentFileList *m_pRecent;
    OpenFileChooser m_chooseFile;
};
