#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryFile>

// A 32-bit image held in a mapped temporary file, so that a page at printer resolution does not
// need the heap. The file ("SQ2…" in the temporary folder) has its space reserved before it is
// mapped, so a full disk is an error and not a crash, and it is unlinked as soon as it is
// mapped: nothing is left behind, however the process ends.
class RasterCache
{
public:
    RasterCache() = default;
    RasterCache(const RasterCache &) = delete;
    RasterCache &operator=(const RasterCache &) = delete;

    // False, with the cause in *error, when the file cannot be made, reserved or mapped.
    bool create(QSize size, QString *error);
    QImage &image() { return m_image; }
    // The name the file had in the temporary folder.
    QString fileName() const { return m_file.fileName(); }

private:
    QTemporaryFile m_file;
    QImage m_image; // points into the mapping: declared last, released first
};
