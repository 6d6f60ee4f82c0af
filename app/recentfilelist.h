#pragma once

#include <QStringList>

class QSettings;

// The most recently used templates, newest first, kept in "Recent File List"/"File1".."File4".
class RecentFileList
{
public:
    static constexpr int kSize = 4;

    void read(QSettings &settings);
    void write(QSettings &settings) const;
    // Puts the file first; a file already listed moves up instead of appearing twice.
    void add(const QString &path);
    void remove(const QString &path);
    const QStringList &files() const { return m_files; }

private:
    QStringList m_files;
};
