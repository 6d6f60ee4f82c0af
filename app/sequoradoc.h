#pragma once

#include "model/template.h"
#include "register/numberregister.h"

#include <QMetaObject>
#include <QString>
#include <optional>

class EditorController;

// The document: the template being edited (held by the editor controller) with its file and its
// printer. New, Open and Save go through here; the file format is the codec's, the editing the
// controller's. The document hands the template's page setup to the application's printer.
class CSequoraDoc
{
public:
    explicit CSequoraDoc(EditorController *editor);
    ~CSequoraDoc();
    CSequoraDoc(const CSequoraDoc &) = delete;
    CSequoraDoc &operator=(const CSequoraDoc &) = delete;

    EditorController *editor() const { return m_editor; }
    const Template &tmpl() const;

    // A new template on the page setup of `page` (printer, paper, orientation and, made from a
    // PDF, its background): the numbering at its defaults and one master head.
    void OnNewDocument(const Template &page);
    // Reads the file and takes it over only when the whole file was read, so a damaged file
    // leaves this template as it was. On failure *error holds the message for the user; *warning
    // is set when the template opened but lost something on the way (its PDF background could not
    // be shown). Input that reads as empty opens as an empty template on the current page setup.
    bool OnOpenDocument(const QString &path, QString *error, QString *warning = nullptr);
    // Writes beside the target and replaces it only once everything is written. A series without
    // a name takes the file's; `newSeries` gives the template a series of its own first (a copy
    // made by Save As that is not to share its numbers).
    bool OnSaveDocument(const QString &path, QString *error, bool newSeries = false);
    // A new series id: a UUID without braces.
    static QString NewSeriesId();
    // The series the register found a file without a series id by, as its jobs find it; nullopt
    // when none, with *known false when the register could not be asked.
    static std::optional<SeriesInfo> SeriesOfFile(const QString &path, bool *known = nullptr);

    bool IsModified() const;
    const QString &GetPathName() const { return m_pathName; }
    void SetPathName(const QString &path) { m_pathName = path; }
    // Hands the template's page setup to the application's printer; after every edit too (an
    // undone import), so that printing and the preview always see the template's paper.
    void ApplyPageToPrinter();

    // A template file read for a job (the command line and the document alike), checked and
    // fitted to this machine: a master head, its printer one that exists here (*printerReplaced
    // says so). `current` gives the page setup an empty file opens on; `acceptEmpty` false
    // refuses an empty file (a job must not print a default template).
    static bool ReadTemplate(const QString &path, const Template &current, Template *tmpl,
                             QString *error, QString *warning, bool acceptEmpty,
                             bool *printerReplaced = nullptr);

private:
    EditorController *m_editor;
    QString m_pathName;
    // The page setup the printer was given last.
    PageSetup m_applied;
    QMetaObject::Connection m_following;
};
