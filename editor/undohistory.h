#pragma once

#include <memory>
#include <vector>

class CSequoraDoc;
class HEADING;

// The template's undo history: every recorded step is the whole template as a value. A step
// shares with the step before it every head that did not change, and every step shares the PDF
// content, so nudging one head of many costs one head and a pointer per head, not a copy of the
// template. There is no redo and no depth limit.
class CUndoHistory
{
public:
    CUndoHistory();
    ~CUndoHistory();

    // Starts anew with the template as it is now (after New and Open).
    void Start(const CSequoraDoc &doc);
    // Records the template when it differs from the last step, and marks it modified.
    bool PushUndo(CSequoraDoc &doc);
    // Puts the step before the last into the template and forgets the last; back at the first
    // step the template is no longer modified. False when there is nothing to undo.
    bool Undo(CSequoraDoc &doc);
    bool CanUndo() const;
    int GetStepCount() const;

private:
    struct Step;
    static bool Matches(const CSequoraDoc &doc, const Step &step);

    std::vector<Step> m_steps; // the first step first, the last recorded one last
};
