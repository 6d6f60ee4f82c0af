#pragma once

#include <QApplication>
#include <QPalette>

// A dark theme's palette, as a desktop would hand it over: dark window and fields, light text.
inline QPalette darkPalette()
{
    QPalette p(QColor(53, 53, 53));
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(235, 235, 235));
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::Text, QColor(235, 235, 235));
    p.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    p.setColor(QPalette::ToolTipBase, QColor(35, 35, 35));
    p.setColor(QPalette::ToolTipText, QColor(235, 235, 235));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    return p;
}

// A new palette for the whole application, as a change of theme brings it: the widgets have it
// once the posted change is handled.
inline void setApplicationPalette(const QPalette &palette)
{
    QApplication::setPalette(palette);
    QApplication::processEvents();
}

// The application's palette for one test, then the one it had.
class ScopedPalette
{
public:
    explicit ScopedPalette(const QPalette &palette) : m_was(QApplication::palette())
    {
        setApplicationPalette(palette);
    }
    ~ScopedPalette() { setApplicationPalette(m_was); }
    ScopedPalette(const ScopedPalette &) = delete;
    ScopedPalette &operator=(const ScopedPalette &) = delete;

private:
    QPalette m_was;
};
