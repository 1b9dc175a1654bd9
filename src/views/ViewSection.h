// The section view: the stack of levels, where levels are chosen, added and removed. For now it
// shows its background only; the levels' drawing and the level commands come with the view's
// own work.
#pragma once

#include "framework/Menu.h"
#include "framework/View.h"

class CViewSection : public CView {
public:
    CViewSection();

    void OnInitialUpdate() override;
    // Hint 0 draws again, hint 1 rebuilds the drawing; both refresh the menus.
    void OnUpdate(CDocumentObserver* sender, long hint, CObject* hintObject) override;
    CMenu* GetViewMenu() override { return &m_menu; }
    void OnUserMessage(CPostedMessage& message) override;

    // The level selected with the "user" message 2; -1 before any.
    int GetSelectedLevel() const { return m_nSelectedLevel; }
    void RefreshMenus();

protected:
    void OnShowWindow(bool show) override;
    void OnSize(int cx, int cy) override;

private:
    CMenu m_menu;
    int m_nSelectedLevel = -1;
};
