// The steps a person can take back and forward again: each step holds the project as it was on
// one side of a change, written out by the project's own archive, under the name of the action
// that made the change.
//
// The history holds at most a number of steps and, beyond the newest step, no more bytes than
// its budget: the oldest steps go first. The newest step is kept whatever its size, so that the
// last action can always be taken back.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

class CEditHistory {
public:
    struct Limits {
        std::size_t maxSteps = 100;
        std::size_t maxBytes = std::size_t{256} << 20;  // 256 MiB
    };

    CEditHistory() = default;
    explicit CEditHistory(Limits limits) : m_limits(limits) {}

    // Forgets every step; `state` is the project as it is now. Without a state the history
    // records nothing until it has one.
    void Reset(std::string state);
    void Clear();
    bool HasState() const { return m_bHasState; }
    // The project as the history knows it now.
    const std::string& CurrentState() const { return m_current; }

    // The action `name` changed the project into `state`. A step back is recorded unless the
    // state is the one the history holds (nothing changed). With `mergeWithSame`, a change by
    // the same action as the newest step joins that step (a spin box turned click by click is
    // one step). Whether the project changed.
    bool Record(const std::string& name, std::string state, bool mergeWithSame = false);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // The names of the steps undo and redo would take; empty when there is none.
    std::string UndoName() const;
    std::string RedoName() const;
    // Takes one step back (or forward again) and returns the state to restore, or null when
    // there is no step.
    const std::string* Undo();
    const std::string* Redo();

    std::size_t UndoCount() const { return m_undo.size(); }
    std::size_t RedoCount() const { return m_redo.size(); }
    // The bytes of every state held, the current one included.
    std::size_t BytesHeld() const { return m_nBytes + m_current.size(); }

private:
    struct Step {
        std::string name;
        std::string state;  // the project on the other side of the step
        bool mergeable = false;
    };

    void DropOldest();
    void ClearRedo();

    Limits m_limits;
    std::deque<Step> m_undo;   // newest last
    std::vector<Step> m_redo;  // next redo last
    std::string m_current;
    bool m_bHasState = false;
    std::size_t m_nBytes = 0;  // of the states in both lists
};
