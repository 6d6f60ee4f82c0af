#pragma once

#include <QCoreApplication>
#include <QStringList>

// Column names from a data file's first row, as fields can name them: trimmed, a blank one called
// "Column N" by its place, a repeated one given its place's number too. Each change is said in
// *notes, for the user.
QStringList uniqueColumnNames(const QStringList &header, qsizetype columnCount, QStringList *notes);
