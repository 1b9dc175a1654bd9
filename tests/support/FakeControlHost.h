// A dialog made of a table of controls, for the dialog field functions. It writes down what the
// user would have seen: the message boxes and where the focus went, in order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/ControlHost.h"

// Controls are kept in a map keyed by id. The members that take an id look it up with at(), so an
// id never added throws std::out_of_range; only GetControlKind answers ControlKind::none. Code
// under test must therefore check the kind before making any other call.
class CFakeControlHost : public CControlHost {
public:
    struct Control {
        ControlKind kind = ControlKind::edit;
        std::string text;
        bool enabled = true;
        int check = BST_UNCHECKED;
        std::vector<std::vector<std::string>> rows;  // list views: cells by row and column
    };

    // Adding an id that already exists replaces only its kind and text. The enabled flag, check
    // state and rows from before are kept.
    Control& Add(int id, ControlKind kind, std::string text = {}) {
        Control& control = m_controls[id];
        control.kind = kind;
        control.text = std::move(text);
        return control;
    }
    // Throws std::out_of_range for an id that was never added.
    Control& At(int id) { return m_controls.at(id); }

    // "message: <text>" and "focus: <id>" entries.
    std::vector<std::string> m_events;

    ControlKind GetControlKind(int id) const override {
        auto found = m_controls.find(id);
        return found == m_controls.end() ? ControlKind::none : found->second.kind;
    }
    void EnableControl(int id, bool enable) override { At(id).enabled = enable; }
    void SetControlText(int id, const std::string& text) override { At(id).text = text; }
    std::string GetControlText(int id) const override { return m_controls.at(id).text; }
    int GetCheckState(int id) const override { return m_controls.at(id).check; }
    void SetCheckState(int id, int state) override { At(id).check = state; }
    // Focus and message events go into one list, so tests can check their order.
    void FocusControl(int id) override { m_events.push_back("focus: " + std::to_string(id)); }
    void ShowFieldMessage(const std::string& text) override {
        m_events.push_back("message: " + text);
    }

    // Any row that is out of range, negative included, is appended at the end. The new row holds
    // one cell with the text, and its actual index is returned.
    int InsertListRow(int id, int row, const std::string& text) override {
        auto& rows = At(id).rows;
        if (row < 0 || static_cast<std::size_t>(row) > rows.size())
            row = static_cast<int>(rows.size());
        rows.insert(rows.begin() + row, std::vector<std::string>{text});
        return row;
    }
    // The row must already exist, but a column past its end grows the row with empty cells.
    bool SetListCellText(int id, int row, int column, const std::string& text) override {
        auto& rows = At(id).rows;
        if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || column < 0)
            return false;
        auto& cells = rows[row];
        if (static_cast<std::size_t>(column) >= cells.size())
            cells.resize(column + 1);
        cells[column] = text;
        return true;
    }
    // Unlike the setter, this does not grow the row: a missing cell returns false and leaves text
    // unchanged.
    bool GetListCellText(int id, int row, int column, std::string& text) const override {
        const auto& rows = m_controls.at(id).rows;
        if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || column < 0 ||
            static_cast<std::size_t>(column) >= rows[row].size())
            return false;
        text = rows[row][column];
        return true;
    }

private:
    std::map<int, Control> m_controls;
};
