#include "ViewSection.h"

#include <algorithm>

#include "framework/QtDrawContext.h"
#include "views/CommandIds.h"
#include "views/Resources.h"
#include "views/ViewMenus.h"

CViewSection::CViewSection() : m_menu(LoadMenuResource(IDR_MENU_SECTION)) {}

void CViewSection::OnInitialUpdate() {
    OnUpdate(nullptr, 1, nullptr);
}

void CViewSection::OnUpdate(CDocumentObserver* /*sender*/, long hint, CObject* /*hintObject*/) {
    if (hint == 1) {
        const CRect client = GetClientRect();
        CreateOffscreen(CSize(std::max<std::int32_t>(client.right, 1),
                              std::max<std::int32_t>(client.bottom, 1)));
    }
    Render();
    RefreshMenus();
}

void CViewSection::OnUserMessage(CPostedMessage& message) {
    if (message.IsUserMessage(UserMessage::refreshMenus)) {
        RefreshMenus();
    } else if (message.IsUserMessage(UserMessage::showLevel)) {
        m_nSelectedLevel = static_cast<int>(message.lParam);
        OnUpdate(nullptr, 1, nullptr);
    }
}

void CViewSection::RefreshMenus() {
    RefreshViewMenus(*this, m_menu);
}

void CViewSection::Render() {
    if (GetOffscreen().isNull())
        return;
    {
        CQtDrawContext dc(GetOffscreen());
        dc.FillSolidRect(CRect(0, 0, GetOffscreen().width(), GetOffscreen().height()),
                         PALETTERGB(255, 255, 255));
    }
    Invalidate();
}

void CViewSection::OnShowWindow(bool show) {
    if (show)
        PostUserMessage(UserMessage::refreshMenus);
}

void CViewSection::OnSize(int cx, int cy) {
    if (cx > 0 && cy > 0 && (GetOffscreen().width() != cx || GetOffscreen().height() != cy)) {
        CreateOffscreen(CSize(cx, cy));
        Render();
    }
}
