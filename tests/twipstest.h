/*
 * Lets Qt Test carry twip points, sizes and rectangles in data tables and print their values when
 * a comparison fails. Include it before the first QCOMPARE on these types.
 */
#pragma once

#include "model/twips.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(TwipPoint)
Q_DECLARE_METATYPE(TwipSize)
Q_DECLARE_METATYPE(TwipRect)

namespace QTest {
// Qt Test releases the returned text with delete[], hence the qstrdup copy.
template <> inline char *toString(const TwipPoint &p)
{
    return qstrdup(
        QByteArray("(" + QByteArray::number(p.x) + ", " + QByteArray::number(p.y) + ")"));
}
template <> inline char *toString(const TwipSize &s)
{
    return qstrdup(
        QByteArray("(" + QByteArray::number(s.cx) + ", " + QByteArray::number(s.cy) + ")"));
}
template <> inline char *toString(const TwipRect &r)
{
    return qstrdup(QByteArray("(" + QByteArray::number(r.left) + ", " + QByteArray::number(r.top) +
                              ", " + QByteArray::number(r.right) + ", " +
                              QByteArray::number(r.bottom) + ")"));
}
} // namespace QTest
