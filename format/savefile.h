#pragma once

#include <QString>

class QFileDevice;
class QSaveFile;

// Commits a QSaveFile only once every byte has been written: the last buffered block is flushed
// and checked first, since QSaveFile::commit() in Qt 6.4 loses the error of that final write
// and would put an empty or cut file in place of the previous one. On failure the previous
// file stays as it was and *error holds the cause ("No space left on device").
bool CommitSaveFile(QSaveFile &file, QString *error);

// The cause of the write that just failed on `file`. Qt loses it when the system wrote part of
// a block before failing (as a full disk does) and says "Unknown error"; errno still holds it.
QString WriteErrorString(const QFileDevice &file);
