// The section view: the stack of levels from level 0 upward with the ground line and each
// level's name and heights. A click selects a level; the context menu and the section palette
// add a level on top, insert one below the selected level, delete it and change its properties.
#pragma once

#include <QPointer>

#include "dialogs/SectionPalette.h"
#include "framework/Menu.h"
#include "framework/View.h"

class CTamselCadDoc;

class CViewSection : public CView {
public:
    CViewSection();
    ~CViewSection() override;

    // Reads the background colour number and draws.
    void OnInitialUpdate() override;
    // Hint 0 draws again, hint 1 makes the drawing anew at its default size; both refresh the
    // menus.
    void OnUpdate(CDocumentObserver* sender, long hint, CObject* hintObject) override;
    CMenu* GetViewMenu() override { return &m_menu; }
    // 1 refreshes the menus, 2 selects the level in the second parameter, 3 applies the level
    // record handed over (height and floor-area flag) to the selected level.
    void OnUserMessage(CPostedMessage& message) override;

    // The selected level; -1 for none.
    int GetSelectedLevel() const;
    void RefreshMenus();
    int GetBackgroundColorNumber() const { return m_nBackgroundColor; }

    // Creates the palette on the first activation, shows it while the view is active.
    void OnActivateView(bool activate, CView* activateView, CView* deactivateView) override;
    // The section palette; null before the view was first active.
    CSectionPalette* GetPalette() const { return m_palette.data(); }

    // The context menu of a click on a level (`levelHit`) or beside the levels.
    static CMenu ContextMenu(bool levelHit);

protected:
    void OnRender(CDrawContext& dc) override;
    void OnShowWindow(bool show) override;
    void OnEventConsumed(const CToolEvent& event) override;

private:
    // Left and right clicks select the level under the cursor; the right one then shows the
    // context menu. Key events are never consumed.
    class CLevelPicker : public CInteractionHandler {
    public:
        explicit CLevelPicker(CViewSection& view) : m_view(view) {}
        bool HandleEvent(const CToolEvent& event) override;

    private:
        CViewSection& m_view;
    };

    CTamselCadDoc* Project() const;
    // The drawing at its default size, scrolled to the ground; false (logged, a close request
    // posted) when it cannot be made.
    bool CreateDrawing();
    void SelectAt(const CRealPoint& point);
    void OnLevelCommand(unsigned id);
    void LevelsChanged();
    void RefreshPalette();

    CMenu m_menu;
    CLevelPicker m_picker{*this};
    int m_nBackgroundColor = 255;
    // Its parent is the frame, beside which it floats; the view deletes it.
    QPointer<CSectionPalette> m_palette;
};
