#pragma once

#include "labelreading.h"
#include "sheetselection.h"

#include <QList>
#include <QString>

struct Template;

// Where a label, typed as the user reads it off a ticket, is printed: the head whose format reads
// it, the number it stands for and the label as that head prints it.
struct LabelPlace
{
    NumberPlace place;
    qint64 number = 0;
    QString label;
};

struct LabelSearch
{
    // In sheet order; one place for each ticket of a ticket layout, however many heads it has.
    QList<LabelPlace> places;
    // The check character the number takes, when the places were found only by reading the
    // text's last character as a check character that does not match; 0 otherwise.
    char expectedCheck = 0;
    // False when no head writes any number as the text reads.
    bool readable = false;
};

// Reads the text with every head's format and finds where the job prints it: where a head prints
// that very label, else where a typed check character matches, else where the text without one is
// printed, else where it would be with the check character corrected. Arithmetic on the
// settings: instant for any job.
LabelSearch FindLabel(const Template &doc, const QString &text);

// The place in the words of the sheet: "Sheet 37, ticket 5 (row 3, left)" for a ticket layout,
// "Sheets 37-38 (its copies), Head 2" for a template of several heads without one.
QString PlaceWords(const Template &doc, const NumberPlace &place);
