#pragma once

#include <QString>
#include <vector>

// Files of one job that appear all or none: each is written beside its target first, then all
// are put in place together; one that cannot be gives every earlier target back its file as it
// was. What was not put in place is removed with this object.
class PendingFiles
{
public:
    PendingFiles() = default;
    ~PendingFiles();
    PendingFiles(const PendingFiles &) = delete;
    PendingFiles &operator=(const PendingFiles &) = delete;

    // A temporary file beside `target`, with the mode of the file it replaces (or a new file's),
    // to be written by name; empty, with the reason, when it cannot be made or the target cannot
    // be replaced (read-only, a folder).
    QString add(const QString &target, QString *why);
    // Every file on the disk and in its place; false, with the target and the reason, when one
    // could not be put there (nothing is then in place).
    bool commit(QString *why);

private:
    // The temporary file is kept by name alone: an open QTemporaryFile holds a descriptor until
    // it goes, and a job of thousands of files would run out of them.
    struct File
    {
        QString spool;
        QString target;
        bool replaces = false;
        bool exchanged = false;
        bool renamed = false; // the spool is the target now: nothing to remove
    };
    void undo(size_t count);

    std::vector<File> m_files;
};
