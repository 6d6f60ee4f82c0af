/*
 * Keeps a short list of distinct paths, made absolute as they are added; changes reach the
 * settings only through write.
 */
#include "recentfilelist.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString key(int i)
{
    return QStringLiteral("File%1").arg(i + 1);
}

} // namespace

void RecentFileList::read(QSettings &settings)
{
    m_files.clear();
    settings.beginGroup(kSection);
    for (int i = 0; i < kSize; ++i) {
        const QString file = settings.value(key(i)).toString();
        // Empty slots and repeats are skipped: File1 and File3 alone become entries 0 and 1.
        if (!file.isEmpty() && !m_files.contains(file))
            m_files.append(file);
    }
    settings.endGroup();
}

void RecentFileList::write(QSettings &settings) const
{
    settings.beginGroup(kSection);
    for (int i = 0; i < kSize; ++i) {
        // With two files listed, File3 and File4 are removed, or read would bring old entries
        // back.
        if (i < m_files.size())
            settings.setValue(key(i), m_files[i]);
        else
            settings.remove(key(i));
    }
    settings.endGroup();
}

void RecentFileList::add(const QString &path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > kSize)
        m_files.removeLast();
}

void RecentFileList::remove(const QString &path)
{
    // Made absolute as in add, so that a relative path finds its entry.
    m_files.removeAll(QFileInfo(path).absoluteFilePath());
}
