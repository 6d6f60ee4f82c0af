#pragma once

#include <QColor>

class QIcon;
class QImage;
class QPalette;
class QString;
class QWidget;

// Colours that follow the widget palette, so that the program reads as well in a dark theme as
// in a light one: the rejected field and the pictures of the toolbar and the menus. The page is
// paper and stays white whatever the palette.

// The contrast of two colours, from 1 (none) to 21 (black on white), as WCAG measures it.
double ContrastRatio(const QColor &a, const QColor &b);
// Whether the palette shows light text on a dark window.
bool IsDarkPalette(const QPalette &palette);

// The Base of a field whose value was rejected: the light pink of old in a light palette, a dark
// red in a dark one, made lighter or darker where needed until the palette's Text reads on it.
QColor RejectedFieldBase(const QPalette &palette);
// Paints a field's Base as rejected on `around`, the palette of the window or panel it is in, or
// gives the field back the palette it inherits (its palette is this function's alone). A
// rejected field is painted again when that palette changes: the window has the new palette
// before its fields.
void ShowRejected(QWidget *field, bool rejected, const QPalette &around);

// A picture drawn in the program's dark ink (res/tools/makeicons.cpp) with that ink turned into
// `ink`, its edges against transparency and against the fills blended alike; the coloured accents
// and the fills stay as drawn.
QImage RecolourInk(const QImage &picture, const QColor &ink);
// The picture in `file` as it shows on `palette`: as drawn on a light palette, its ink in the
// palette's WindowText on a dark one, where the ink would vanish.
QIcon PaletteIcon(const QString &file, const QPalette &palette);
