#include "labelreading.h"

#include "head.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Enough for every 64-bit number: 18 digits and 13 letters stay below 2^63.
constexpr qsizetype kMaxDigits = 18;
constexpr qsizetype kMaxLetters = 13;

bool isDigits(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

bool isLetters(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) {
        return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
    });
}

// Bijective base 26, as the head writes it: A = 1, Z = 26, AA = 27.
std::optional<qint64> lettersValue(QStringView s)
{
    if (!isLetters(s) || s.size() > kMaxLetters)
        return std::nullopt;
    qint64 v = 0;
    for (const QChar c : s)
        v = v * 26 + (c.unicode() - 'A' + 1);
    return v;
}

// Digits as the head writes the number: its zero padding, or none at all (a reader may drop it),
// but not some other padding, which is another label.
std::optional<qint64> decimalValue(const Head &head, QStringView s)
{
    if (!isDigits(s))
        return std::nullopt;
    // Padding can make a label longer than any number: only the significant digits count.
    qsizetype zeros = 0;
    while (zeros + 1 < s.size() && s[zeros] == QLatin1Char('0'))
        ++zeros;
    if (s.size() - zeros > kMaxDigits)
        return std::nullopt;
    const qint64 v = s.mid(zeros).toLongLong();
    std::string written;
    AppendNumber(written, v, Numerals::Decimal, head.zeroPad, qBound(-255, head.digits, 255),
                 CheckDigit::None);
    if (s == QString::number(v) || s == ComparableLabel(QString::fromStdString(written)))
        return v;
    return std::nullopt;
}

// The text as the head's numerals, without a check character.
std::optional<qint64> numeralValue(const Head &head, QStringView s)
{
    switch (head.numerals) {
    case Numerals::Decimal:
        return decimalValue(head, s);
    case Numerals::Letters:
        if (s == QLatin1String("0")) // no letter stands for zero
            return 0;
        return lettersValue(s);
    case Numerals::Series: {
        if (head.digits < 1 || head.digits > 18) // written as a decimal number
            return decimalValue(head, s);
        qsizetype split = 0;
        while (split < s.size() && s[split] >= QLatin1Char('A') && s[split] <= QLatin1Char('Z'))
            ++split;
        const std::optional<qint64> letters = lettersValue(s.first(split));
        const QStringView digits = s.sliced(split);
        if (!letters || !isDigits(digits) || digits.size() != head.digits)
            return std::nullopt;
        qint64 block = 1;
        for (int i = 0; i < head.digits; ++i)
            block *= 10;
        if (*letters - 1 > (std::numeric_limits<qint64>::max() - block) / block)
            return std::nullopt;
        return (*letters - 1) * block + digits.toLongLong();
    }
    }
    return std::nullopt;
}

// The readings of the text left once preface and suffix are gone.
QList<LabelReading> readNumber(const Head &head, const QString &core)
{
    QList<LabelReading> readings;
    // A number below zero is a plain decimal without a check, whatever the numerals.
    if (core.startsWith(QLatin1Char('-'))) {
        const QStringView digits = QStringView(core).sliced(1);
        if (isDigits(digits) && digits.size() <= kMaxDigits)
            readings.append({-digits.toLongLong(), LabelReading::Check::Absent, 0});
        return readings;
    }
    if (const std::optional<qint64> v = numeralValue(head, core))
        readings.append({*v, LabelReading::Check::Absent, CheckCharacter(head.check, quint64(*v))});
    if (head.check != CheckDigit::None && core.size() >= 2) {
        const QChar typed = core.back();
        if (!typed.isDigit() && typed != QLatin1Char('X'))
            return readings;
        if (const std::optional<qint64> v = numeralValue(head, QStringView(core).chopped(1))) {
            const char expected = CheckCharacter(head.check, quint64(*v));
            readings.append({*v,
                             typed == QLatin1Char(expected) ? LabelReading::Check::Matches
                                                            : LabelReading::Check::Wrong,
                             expected});
        }
    }
    return readings;
}

int rank(LabelReading::Check check)
{
    switch (check) {
    case LabelReading::Check::Matches:
        return 0;
    case LabelReading::Check::Absent:
        return 1;
    case LabelReading::Check::Wrong:
        break;
    }
    return 2;
}

} // namespace

QList<LabelReading> ReadLabel(const Head &head, const QString &text)
{
    const QString typed = ComparableLabel(text);
    const QString preface = ComparableLabel(head.preface);
    const QString suffix = ComparableLabel(head.suffix);
    // The preface and the suffix may be typed or left out; where they look like part of the
    // number (a preface "A" before a series), both readings count.
    QStringList cores{typed};
    if (!preface.isEmpty() && typed.startsWith(preface))
        cores << typed.sliced(preface.size());
    for (qsizetype i = 0, n = cores.size(); i < n && !suffix.isEmpty(); ++i)
        if (cores[i].endsWith(suffix))
            cores << cores[i].chopped(suffix.size());
    QList<LabelReading> readings;
    for (const QString &core : std::as_const(cores))
        for (const LabelReading &r : readNumber(head, core))
            if (!readings.contains(r))
                readings.append(r);
    std::stable_sort(
        readings.begin(), readings.end(),
        [](const LabelReading &a, const LabelReading &b) { return rank(a.check) < rank(b.check); });
    return readings;
}

QString ComparableLabel(const QString &text)
{
    QString s;
    for (const QChar c : text)
        if (!c.isSpace())
            s += c.toUpper();
    return s;
}
