/*
 * Keeps per-target tables of command and update handlers keyed by inclusive id ranges, searched
 * newest first, and routes state queries and executions along a chain of targets. QueryState lets
 * the first target with an update handler decide. Without one, a command is enabled exactly when
 * some target in the chain has a handler for it. Execute calls QueryState first and runs a handler
 * only for an enabled command.
 */
#include "CommandTarget.h"

void CCommandTarget::AddCommand(unsigned id, std::function<void()> handler) {
    // The single-id handler is wrapped to take and ignore the id, so single ids and ranges share
    // one table.
    m_commands.push_back({id, id, [handler = std::move(handler)](unsigned) { handler(); }});
}

void CCommandTarget::AddCommandRange(unsigned first, unsigned last, CommandHandler handler) {
    m_commands.push_back({first, last, std::move(handler)});
}

void CCommandTarget::AddUpdate(unsigned id, UpdateHandler handler) {
    m_updates.push_back({id, id, std::move(handler)});
}

void CCommandTarget::AddUpdateRange(unsigned first, unsigned last, UpdateHandler handler) {
    m_updates.push_back({first, last, std::move(handler)});
}

const CCommandTarget::CommandEntry* CCommandTarget::FindCommand(unsigned id) const {
    // Searched from the back so later entries win: after a range 100–199 and then id 150, id 150
    // finds the single entry and 151 finds the range.
    for (auto entry = m_commands.rbegin(); entry != m_commands.rend(); ++entry) {
        // Both bounds are inclusive; an entry with first greater than last never matches.
        if (id >= entry->first && id <= entry->last)
            return &*entry;
    }
    return nullptr;
}

const CCommandTarget::UpdateEntry* CCommandTarget::FindUpdate(unsigned id) const {
    for (auto entry = m_updates.rbegin(); entry != m_updates.rend(); ++entry) {
        if (id >= entry->first && id <= entry->last)
            return &*entry;
    }
    return nullptr;
}

bool CCommandTarget::HasCommand(unsigned id) const {
    return FindCommand(id) != nullptr;
}

bool CCommandTarget::HasUpdate(unsigned id) const {
    return FindUpdate(id) != nullptr;
}

bool CCommandTarget::ExecuteCommand(unsigned id) {
    const CommandEntry* entry = FindCommand(id);
    if (entry == nullptr)
        return false;
    // The handler may change this target's tables; it runs from a copy.
    CommandHandler handler = entry->handler;
    // A range handler receives the actual id that was run, not the range's first id.
    handler(id);
    return true;
}

bool CCommandTarget::UpdateCommand(CCmdUI& cmdUI) {
    const UpdateEntry* entry = FindUpdate(cmdUI.m_nID);
    if (entry == nullptr)
        return false;
    // Copied for the same reason as in ExecuteCommand: the handler may change the update table.
    UpdateHandler handler = entry->handler;
    handler(cmdUI);
    return true;
}

CCmdUI CCommandRouter::QueryState(unsigned id) const {
    CCmdUI state(id);
    // Null entries in the chain are skipped, in both passes.
    for (CCommandTarget* target : m_targets) {
        if (target != nullptr && target->UpdateCommand(state))
            return state;
    }
    // Reached only when no target has an update handler; then any one target with a command
    // handler is enough.
    bool handled = false;
    for (CCommandTarget* target : m_targets) {
        if (target != nullptr && target->HasCommand(id))
            handled = true;
    }
    // Check state and text keep their defaults here (0 and none).
    state.Enable(handled);
    return state;
}

bool CCommandRouter::Execute(unsigned id) const {
    // A command that an update handler disables is refused even when a target has a handler for
    // it.
    if (!QueryState(id).IsEnabled())
        return false;
    // A command that switches the active view changes the chain while it runs.
    const std::vector<CCommandTarget*> targets = m_targets;
    for (CCommandTarget* target : targets) {
        // The first target whose table has the id ends the walk; later targets are not asked.
        if (target != nullptr && target->ExecuteCommand(id))
            return true;
    }
    return false;
}
