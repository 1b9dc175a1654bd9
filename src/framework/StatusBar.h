// The status bar: the message pane, where command prompts and the idle text appear, followed by
// indicator panes whose texts come from the string table.
#pragma once

#include <QStatusBar>
#include <span>
#include <string>
#include <vector>

class QLabel;

inline constexpr unsigned ID_SEPARATOR = 0;  // the message pane
inline constexpr unsigned AFX_IDW_STATUS_BAR = 59393;

class CStatusBar : public QStatusBar {
public:
    explicit CStatusBar(QWidget* parent = nullptr);

    // One pane per id: ID_SEPARATOR makes the message pane, any other id an indicator showing
    // the string of that id. False when an indicator has no string.
    bool SetIndicators(std::span<const unsigned> ids);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    unsigned GetItemID(int index) const;
    std::string GetPaneText(int index) const;
    bool SetPaneText(int index, const std::string& text);
    QLabel* GetPane(int index) const;

    int GetDlgCtrlID() const { return AFX_IDW_STATUS_BAR; }

private:
    struct Pane {
        unsigned id;
        QLabel* label;
    };
    std::vector<Pane> m_panes;
};
