#pragma once

#include "twips.h"

#include <QString>
#include <cstdint>

enum class Orientation
{
    Portrait,
    Landscape
};

// The page a template is set up for: the printer, its paper (portrait, in twips, and the
// printer's number for it) and the orientation. A new template keeps it from the page asked for,
// an empty file opens on the current one, and the printer is handed it.
struct PageSetup
{
    QString printerName;
    TwipSize paper{12240, 15840};
    std::uint16_t paperCode = 1; // 1 Letter, 0 custom
    Orientation orientation = Orientation::Portrait;

    friend bool operator==(const PageSetup &, const PageSetup &) = default;
};
