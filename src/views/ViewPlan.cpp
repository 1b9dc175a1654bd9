#include "ViewPlan.h"

#include <algorithm>

#include "framework/QtDrawContext.h"
#include "views/CommandIds.h"
#include "views/Resources.h"
#include "views/ViewMenus.h"

CViewPlan::CViewPlan() : m_menu(LoadMenuResource(IDR_MENU_PLAN)) {}

void CViewPlan::OnInitialUpdate() {
    OnUpdate(nullptr, 1, nullptr);
}

void CViewPlan::OnUpdate(CDocumentObserver* /*sender*/, long hint, CObject* /*hintObject*/) {
    if (hint == 1) {
        const CLevelSource* levels = LevelSourceOf(*this);
        const int count = levels != nullptr ? levels->GetLevelCount() : 0;
        m_nCurrentLevel = std::max(0, std::min(m_nCurrentLevel, count - 1));
        const CRect client = GetClientRect();
        CreateOffscreen(CSize(std::max<std::int32_t>(client.right, 1),
                              std::max<std::int32_t>(client.bottom, 1)));
    }
    Render();
    RefreshMenus();
}

void CViewPlan::OnUserMessage(CPostedMessage& message) {
    if (message.IsUserMessage(UserMessage::refreshMenus)) {
        RefreshMenus();
    } else if (message.IsUserMessage(UserMessage::showLevel)) {
        m_nCurrentLevel = static_cast<int>(message.lParam);
        if (GetOffscreen().isNull())
            OnInitialUpdate();
        else
            OnUpdate(nullptr, 0, nullptr);
    }
}

void CViewPlan::RefreshMenus() {
    RefreshViewMenus(*this, m_menu);
}

void CViewPlan::Render() {
    if (GetOffscreen().isNull())
        return;
    {
        CQtDrawContext dc(GetOffscreen());
        dc.FillSolidRect(CRect(0, 0, GetOffscreen().width(), GetOffscreen().height()),
                         PALETTERGB(255, 255, 255));
    }
    Invalidate();
}

void CViewPlan::OnShowWindow(bool show) {
    if (show)
        PostUserMessage(UserMessage::refreshMenus);
}

void CViewPlan::OnSize(int cx, int cy) {
    if (cx > 0 && cy > 0 && (GetOffscreen().width() != cx || GetOffscreen().height() != cy)) {
        CreateOffscreen(CSize(cx, cy));
        Render();
    }
}
