#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

struct Head;

// A label read back to its number, as a user types it off a ticket: with or without the head's
// preface and suffix, zero padding and check character, in the head's numerals (digits, letters
// or a letter series), any case and spacing.
struct LabelReading
{
    enum class Check
    {
        Absent,  // no check character typed (or the head has none)
        Matches, // the typed check character is the number's
        Wrong    // a check character that is not the number's: `expected` is
    };
    qint64 number = 0;
    Check check = Check::Absent;
    char expected = 0; // the check character of `number`, where the head has one

    friend bool operator==(const LabelReading &, const LabelReading &) = default;
};

// Every number the text can stand for on the head, the likeliest first: read with a matching
// check character, then without one, then with one that does not match. Empty when the head
// writes no number that way.
QList<LabelReading> ReadLabel(const Head &head, const QString &text);

// A label as it is compared with what was typed: without blanks, in capitals (spaces and case
// never count).
QString ComparableLabel(const QString &text);
