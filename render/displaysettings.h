#pragma once

#include "model/units.h"
#include "viewflags.h"

#include <QObject>
#include <cstdint>

// The user's display preferences: the units lengths are shown and typed in, and the view options
// (VIEW_* bits). The application owns one and hands it to the windows that show or change them;
// each change is announced, so that whatever shows a length or follows an option can follow it.
class DisplaySettings : public QObject
{
    Q_OBJECT
public:
    explicit DisplaySettings(QObject *parent = nullptr) : QObject(parent) {}

    DisplayUnits units() const { return m_units; }
    void setUnits(DisplayUnits units);

    // The whole stored value: bits this program does not know are kept and written back as read.
    std::uint32_t viewFlags() const { return m_viewFlags; }
    void setViewFlags(std::uint32_t flags);
    bool shows(std::uint32_t option) const { return (m_viewFlags & option) != 0; }
    void toggleView(std::uint32_t option) { setViewFlags(m_viewFlags ^ option); }

signals:
    void unitsChanged(DisplayUnits units);
    // `changed` holds the bits that differ from before.
    void viewFlagsChanged(std::uint32_t changed);

private:
    DisplayUnits m_units = DisplayUnits::Inches;
    std::uint32_t m_viewFlags = VIEW_DEFAULT;
};
