#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// A head's font as the template keeps it. Sizes are in points.
struct HeadFont
{
    QString family = QStringLiteral("Times New Roman");
    // Negative: the characters' height; positive: the cell's; 0: a default size.
    int height = -21;
    int weight = 700; // 1-1000, 400 regular, 700 bold; 0 or less: regular
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // The script the font was chosen for (a Windows character set number; 0 Western).
    std::uint8_t script = 0;
    // The font record as the template file held it, empty for a font made here: what the
    // program does not edit (the record's other fields, the bytes after the face name) is
    // written back from it unchanged.
    QByteArray stored;

    friend bool operator==(const HeadFont &, const HeadFont &) = default;
};
