// Numeric commands (menu items, toolbar and palette buttons) and their routing.
//
// Each object that takes commands - the active view, the document, the frame, the application -
// is a CCommandTarget with a table of handlers by command id or id range, and of update handlers
// that say whether the command is enabled, checked and what its text is. A CCommandRouter asks
// the targets in order, the active view first.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The state of one command's menu item or button, as the update handlers set it.
class CCmdUI {
public:
    explicit CCmdUI(unsigned id) : m_nID(id) {}

    void Enable(bool enabled = true) { m_bEnabled = enabled; }
    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetCheck(int check = 1) { m_nCheck = check; }
    void SetText(std::string text) { m_strText = std::move(text); }

    bool IsEnabled() const { return m_bEnabled; }
    int GetCheck() const { return m_nCheck; }
    // The text an update handler set, or nothing when the item keeps its own.
    const std::optional<std::string>& GetText() const { return m_strText; }

    const unsigned m_nID;

private:
    bool m_bEnabled = true;
    int m_nCheck = 0;
    std::optional<std::string> m_strText;
};

class CCommandTarget {
public:
    using CommandHandler = std::function<void(unsigned id)>;
    using UpdateHandler = std::function<void(CCmdUI&)>;

    virtual ~CCommandTarget() = default;

    void AddCommand(unsigned id, std::function<void()> handler);
    void AddCommandRange(unsigned first, unsigned last, CommandHandler handler);
    void AddUpdate(unsigned id, UpdateHandler handler);
    void AddUpdateRange(unsigned first, unsigned last, UpdateHandler handler);

    bool HasCommand(unsigned id) const;
    bool HasUpdate(unsigned id) const;

    // Runs this target's handler for `id`; false when it has none.
    bool ExecuteCommand(unsigned id);
    // Runs this target's update handler for the command; false when it has none.
    bool UpdateCommand(CCmdUI& cmdUI);

private:
    struct CommandEntry {
        unsigned first;
        unsigned last;
        CommandHandler handler;
    };
    struct UpdateEntry {
        unsigned first;
        unsigned last;
        UpdateHandler handler;
    };

    const CommandEntry* FindCommand(unsigned id) const;
    const UpdateEntry* FindUpdate(unsigned id) const;

    // Later entries take precedence, so a single id can override part of a range.
    std::vector<CommandEntry> m_commands;
    std::vector<UpdateEntry> m_updates;
};

class CCommandRouter {
public:
    // The targets in the order they are asked; they must outlive their place in the chain.
    void SetChain(std::vector<CCommandTarget*> targets) { m_targets = std::move(targets); }
    const std::vector<CCommandTarget*>& GetChain() const { return m_targets; }

    // The command's state: the first update handler along the chain decides; without one, a
    // command that some target handles is enabled and any other is disabled.
    CCmdUI QueryState(unsigned id) const;

    // Runs the first handler along the chain, unless the command is disabled now (a posted or
    // remembered command may have become unavailable since). False when nothing ran.
    bool Execute(unsigned id) const;

private:
    std::vector<CCommandTarget*> m_targets;
};
