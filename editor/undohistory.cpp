/*
 * Keeps undo steps as full snapshots of a document, the newest at the back of m_steps. Start
 * records the baseline, PushUndo appends a step when the document differs from the back, and Undo
 * drops the back and writes the step beneath it into the document. PushUndo therefore has to run
 * after an edit, not before it.
 */
#include "undohistory.h"

#include "model/sequoradoc.h"

struct CUndoHistory::Step
{
    std::unique_ptr<CSequoraDoc> settings; // an undo copy without heads
    std::vector<std::shared_ptr<const HEADING>> heads;
};

CUndoHistory::CUndoHistory() = default;
CUndoHistory::~CUndoHistory() = default;

namespace {

std::shared_ptr<const HEADING> copyOf(const HEADING &head)
{
    auto copy = std::make_shared<HEADING>();
    copy->CopyFrom(head);
    return copy;
}

// Shared only when the measured boxes agree too, so a step restores exactly what it recorded.
bool sameRecord(const HEADING &a, const HEADING &b)
{
    return a.IsEqual(b) && a.m_rectBox == b.m_rectBox && a.m_sizeExtent == b.m_sizeExtent &&
           a.m_rectCaption == b.m_rectCaption;
}

} // namespace

bool CUndoHistory::Matches(const CSequoraDoc &doc, const Step &step)
{
    // Head counts are compared before the loop, which indexes step.heads with the document's own
    // head numbers.
    if (!doc.SettingsEqual(*step.settings) || size_t(doc.GetHeadCount()) != step.heads.size())
        return false;
    for (int i = 0; i < doc.GetHeadCount(); ++i)
        if (!doc.GetHeadAt(i)->IsEqual(*step.heads[size_t(i)]))
            return false;
    return true;
}

void CUndoHistory::Start(const CSequoraDoc &doc)
{
    m_steps.clear();
    Step first;
    first.settings = std::make_unique<CSequoraDoc>(CSequoraDoc::SnapshotTag());
    first.settings->CopySettings(doc);
    for (int i = 0; i < doc.GetHeadCount(); ++i)
        first.heads.push_back(copyOf(*doc.GetHeadAt(i)));
    m_steps.push_back(std::move(first));
}

bool CUndoHistory::PushUndo(CSequoraDoc &doc)
{
    if (m_steps.empty()) {
        Start(doc);
        return false;
    }
    // This reference dies when m_steps grows, so the new step is completed before push_back.
    const Step &last = m_steps.back();
    if (Matches(doc, last))
        return false;
    doc.SetModifiedFlag(true);
    Step step;
    step.settings = std::make_unique<CSequoraDoc>(CSequoraDoc::SnapshotTag());
    step.settings->CopySettings(doc);
    step.heads.reserve(size_t(doc.GetHeadCount()));
    for (int i = 0; i < doc.GetHeadCount(); ++i) {
        const HEADING &head = *doc.GetHeadAt(i);
        // Heads are paired by index: removing head 0 of three shifts the others, so they are
        // copied unless they happen to equal the head formerly at that place.
        const bool same = size_t(i) < last.heads.size() && sameRecord(*last.heads[size_t(i)], head);
        step.heads.push_back(same ? last.heads[size_t(i)] : copyOf(head));
    }
    m_steps.push_back(std::move(step));
    return true;
}

bool CUndoHistory::CanUndo() const
{
    return m_steps.size() > 1;
}

int CUndoHistory::GetStepCount() const
{
    return int(m_steps.size());
}

bool CUndoHistory::Undo(CSequoraDoc &doc)
{
    if (!CanUndo())
        return false;
    // At least two steps are present here, so back() stays valid after the pop.
    m_steps.pop_back();
    const Step &step = m_steps.back();
    doc.CopySettings(*step.settings);
    doc.DeleteAllHeads();
    for (const auto &head : step.heads)
        doc.AddHeadCopy(*head);
    if (m_steps.size() == 1)
        doc.SetModifiedFlag(false);
    return true;
}
