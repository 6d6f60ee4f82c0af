/*
 * Turns typed text into numbers: a strict reader that refuses stray characters, and two lenient
 * ones that take the leading number.
 */
#include "fieldreading.h"

#include <QRegularExpression>
#include <limits>

std::optional<quint32> ReadUnsigned(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    if (i == text.size())
        return std::nullopt;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + quint64(c - u'0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is:
        // 4294967295 passes, 4294967296 does not.
        if (value > std::numeric_limits<quint32>::max())
            return std::nullopt;
    }
    return quint32(value);
}

double ReadLenientDouble(const QString &text)
{
    // An exponent counts only with digits: "1.5e" gives 1.5, "1e2" gives 100.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

qint64 ReadLenientInteger(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?)(\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const qint64 v = m.captured(2).left(18).toLongLong(&ok);
    return m.captured(1) == QLatin1String("-") ? -v : v;
}
