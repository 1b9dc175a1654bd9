/*
 * Finds a view's level source by casting its document and, only for the frame's active view,
 * rebuilds the level pop-up and installs the menu.
 */
#include "ViewMenus.h"

#include "framework/FrameWnd.h"
#include "framework/View.h"
#include "views/LevelMenu.h"

const CLevelSource* LevelSourceOf(const CView& view) {
    return dynamic_cast<const CLevelSource*>(view.GetDocument());
}

bool RefreshViewMenus(CView& view, CMenu& menu) {
    CFrameWnd* frame = view.GetParentFrame();
    if (frame == nullptr || frame->GetActiveView() != &view)
        return false;
    BuildLevelMenu(LevelSourceOf(view), menu.GetSubMenu(1));
    frame->SetMenu(&menu);
    frame->DrawMenuBar();
    return true;
}
