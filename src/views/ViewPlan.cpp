#include "ViewPlan.h"

#include <algorithm>

#include "views/CommandIds.h"
#include "views/Resources.h"
#include "views/ViewMenus.h"
#include "views/ViewMessages.h"

CViewPlan::CViewPlan() : m_menu(LoadMenuResource(IDR_MENU_PLAN)) {}

void CViewPlan::OnInitialUpdate() {
    OnUpdate(nullptr, 1, nullptr);
}

void CViewPlan::OnUpdate(CDocumentObserver* /*sender*/, long hint, CObject* /*hintObject*/) {
    if (hint == 1) {
        const CLevelSource* levels = LevelSourceOf(*this);
        const int count = levels != nullptr ? levels->GetLevelCount() : 0;
        m_nCurrentLevel = std::max(0, std::min(m_nCurrentLevel, count - 1));
    }
    InvalidateDrawing();
    RefreshMenus();
}

void CViewPlan::OnUserMessage(CPostedMessage& message) {
    if (message.IsUserMessage(ViewMessage::refreshMenus)) {
        RefreshMenus();
    } else if (message.IsUserMessage(ViewMessage::showLevel)) {
        m_nCurrentLevel = static_cast<int>(message.lParam);
        OnUpdate(nullptr, 0, nullptr);
    }
}

void CViewPlan::RefreshMenus() {
    RefreshViewMenus(*this, m_menu);
}

void CViewPlan::OnShowWindow(bool show) {
    if (show)
        PostUserMessage(ViewMessage::refreshMenus);
}

void CViewPlan::OnSize(int cx, int cy) {
    // Until the view draws its own world, the drawing is the window itself.
    if (cx > 0 && cy > 0)
        SetDrawing(CRealRect(0.0, 0.0, 1.0, 1.0), CSize(cx, cy));
}
