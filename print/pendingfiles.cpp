/*
 * Writes a set of output files under temporary names and moves them into place together. add()
 * checks a target, makes a spool next to it and records both names in m_files; the caller then
 * writes the spool by name. commit() syncs the recorded spools first, then moves them in list
 * order, and calls undo() for those already moved when one fails. The destructor removes leftover
 * spool names, so the object must outlive both the writing and the commit.
 */
#include "pendingfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PendingFiles)
};

mode_t newFileMode()
{
    // The mask can be read only by setting it, so it is put back at once; a mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

QString named(const QString &target, const QString &cause)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), cause);
}

} // namespace

QString PendingFiles::add(const QString &target, QString *why)
{
    // A link is written through: the file it points to is replaced, the link stays.
    const QFileInfo linked(target);
    // canonicalFilePath() is empty for a link whose target does not exist; the path stored in the
    // link is taken then.
    const QString replaced =
        linked.isSymLink() ? (linked.canonicalFilePath().isEmpty() ? linked.symLinkTarget()
                                                                   : linked.canonicalFilePath())
                           : target;
    struct stat old = {};
    const bool there = ::stat(QFile::encodeName(replaced).constData(), &old) == 0;
    const bool exists = there && S_ISREG(old.st_mode);
    // Renaming asks for rights on the folder, not on the file, so a read-only file would be
    // replaced if it were not refused here.
    if ((exists && !(old.st_mode & S_IWUSR)) || (there && !exists)) {
        if (why)
            *why = named(target, exists                 ? Tr::tr("The file is read-only.")
                                 : S_ISDIR(old.st_mode) ? qt_error_string(EISDIR)
                                                        : Tr::tr("It is not a regular file."));
        return {};
    }
    // In the target's own folder, since a rename cannot cross file systems.
    QTemporaryFile file(replaced + QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        if (why)
            *why = named(target, file.errorString());
        return {};
    }
    if (exists) {
        // The owner goes first because changing it can clear the set-user-ID and set-group-ID
        // bits, which fchmod then restores. An ordinary user may be refused the change, and the
        // job goes on.
        [[maybe_unused]] const int owner = ::fchown(file.handle(), old.st_uid, old.st_gid);
        ::fchmod(file.handle(), old.st_mode & 07777);
    } else {
        ::fchmod(file.handle(), newFileMode());
    }
    const QString name = file.fileName();
    m_files.push_back({name, replaced, exists, false, false});
    file.setAutoRemove(false); // this object removes it from now on
    return name;
}

PendingFiles::~PendingFiles()
{
    // A spool not put in place, or after an exchange the earlier file under its name.
    for (const File &f : m_files)
        if (!f.renamed)
            QFile::remove(f.spool);
}

void PendingFiles::undo(size_t count)
{
    for (size_t k = 0; k < count; ++k) {
        File &done = m_files[k];
        const QByteArray spool = QFile::encodeName(done.spool);
        const QByteArray to = QFile::encodeName(done.target);
        // A second exchange brings the earlier file back and leaves the new one under the spool
        // name, for the destructor to remove.
        if (done.exchanged)
            ::renameat2(AT_FDCWD, spool.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE);
        else
            QFile::remove(done.target);
    }
}

bool PendingFiles::commit(QString *why)
{
    const auto fail = [why](const QString &target, int cause) {
        if (why)
            *why = named(target, qt_error_string(cause));
        return false;
    };
    // On the disk before any takes a file's place: a crash must not leave an empty file there.
    for (File &f : m_files) {
        const int fd = ::open(QFile::encodeName(f.spool).constData(), O_RDONLY | O_CLOEXEC);
        const bool synced = fd >= 0 && ::fdatasync(fd) == 0;
        // Kept before close(), which may change errno.
        const int cause = errno;
        if (fd >= 0)
            ::close(fd);
        if (!synced)
            return fail(f.target, cause);
    }
    for (size_t k = 0; k < m_files.size(); ++k) {
        File &f = m_files[k];
        const QByteArray spool = QFile::encodeName(f.spool);
        const QByteArray to = QFile::encodeName(f.target);
        bool placed = false;
        if (f.replaces) {
            placed = ::renameat2(AT_FDCWD, spool.constData(), AT_FDCWD, to.constData(),
                                 RENAME_EXCHANGE) == 0;
            // The earlier file now has the temporary name and goes with it.
            f.exchanged = placed;
            // EINVAL and ENOSYS mean that the file system or kernel has no exchange: the plain
            // rename below is tried instead.
            if (!placed && errno != EINVAL && errno != ENOSYS) {
                const int cause = errno;
                // This entry is not in place, only those before it: with k = 2, entries 0 and 1
                // are undone.
                undo(k);
                return fail(f.target, cause);
            }
        }
        if (!placed) {
            if (std::rename(spool.constData(), to.constData()) != 0) {
                const int cause = errno;
                undo(k);
                return fail(f.target, cause);
            }
            f.renamed = true;
        }
    }
    return true;
}
