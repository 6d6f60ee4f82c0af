#pragma once

#include <QString>
#include <QTemporaryFile>
#include <memory>
#include <vector>

// Files of one job that appear all or none: each is written beside its target first, then all
// are put in place together; one that cannot be gives every earlier target back its file as it
// was. What was not put in place is removed with this object.
class PendingFiles
{
public:
    // A temporary file beside `target`, with the mode of the file it replaces (or a new file's),
    // to be written by name; empty, with the reason, when it cannot be made or the target cannot
    // be replaced (read-only, a folder).
    QString add(const QString &target, QString *why);
    // Every file on the disk and in its place; false, with the target and the reason, when one
    // could not be put there (nothing is then in place).
    bool commit(QString *why);

private:
    struct File
    {
        std::unique_ptr<QTemporaryFile> file;
        QString target;
        bool replaces = false;
        bool exchanged = false;
    };
    void undo(size_t count);

    std::vector<File> m_files;
};
