/*
 * Keeps undo and redo as whole snapshots. Record pushes the previous current state onto the undo
 * list. Undo and Redo swap a step's state with the current one and move the step to the other
 * list. m_nBytes counts only the states in the two lists and is adjusted at every move; the
 * current state is added only in BytesHeld.
 */
#include "document/EditHistory.h"

#include <utility>

void CEditHistory::Reset(std::string state) {
    Clear();
    m_current = std::move(state);
    m_bHasState = true;
}

void CEditHistory::Clear() {
    m_undo.clear();
    m_redo.clear();
    m_current.clear();
    m_current.shrink_to_fit();
    m_nBytes = 0;
    m_bHasState = false;
}

// Returns false for the very first state and for an unchanged one; any real change drops the whole
// redo list before it is recorded.
bool CEditHistory::Record(const std::string& name, std::string state, bool mergeWithSame) {
    if (!m_bHasState) {
        Reset(std::move(state));
        return false;
    }
    if (state == m_current)
        return false;
    ClearRedo();
    const bool merge =
        mergeWithSame && !m_undo.empty() && m_undo.back().mergeable && m_undo.back().name == name;
    if (merge) {
        // The step keeps the state before the first of the merged changes.
        m_current = std::move(state);
        return true;
    }
    // The size is counted before the move below leaves m_current empty.
    m_nBytes += m_current.size();
    m_undo.push_back(Step{name, std::move(m_current), mergeWithSame});
    m_current = std::move(state);
    DropOldest();
    return true;
}

void CEditHistory::DropOldest() {
    // The size check above one keeps the newest step whatever its size, so the last action can
    // still be undone.
    while (m_undo.size() > 1 &&
           (m_undo.size() > m_limits.maxSteps || BytesHeld() > m_limits.maxBytes)) {
        m_nBytes -= m_undo.front().state.size();
        m_undo.pop_front();
    }
}

void CEditHistory::ClearRedo() {
    for (const Step& step : m_redo)
        m_nBytes -= step.state.size();
    m_redo.clear();
}

std::string CEditHistory::UndoName() const {
    return m_undo.empty() ? std::string() : m_undo.back().name;
}

std::string CEditHistory::RedoName() const {
    return m_redo.empty() ? std::string() : m_redo.back().name;
}

const std::string* CEditHistory::Undo() {
    if (m_undo.empty())
        return nullptr;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    std::swap(step.state, m_current);
    step.mergeable = false;  // a step taken back and forward again stays whole
    // After the swap the step holds the old current state and m_current holds the restored one.
    // For example, a step of 10 bytes with a current state of 30 gives +30 and -10, so the lists
    // now count 20 more bytes.
    m_nBytes += step.state.size();
    m_nBytes -= m_current.size();
    m_redo.push_back(std::move(step));
    return &m_current;
}

const std::string* CEditHistory::Redo() {
    if (m_redo.empty())
        return nullptr;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    std::swap(step.state, m_current);
    m_nBytes += step.state.size();
    m_nBytes -= m_current.size();
    m_undo.push_back(std::move(step));
    return &m_current;
}
