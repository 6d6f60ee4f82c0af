/*
 * Turns a cell's number into the text a spreadsheet shows for it under a number-format code.
 * format() splits the code into sections, picks one by condition or by sign, has tokenize() cut it
 * into tokens and hands these to formatDate() or formatNumber(). general() writes the values that
 * have no layout of their own, and builtinCode() supplies the codes that are known by id. The
 * functions work on their arguments and constant tables alone, so they share no changing state and
 * need no order of calls.
 */
#include "data/cellformat.h"

#include <QDate>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// The decimal digits of |value| rounded half up to `decimals` places, from its 15 significant
// digits as a spreadsheet keeps them (so 0.285 rounds to 0.29, as it shows it).
struct Digits
{
    QString integer;  // without leading zeros: empty for 0
    QString fraction; // exactly `decimals` digits
};

// Rounds the decimal text rather than the binary value: 0.285 to 2 places becomes the digits
// 285000000000000 with the point before them, the third digit 5 rounds up, and the result is an
// empty integer and the fraction 29. The sign is dropped, so callers must print it themselves.
Digits decimalDigits(double value, int decimals)
{
    value = std::fabs(value);
    Digits d;
    // Zero and non-finite input share one result: no integer digits and `decimals` zeros. Infinity
    // and NaN have no digits to cut up below.
    if (value == 0 || !std::isfinite(value)) {
        d.fraction = QString(decimals, u'0');
        return d;
    }
    // "d.dddddddddddddde±x"
    const QString sci = QString::number(value, 'e', 14);
    const qsizetype e = sci.indexOf(u'e');
    QString mantissa = sci.left(e);
    mantissa.remove(u'.');
    const int exponent = sci.mid(e + 1).toInt();
    // digits[k] has the weight 10^(exponent - k)
    QString digits = mantissa;
    int point = exponent + 1; // digits before the decimal point
    // Below 0.1 the point lies left of the first digit; zeros fill the gap so that it can sit at
    // index 0. 0.00285 has exponent -3 and point -2, and becomes 00285... with point 0.
    if (point < 0) {
        digits.prepend(QString(-point, u'0'));
        point = 0;
    }
    // The digit after the last kept one decides the rounding, so it must exist: 1e20 to 2 places
    // needs 24 digits and has 15.
    if (digits.size() < point + decimals + 1)
        digits.append(QString(point + decimals + 1 - digits.size(), u'0'));
    const bool up = digits.at(point + decimals) >= u'5';
    digits.truncate(point + decimals);
    if (up) {
        qsizetype k = digits.size() - 1;
        for (; k >= 0; --k) {
            if (digits[k] == u'9')
                digits[k] = u'0';
            else {
                digits[k] = QChar(digits[k].unicode() + 1);
                break;
            }
        }
        // The carry ran off the front, or no digit was kept at all. 9.996 to 2 places goes from
        // 999 to 000 to 1000 with the point one further right, giving 10.00; 0.6 to 0 places
        // starts from nothing and gives 1.
        if (k < 0) {
            digits.prepend(u'1');
            ++point;
        }
    }
    d.integer = digits.left(point);
    d.fraction = digits.mid(point);
    while (d.integer.startsWith(u'0'))
        d.integer.remove(0, 1);
    return d;
}

// Puts a comma wherever a multiple of three digits remains: 1234567 gets one before index 1 and
// one before index 4. Takes bare digits, without sign or point.
QString groupThousands(const QString &digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// One piece of a format section. Each placeholder is a token of its own, so an index into the
// token list names the place of a digit; date letters come as a whole run, whose length chooses
// the form.
struct Token
{
    enum Kind
    {
        Literal,
        Digit,
        Point,
        Comma,
        Percent,
        Exponent,
        Text,
        General,
        Date,
        Elapsed,
        AmPm
    };
    Kind kind;
    QString text; // the literal, the placeholder, the date letters, "E+"/"E-", "AM/PM"/"A/P"
};

// Reads the section once from left to right; a branch that uses several characters leaves i on the
// last of them, as the loop itself steps past it. Whatever no branch claims becomes literal text,
// so no input is rejected.
QList<Token> tokenize(const QString &section)
{
    QList<Token> tokens;
    // Adjacent literal pieces join into one token.
    const auto literal = [&](const QString &s) {
        if (!tokens.isEmpty() && tokens.last().kind == Token::Literal)
            tokens.last().text += s;
        else
            tokens.append({Token::Literal, s});
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        const QChar lower = c.toLower();
        if (c == u'"') {
            // A quote without its partner runs to the section's end.
            const qsizetype end = section.indexOf(u'"', i + 1);
            literal(section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1));
            i = end < 0 ? section.size() : end;
        } else if (c == u'\\' && i + 1 < section.size())
            literal(QString(section[++i]));
        else if (c == u'_' && i + 1 < section.size()) {
            // The character after "_" only tells how wide a gap to leave, so it is swallowed and
            // one space stands for it.
            ++i;
            literal(QStringLiteral(" "));
        } else if (c == u'*' && i + 1 < section.size())
            ++i; // a fill: nothing at a cell's natural width
        else if (c == u'[') {
            // [$€-407] gives the literal €, the text between "$" and the dash. [h], [mm] or [ss]
            // count elapsed time. A bracket such as [Red] must be taken whole here, or its d would
            // read as a day and make the section a date.
            const qsizetype end = section.indexOf(u']', i + 1);
            const QString inside = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            i = end < 0 ? section.size() : end;
            const QString l = inside.toLower();
            if (inside.startsWith(u'$')) {
                const qsizetype dash = inside.indexOf(u'-');
                literal(inside.mid(1, dash < 0 ? -1 : dash - 1));
            } else if (!l.isEmpty() && (l.count(u'h') == l.size() || l.count(u'm') == l.size() ||
                                        l.count(u's') == l.size()))
                tokens.append({Token::Elapsed, l});
            // colours and conditions show nothing
        } else if (c == u'0' || c == u'#' || c == u'?')
            tokens.append({Token::Digit, QString(c)});
        else if (c == u'.')
            tokens.append({Token::Point, QString(c)});
        else if (c == u',')
            tokens.append({Token::Comma, QString(c)});
        else if (c == u'%')
            tokens.append({Token::Percent, QString(c)});
        else if (c == u'@')
            tokens.append({Token::Text, QString(c)});
        else if (lower == u'e' && i + 1 < section.size() &&
                 (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            // The sign belongs to the token, since it decides later whether a positive exponent
            // shows a plus. An e with no sign after it ends up as literal text.
            tokens.append({Token::Exponent, QStringLiteral("E") + section[i + 1]});
            ++i;
        } else if (section.mid(i, 7).compare(QLatin1String("general"), Qt::CaseInsensitive) == 0) {
            tokens.append({Token::General, QString()});
            i += 6;
        } else if (section.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            // Taken whole: left to the date letters, the m of "AM/PM" would become a month or
            // minutes.
            tokens.append({Token::AmPm, section.mid(i, 5)});
            i += 4;
        } else if (section.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            // The case is kept, because formatDate() answers "a/p" in small letters and "A/P" in
            // capitals.
            tokens.append({Token::AmPm, section.mid(i, 3)});
            i += 2;
        } else if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' ||
                   lower == u's') {
            // A run of one letter is one token in lower case, so "MMM" and "mmm" are alike, and
            // its length picks between 3, 03, Mar and March.
            qsizetype n = 1;
            while (i + n < section.size() && section[i + n].toLower() == lower)
                ++n;
            tokens.append({Token::Date, QString(n, lower)});
            i += n - 1;
        } else
            literal(QString(c));
    }
    return tokens;
}

// One date, elapsed or AM/PM token is enough to send the whole section to formatDate(), even
// beside digit placeholders, as in "ss.00".
bool isDateFormat(const QList<Token> &tokens)
{
    for (const Token &t : tokens) {
        if (t.kind == Token::Date || t.kind == Token::Elapsed || t.kind == Token::AmPm)
            return true;
    }
    return false;
}

const char *const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
const char *const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};

// Plain numbers instead of a QDate, because two days of the 1900 system, 0 January and 29 February
// 1900, are not valid as a QDate.
struct Day
{
    int year, month, day, weekday; // weekday 0 = Sunday
};

// The 1900 system counts 29 February 1900, which never was (day 60), and begins with day 0,
// "0 January 1900"; the 1904 system counts from 1 January 1904.
Day dayOfSerial(qint64 serial, bool date1904)
{
    if (date1904) {
        // QDate numbers the weekdays from 1 for Monday to 7 for Sunday; the remainder by 7 turns
        // Sunday into 0, the first entry of kDays.
        const QDate d = QDate(1904, 1, 1).addDays(serial);
        return {d.year(), d.month(), d.day(), d.dayOfWeek() % 7};
    }
    if (serial == 60)
        return {1900, 2, 29, 3};
    if (serial == 0)
        return {1900, 1, 0, 6};
    // After day 60 the count runs one ahead of the calendar, hence the minus one: serial 61 is 31
    // December 1899 plus 60 days, 1 March 1900.
    const QDate d = QDate(1899, 12, 31).addDays(serial < 60 ? serial : serial - 1);
    // Before March 1900 the weekdays follow the 1900 system's own count, a day off the calendar's.
    const int weekday = serial < 60 ? int((serial) % 7) : d.dayOfWeek() % 7;
    return {d.year(), d.month(), d.day(), weekday};
}

// Goes over the tokens twice. The first pass finds what affects tokens that stand earlier: an
// AM/PM mark changes the hour before it, and the places after the seconds set the rounding. The
// second writes the text token by token. `value` counts days, its fraction being the time of day.
QString formatDate(double value, const QList<Token> &tokens, bool date1904)
{
    // The most digits of a second shown, for rounding: "ss.00" shows hundredths.
    int subDigits = 0;
    bool twelveHour = false;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == Token::AmPm)
            twelveHour = true;
        if (tokens[k].kind == Token::Point && k > 0 &&
            (tokens[k - 1].kind == Token::Date || tokens[k - 1].kind == Token::Elapsed)) {
            int n = 0;
            while (k + 1 + n < tokens.size() && tokens[k + 1 + n].kind == Token::Digit &&
                   tokens[k + 1 + n].text == u"0")
                ++n;
            // Thousandths are the finest step: "ss.0000" still rounds to three places.
            subDigits = std::max(subDigits, std::min(n, 3));
        }
    }
    // Serials outside the calendar fall back to General. The upper bound also keeps the product
    // below well within qint64: at thousandths of a second it stays near 2.6e14.
    if (value < 0 || value > 2958465.999999) // past 31 December 9999
        return CellFormat::general(value);
    qint64 scale = 1;
    for (int i = 0; i < subDigits; ++i)
        scale *= 10;
    // Rounds once, to the smallest unit shown, and derives each field from that integer, so that a
    // carry reaches them all: 0:59:59.7 under "h:mm:ss" becomes 3600 seconds and shows 1:00:00,
    // not 0:59:60.
    const qint64 units = qint64(std::llround(value * 86400.0 * double(scale)));
    const qint64 totalSeconds = units / scale;
    const qint64 sub = units % scale;
    const qint64 serial = totalSeconds / 86400;
    const qint64 secondOfDay = totalSeconds % 86400;
    const int hour = int(secondOfDay / 3600), minute = int(secondOfDay / 60 % 60),
              second = int(secondOfDay % 60);
    const Day day = dayOfSerial(serial, date1904);

    // "m" is minutes after an hour or before a second, else the month.
    const auto isMinute = [&](qsizetype k) {
        // The nearest date token before decides first, then the nearest one after; literals such
        // as ":" are passed over. In "m/d/yyyy h:mm" the first m has d after it and is the month,
        // while the last follows h and is minutes.
        for (qsizetype j = k - 1; j >= 0; --j) {
            if (tokens[j].kind == Token::Date || tokens[j].kind == Token::Elapsed) {
                if (tokens[j].text.startsWith(u'h'))
                    return true;
                break;
            }
        }
        for (qsizetype j = k + 1; j < tokens.size(); ++j) {
            if (tokens[j].kind == Token::Date || tokens[j].kind == Token::Elapsed)
                return tokens[j].text.startsWith(u's');
        }
        return false;
    };
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QString out;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const Token &t = tokens[k];
        const qsizetype n = t.text.size();
        switch (t.kind) {
        case Token::Date:
            if (t.text.startsWith(u'y'))
                out += n <= 2 ? two(day.year % 100) : QString::number(day.year);
            else if (t.text.startsWith(u'm') && n <= 2 && isMinute(k))
                out += n == 1 ? QString::number(minute) : two(minute);
            else if (t.text.startsWith(u'm')) {
                // Months count from 1 and the table from 0. Five or more letters give the initial
                // alone.
                const QString name = QLatin1String(kMonths[day.month - 1]);
                out += n == 1   ? QString::number(day.month)
                       : n == 2 ? two(day.month)
                       : n == 3 ? name.left(3)
                       : n == 4 ? name
                                : name.left(1);
            } else if (t.text.startsWith(u'd')) {
                const QString name = QLatin1String(kDays[day.weekday]);
                out += n == 1   ? QString::number(day.day)
                       : n == 2 ? two(day.day)
                       : n == 3 ? name.left(3)
                                : name;
            } else if (t.text.startsWith(u'h')) {
                // On the twelve-hour clock hours 0 and 12 both show 12, and 13 shows 1.
                const int h = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
                out += n == 1 ? QString::number(h) : two(h);
            } else
                out += n == 1 ? QString::number(second) : two(second);
            break;
        case Token::Elapsed: {
            // Counts from serial 0 without wrapping at a day: 1.5 under "[h]:mm" shows 36:00. The
            // number of letters is the least number of digits.
            const qint64 v = t.text.startsWith(u'h')   ? totalSeconds / 3600
                             : t.text.startsWith(u'm') ? totalSeconds / 60
                                                       : totalSeconds;
            out += QStringLiteral("%1").arg(v, int(n), 10, QLatin1Char('0'));
            break;
        }
        case Token::AmPm: {
            const bool pm = hour >= 12;
            if (t.text.size() == 5)
                out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
            else
                out += t.text[0].isUpper() ? (pm ? u'P' : u'A') : (pm ? u'p' : u'a');
            break;
        }
        case Token::Point:
            // Prints the fraction of a second and steps over its placeholders. The remainder is
            // first padded to subDigits: 7 thousandths become 007, of which the leading m digits
            // show.
            if (subDigits > 0 && k + 1 < tokens.size() && tokens[k + 1].kind == Token::Digit) {
                int m = 0;
                while (k + 1 < tokens.size() && tokens[k + 1].kind == Token::Digit) {
                    ++k;
                    ++m;
                }
                out +=
                    u'.' + QStringLiteral("%1").arg(sub, subDigits, 10, QLatin1Char('0')).left(m);
            } else
                out += u'.';
            break;
        case Token::Literal:
        case Token::Comma:
        case Token::Percent:
            out += t.text;
            break;
        case Token::Digit:
            out += t.text == u"0" ? QStringLiteral("0") : QString();
            break;
        // General, "@" and exponent tokens print nothing in a date.
        default:
            break;
        }
    }
    return out;
}

// Works in stages: find the parts, scale the value by percent signs, commas and exponent, round it
// to digits, assign these to the placeholders by token index, then print the tokens in order. The
// sign comes from `negativeSign` alone, because a section for negative numbers may carry its own
// mark, such as brackets.
QString formatNumber(double value, const QList<Token> &tokens, bool negativeSign)
{
    // Where the number's parts are among the tokens.
    qsizetype firstDigit = -1, lastDigit = -1, point = -1, exponent = -1;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const auto kind = tokens[k].kind;
        if (kind == Token::Digit) {
            if (firstDigit < 0)
                firstDigit = k;
            if (exponent < 0)
                lastDigit = k;
        } else if (kind == Token::Point && point < 0 && exponent < 0)
            point = k;
        else if (kind == Token::Exponent && exponent < 0)
            exponent = k;
        else if (kind == Token::Percent)
            value *= 100;
        else if (kind == Token::General || kind == Token::Text) {
            // General or "@" replaces the placeholder layout: general() writes the value, with the
            // section's literals around it.
            QString out;
            for (const Token &t : tokens) {
                if (t.kind == Token::General || t.kind == Token::Text)
                    out += CellFormat::general(negativeSign ? -std::fabs(value) : std::fabs(value));
                else if (t.kind == Token::Literal)
                    out += t.text;
            }
            return out;
        }
    }
    // An empty section ends here too and shows nothing, as zero does under "0;;".
    if (firstDigit < 0) { // literal text alone
        QString out = negativeSign ? QStringLiteral("-") : QString();
        for (const Token &t : tokens)
            out += t.kind == Token::Digit ? QString() : t.text;
        return out;
    }
    // Index of the token where the integer part stops: the point, else the exponent, else just
    // past the last placeholder.
    const qsizetype intEnd = point >= 0 ? point : (exponent >= 0 ? exponent : lastDigit + 1);
    bool thousands = false;
    int scaling = 0;
    QString intPlaces, fracPlaces, expPlaces;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const Token &t = tokens[k];
        if (t.kind == Token::Digit) {
            if (exponent >= 0 && k > exponent)
                expPlaces += t.text;
            else if (k < intEnd)
                intPlaces += t.text;
            else
                fracPlaces += t.text;
        } else if (t.kind == Token::Comma && k > firstDigit) {
            // Between integer placeholders it groups thousands; after the last placeholder it
            // divides by a thousand.
            bool digitInInteger = false, digitAfter = false;
            // In "#,##0" the comma has integer placeholders after it and sets grouping; in "0.0,,"
            // neither comma has a placeholder after it, so each adds one division.
            for (qsizetype j = k + 1; j < tokens.size(); ++j) {
                if (tokens[j].kind != Token::Digit || (exponent >= 0 && j > exponent))
                    continue;
                digitAfter = true;
                digitInInteger = digitInInteger || j < intEnd;
            }
            if (k < intEnd && digitInInteger)
                thousands = true;
            else if (!digitAfter)
                ++scaling;
        }
    }
    // Two trailing commas show millions: 1234567 under "0.0,," becomes 1.234567 here and prints as
    // 1.2.
    for (int i = 0; i < scaling; ++i)
        value /= 1000;

    int exp = 0;
    // Zero has no logarithm; it keeps exponent 0.
    if (exponent >= 0 && value != 0) {
        exp = int(std::floor(std::log10(std::fabs(value))));
        const int n = std::max<int>(1, int(intPlaces.size()));
        // With several integer places headed by "#" the exponent is held to a multiple of n, else
        // it is lowered until n digits stand before the point. Under "##0.0E+0", 12345 has
        // exponent 4, which floors to 3, and shows 12.3E+3. For 0.00012 the exponent -4 floors to
        // -6 and gives 120.0E-6; integer division would round towards zero, to -3.
        if (n > 1 && intPlaces.startsWith(u'#'))
            exp = int(std::floor(double(exp) / n)) * n; // engineering: ##0.0E+0
        else
            exp -= n - 1;
        // In two steps: 10^exp alone is out of range for the smallest numbers.
        value = value / std::pow(10.0, exp / 2) / std::pow(10.0, exp - exp / 2);
        // A trial rounding, as a carry can add an integer digit: 9.996 under "0.00E+00" would read
        // 10.00, so the exponent goes up by one and the value becomes 0.9996, which rounds to
        // 1.00.
        Digits check = decimalDigits(value, int(fracPlaces.size()));
        if (check.integer.size() > n) { // 9.99 rounding up to 10.0
            exp += intPlaces.startsWith(u'#') && n > 1 ? n : 1;
            value /= std::pow(10.0, intPlaces.startsWith(u'#') && n > 1 ? n : 1);
        }
    }
    const Digits d = decimalDigits(value, int(fracPlaces.size()));

    // The integer digits fill the placeholders from the right; digits beyond them go before the
    // first. A thousands separator groups them all.
    QString intDigits = d.integer;
    QString intText;
    // One text per token under the same index; the printing loop reads it at the placeholders.
    QList<QString> placeText(tokens.size());
    if (thousands) {
        QString padded = intDigits;
        // The first "0" and the places after it must show a digit: "0,000" requires 4, so 5 is
        // padded to 0005 and grouped to 0,005.
        const int required = int(intPlaces.size() - intPlaces.indexOf(u'0'));
        if (intPlaces.contains(u'0') && padded.size() < required)
            padded.prepend(QString(required - padded.size(), u'0'));
        // The grouped number goes whole into the first placeholder, and the printing loop leaves
        // the other integer places out.
        placeText[firstDigit] = groupThousands(padded);
    } else {
        qsizetype next = intDigits.size() - 1;
        qsizetype firstIntPlace = -1;
        // Goes from right to left, so that literals between placeholders stay in position:
        // 123456789 under "000-00-0000" shows 123-45-6789. Once the digits run out, "0" still
        // shows 0, "?" a space and "#" nothing.
        for (qsizetype k = intEnd - 1; k >= 0; --k) {
            if (tokens[k].kind != Token::Digit)
                continue;
            firstIntPlace = k;
            if (next >= 0)
                placeText[k] = intDigits[next--];
            else if (tokens[k].text == u"0")
                placeText[k] = QStringLiteral("0");
            else if (tokens[k].text == u"?")
                placeText[k] = QStringLiteral(" ");
        }
        // More digits than places: 12345 under "00" leaves 123 over, which joins the first place
        // instead of being lost.
        if (next >= 0 && firstIntPlace >= 0)
            placeText[firstIntPlace].prepend(intDigits.left(next + 1));
    }
    // Decimals fill from the left; trailing zeros at "#" and "?" places are dropped or blank.
    QString frac = d.fraction;
    {
        qsizetype j = frac.size() - 1;
        // Stops at the first nonzero digit or "0" place from the right. U+0000 marks a dropped
        // digit: 1.5 under "0.0#" shows 1.5, not 1.50. The point is printed regardless, so 5 under
        // "0.#" shows "5.".
        while (j >= 0 && frac[j] == u'0' && fracPlaces[j] != u'0') {
            frac[j] = fracPlaces[j] == u'?' ? u' ' : u'\0';
            --j;
        }
        qsizetype f = 0;
        for (qsizetype k = intEnd; k < tokens.size(); ++k) {
            if (tokens[k].kind == Token::Digit && (exponent < 0 || k < exponent) &&
                f < frac.size()) {
                if (frac[f] != u'\0')
                    placeText[k] = frac[f];
                ++f;
            }
        }
    }
    // No minus for a number that rounds to zero: -0.001 under "0.00" shows 0.00.
    bool negative =
        negativeSign && (!d.integer.isEmpty() || d.fraction.count(u'0') != d.fraction.size());
    QString out;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const Token &t = tokens[k];
        if (k == firstDigit && negative)
            out += u'-', negative = false;
        switch (t.kind) {
        case Token::Digit:
            // The Exponent case writes all digits after the E at once, so their places print
            // nothing here.
            if (exponent >= 0 && k > exponent)
                break;
            if (thousands && k < intEnd && k != firstDigit)
                break;
            out += placeText[k];
            break;
        // Its effect is already in the digits, as grouping or as scaling.
        case Token::Comma:
            break;
        case Token::Exponent: {
            // "E+" shows a sign in both directions, "E-" for negative exponents alone. The zeros
            // after it set the least number of digits: exponent 4 under "E+00" gives E+04.
            const QString digits = QString::number(std::abs(exp));
            const int minDigits = int(std::max<qsizetype>(1, expPlaces.count(u'0')));
            out += u'E';
            if (exp < 0)
                out += u'-';
            else if (t.text.endsWith(u'+'))
                out += u'+';
            out += QString(std::max<qsizetype>(0, minDigits - digits.size()), u'0') + digits;
            break;
        }
        default:
            out += t.text;
            break;
        }
    }
    return out;
}

// Sections split at ";" outside quotes and brackets.
QStringList sections(const QString &code)
{
    QStringList parts;
    QString current;
    bool quoted = false, bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // The backslash is kept with its character, so that "\;" does not split here and
        // tokenize() still sees the escape.
        if (c == u'\\' && !quoted && i + 1 < code.size()) {
            current += c;
            current += code[++i];
            continue;
        }
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            bracket = true;
        else if (!quoted && c == u']')
            bracket = false;
        if (c == u';' && !quoted && !bracket) {
            parts.append(current);
            current.clear();
        } else
            current += c;
    }
    // Appended even when empty, so the list has at least one entry and format() can take first()
    // unchecked.
    parts.append(current);
    return parts;
}

// A condition such as [>=100] at a section's head, or none.
std::optional<bool> condition(const QString &section, double value)
{
    // No value means that the section sets no condition; false means that it sets one which
    // `value` fails. format() treats the two differently.
    const qsizetype open = section.indexOf(u'[');
    if (open < 0)
        return std::nullopt;
    const qsizetype close = section.indexOf(u']', open);
    if (close < 0)
        return std::nullopt;
    const QString inside = section.mid(open + 1, close - open - 1);
    // The two-character operators must come first: tried before "<=", the "<" would match and
    // leave "=100", which is no number.
    static const char *const ops[] = {"<=", ">=", "<>", "<", ">", "="};
    for (const char *op : ops) {
        if (!inside.startsWith(QLatin1String(op)))
            continue;
        bool ok = false;
        const double limit = inside.mid(qsizetype(strlen(op))).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        const QLatin1String o(op);
        if (o == QLatin1String("<="))
            return value <= limit;
        if (o == QLatin1String(">="))
            return value >= limit;
        if (o == QLatin1String("<>"))
            return value != limit;
        if (o == QLatin1String("<"))
            return value < limit;
        if (o == QLatin1String(">"))
            return value > limit;
        return value == limit;
    }
    return std::nullopt;
}

} // namespace

namespace CellFormat {

// An id outside the list gives an empty code, which format() treats as General.
QString builtinCode(int id)
{
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 12:
        return QStringLiteral("# ?/?");
    case 13:
        return QStringLiteral("# ?\?/??");
    // 14 and 22 are the system's short date: shown as an English (US) one.
    case 14:
        return QStringLiteral("m/d/yyyy");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("m/d/yyyy h:mm");
    case 37:
        return QStringLiteral("#,##0 ;(#,##0)");
    case 38:
        return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39:
        return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40:
        return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    case 49:
        return QStringLiteral("@");
    default:
        return QString();
    }
}

// The default look, and the fallback where a code has no layout for the value. Special and extreme
// cases leave early, so the last steps deal only with non-integers from 1e-9 up to 1e11.
QString general(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (value == 0)
        return QStringLiteral("0");
    const double a = std::fabs(value);
    // The bound also keeps the cast to qint64 in range.
    if (a < 1e11 && a == std::floor(a)) // most cells: no rounding to do
        return QString::number(qint64(value));
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    // Up to 11 digits, as a spreadsheet's General shows them; beyond, scientific.
    if (a >= 1e11 || a < 1e-9) {
        // "1.23450E+11" with its mantissa's trailing zeros dropped; subnormals too.
        const QString sci = QString::number(a, 'E', 5);
        // 1.2345e11 arrives as 1.23450E+11 and shows 1.2345E+11; 1e11 loses its zeros and then its
        // point, and shows 1E+11. The exponent is rebuilt with a sign and at least two digits.
        const qsizetype e = sci.indexOf(u'E');
        QString mantissa = sci.left(e);
        while (mantissa.endsWith(u'0'))
            mantissa.chop(1);
        if (mantissa.endsWith(u'.'))
            mantissa.chop(1);
        const int exp = sci.mid(e + 1).toInt();
        return sign + mantissa + (exp < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
               QStringLiteral("%1").arg(std::abs(exp), 2, 10, QLatin1Char('0'));
    }
    // 1234.5678912 has 4 integer digits, which leaves 6 decimals: 1234.567891. Below 1 the leading
    // zero does not count, so 1/3 shows ten decimals. With 11 integer digits the difference is
    // negative, hence the clamp to 0.
    const int intDigits = a < 1 ? 1 : int(std::floor(std::log10(a))) + 1;
    Digits d = decimalDigits(a, std::clamp(10 - intDigits + (a < 1 ? 1 : 0), 0, 10));
    while (d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    QString out = sign + (d.integer.isEmpty() ? QStringLiteral("0") : d.integer);
    if (!d.fraction.isEmpty())
        out += u'.' + d.fraction;
    return out;
}

// Chooses the section first, then the writer for its tokens. Conditions, where there are any,
// replace the choice by sign.
QString format(double value, const QString &code, bool date1904)
{
    if (!std::isfinite(value)) // "nan" and "inf" read as numbers; no format shows them
        return general(value);
    if (code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return general(value);
    const QStringList parts = sections(code);
    QString section = parts.first();
    bool negativeSign = value < 0;
    bool conditional = false;
    // The first condition that holds wins; one that fails passes the value on to the next section.
    // Under "[<100]0;[<1000]0.0;0.00", 5000 fails twice and ends at "0.00".
    for (qsizetype i = 0; i < parts.size() && i < 3; ++i) {
        if (const auto holds = condition(parts[i], value)) {
            conditional = true;
            if (*holds) {
                section = parts[i];
                negativeSign = value < 0 && i != 1;
                break;
            }
            if (i + 1 < parts.size())
                section = parts[i + 1];
        }
    }
    if (!conditional) {
        // The second section brings its own mark for negative numbers, so the minus is dropped:
        // -1234 under "#,##0 ;(#,##0)" shows (1,234). With a single section the minus stays. Zero
        // uses the first section unless there is a third.
        if (value < 0 && parts.size() >= 2) {
            section = parts[1];
            negativeSign = false;
        } else if (value == 0 && parts.size() >= 3)
            section = parts[2];
    }
    const QList<Token> tokens = tokenize(section);
    if (isDateFormat(tokens))
        return formatDate(value, tokens, date1904);
    // Fractions have no layout here: 0.5 under "# ?/?" shows 0.5. Dates have returned by now, so
    // the slashes of "m/d/yyyy" do not reach this test.
    for (qsizetype k = 1; k + 1 < tokens.size(); ++k) {
        if (tokens[k].kind == Token::Literal && tokens[k].text == u"/" &&
            tokens[k - 1].kind == Token::Digit && tokens[k + 1].kind == Token::Digit)
            return general(value); // a fraction
    }
    return formatNumber(value, tokens, negativeSign);
}

} // namespace CellFormat
