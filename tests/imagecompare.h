#pragma once

#include <QImage>
#include <QRect>

// Pixels whose grey levels differ by more than `threshold` (anti-aliasing stays below it).
inline int differingPixels(const QImage &a, const QImage &b, int threshold = 64)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            n += qAbs(qGray(x.pixel(col, row)) - qGray(y.pixel(col, row))) > threshold ? 1 : 0;
    return n;
}

// The bounding box of the pixels the predicate calls ink.
template <typename Ink> QRect inkBox(const QImage &image, Ink ink)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ink(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}
