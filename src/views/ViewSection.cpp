#include "ViewSection.h"

#include <algorithm>

#include "views/CommandIds.h"
#include "views/Resources.h"
#include "views/ViewMenus.h"
#include "views/ViewMessages.h"

CViewSection::CViewSection() : m_menu(LoadMenuResource(IDR_MENU_SECTION)) {}

void CViewSection::OnInitialUpdate() {
    OnUpdate(nullptr, 1, nullptr);
}

void CViewSection::OnUpdate(CDocumentObserver* /*sender*/, long /*hint*/, CObject* /*hintObject*/) {
    InvalidateDrawing();
    RefreshMenus();
}

void CViewSection::OnUserMessage(CPostedMessage& message) {
    if (message.IsUserMessage(ViewMessage::refreshMenus)) {
        RefreshMenus();
    } else if (message.IsUserMessage(ViewMessage::showLevel)) {
        m_nSelectedLevel = static_cast<int>(message.lParam);
        OnUpdate(nullptr, 1, nullptr);
    }
}

void CViewSection::RefreshMenus() {
    RefreshViewMenus(*this, m_menu);
}

void CViewSection::OnShowWindow(bool show) {
    if (show)
        PostUserMessage(ViewMessage::refreshMenus);
}

void CViewSection::OnSize(int cx, int cy) {
    // Until the view draws its own world, the drawing is the window itself.
    if (cx > 0 && cy > 0)
        SetDrawing(CRealRect(0.0, 0.0, 1.0, 1.0), CSize(cx, cy));
}
