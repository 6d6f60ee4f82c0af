/*
 * Splits a text with brace fields into pieces once, then joins those pieces again for each label.
 * parse makes one pass from left to right and either returns the pieces in text order or stops at
 * the first error with no result. expand asks its caller for the value of a field and picks a copy
 * text by index, so the pieces hold no values and can serve one label after another.
 */
#include "fieldtext.h"

#include <QCoreApplication>

namespace {

struct Tr
{
    // The context under which the translations are looked up: with another name these messages
    // would no longer find theirs.
    Q_DECLARE_TR_FUNCTIONS(FieldText)
};

// The fields the program fills itself; any other name is a column of the data file.
bool isOwnField(const QString &name)
{
    return name == QLatin1String("number") || name == QLatin1String("label") ||
           name == QLatin1String("sheet") || name == QLatin1String("sheets");
}

const QLatin1String kCopy("copy:");

} // namespace

bool FieldText::hasFields() const
{
    for (const FieldPiece &piece : pieces)
        if (piece.kind != FieldPiece::Text)
            return true;
    return false;
}

std::optional<FieldText> FieldText::parse(const QString &text, QString *error)
{
    const auto fail = [error](const QString &message) -> std::optional<FieldText> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    FieldText result;
    QString literal;
    // Ends the current run of literal text. An empty run adds no piece, so a text that begins with
    // a field has no empty piece before it.
    const auto flush = [&] {
        if (literal.isEmpty())
            return;
        result.pieces.append({FieldPiece::Text, literal, {}});
        literal.clear();
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('}')) {
            if (i + 1 < n && text[i + 1] == QLatin1Char('}')) {
                literal += c;
                ++i;
                continue;
            }
            return fail(Tr::tr("The \"}\" at character %1 closes no field (a brace is written "
                               "\"}}\").")
                            .arg(i + 1));
        }
        if (c != QLatin1Char('{')) {
            literal += c;
            continue;
        }
        // Doubled braces are tested before a field is looked for: "{{{Name}}}" gives the literal
        // "{", the field Name and the literal "}".
        if (i + 1 < n && text[i + 1] == QLatin1Char('{')) {
            literal += c;
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
        // Fields do not nest: in "{A {B}" the second "{" comes before the first "}", so the error
        // names character 1.
        const qsizetype nested = text.indexOf(QLatin1Char('{'), i + 1);
        if (close < 0 || (nested >= 0 && nested < close))
            return fail(Tr::tr("The field that begins at character %1 has no closing \"}\" (a "
                               "brace is written \"{{\").")
                            .arg(i + 1));
        const QString inside = text.mid(i + 1, close - i - 1);
        if (inside.trimmed().isEmpty())
            return fail(Tr::tr("The field at character %1 has no name.").arg(i + 1));
        flush();
        if (inside.startsWith(kCopy)) {
            FieldPiece choice{FieldPiece::Choice, QStringLiteral("copy"), {}};
            // Empty texts keep their place: "{copy:A||C}" gives three choices, and the second copy
            // shows nothing.
            choice.choices = inside.mid(kCopy.size()).split(QLatin1Char('|'));
            result.pieces.append(choice);
        } else {
            result.pieces.append({FieldPiece::Field, inside, {}});
        }
        // Goes on from the closing brace, which the loop's own step then passes; otherwise the
        // name would be read again as literal text.
        i = close;
    }
    flush();
    return result;
}

QString FieldText::expand(const std::function<std::optional<QString>(const QString &name)> &value,
                          int copyIndex) const
{
    QString out;
    for (const FieldPiece &piece : pieces) {
        switch (piece.kind) {
        case FieldPiece::Text:
            out += piece.text;
            break;
        case FieldPiece::Field:
            if (const std::optional<QString> v = value(piece.text))
                out += *v;
            else
                out += QLatin1Char('{') + piece.text + QLatin1Char('}');
            break;
        case FieldPiece::Choice:
            // A sheet past the texts given (a third copy of two texts) shows none.
            if (copyIndex >= 0 && copyIndex < piece.choices.size())
                out += piece.choices[copyIndex];
            break;
        }
    }
    return out;
}

QStringList FieldText::columns() const
{
    QStringList names;
    // A column used twice is listed once, at its first use; a choice names no column.
    for (const FieldPiece &piece : pieces)
        if (piece.kind == FieldPiece::Field && !isOwnField(piece.text) &&
            !names.contains(piece.text))
            names.append(piece.text);
    return names;
}
