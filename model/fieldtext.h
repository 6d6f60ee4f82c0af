#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Fields in a head's preface and suffix and in a symbol's data: "{Name}", "{copy:A|B|C}", and
// "{{" / "}}" for braces that are no field. Parsed once into pieces, expanded for every label.
struct FieldPiece
{
    enum Kind
    {
        Text,   // literal text, braces unescaped
        Field,  // {name}: a column, or one of the program's own (number, label, sheet, …)
        Choice  // {copy:A|B|C}: the text for the sheet's place in its set of copies
    };
    Kind kind = Text;
    QString text;          // the literal, or the field's name ("copy" for a choice)
    QList<QString> choices; // of a Choice
};

struct FieldText
{
    QList<FieldPiece> pieces;
    bool hasFields() const;
    // "{Name" without its brace is an error, named with its position.
    static std::optional<FieldText> parse(const QString &text, QString *error);
    // The text with every field's value; a field `value` does not know is left as written.
    QString expand(const std::function<std::optional<QString>(const QString &name)> &value,
                   int copyIndex = 0) const;
    // The names of the fields used, without the program's own.
    QStringList columns() const;
};
