// The plan view: one level of the building in plan, where elements are drawn. For now it shows its
// background only; the plan's drawing and the drawing tools come with the view's own work.
#pragma once

#include "framework/Menu.h"
#include "framework/View.h"

class CViewPlan : public CView {
public:
    CViewPlan();

    void OnInitialUpdate() override;
    // Hint 0 draws again and refreshes the menus, hint 1 starts over on the document.
    void OnUpdate(CDocumentObserver* sender, long hint, CObject* hintObject) override;
    CMenu* GetViewMenu() override { return &m_menu; }
    // 1 refreshes the menus; 2 shows the level in the second parameter.
    void OnUserMessage(CPostedMessage& message) override;

    int GetCurrentLevel() const { return m_nCurrentLevel; }
    void RefreshMenus();

protected:
    void OnShowWindow(bool show) override;
    void OnSize(int cx, int cy) override;

private:
    CMenu m_menu;
    int m_nCurrentLevel = 0;
};
