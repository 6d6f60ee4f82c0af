#pragma once

#include "model/duplicates.h"

#include <QString>
#include <optional>

struct Template;

// What stands between a job and the paper, found before anything is made: what blocks it (a job
// without sheets, a symbol that cannot be made) and what needs the user's answer (a number printed
// on two sheet sets). Callers show it their own way: a message box, stderr, a flag.
class Preflight
{
public:
    explicit Preflight(const Template &doc);

    // Why the job cannot be printed at all; empty when it can.
    const QString &blocking() const { return m_blocking; }
    // A number printed twice, and the warning that names it and its sheets.
    const std::optional<DuplicateNumber> &duplicate() const { return m_duplicate; }
    const QString &duplicateMessage() const { return m_duplicateMessage; }

private:
    QString m_blocking;
    std::optional<DuplicateNumber> m_duplicate;
    QString m_duplicateMessage;
};
