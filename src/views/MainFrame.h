// The main window of TamselCAD: title with the program's version, status bar, the switch between
// the section view and the plan view of a level, the level items of the view-selection menu, and
// the window placement kept in the layout profile.
#pragma once

#include <functional>
#include <string>

#include "framework/FrameWnd.h"
#include "framework/ModuleInfo.h"

class CView;
class CViewPlan;
class CViewSection;

class CMainFrame : public CFrameWnd {
public:
    using ViewFactory = std::function<CView*()>;

    // The factories make the section and the plan view (tests put their own views in).
    CMainFrame(ViewFactory makeSectionView = {}, ViewFactory makePlanView = {});

    // The window's creation: frame title, menu, accelerators, status bar with its five panes.
    // False when the status bar cannot be made.
    bool Create();

    // Command 24832 shows the section view, 24833 + n the plan view of level n.
    void SwitchView(unsigned commandId);

    // The placement stored in the layout profile's section "MainFrame", corrected when it lies
    // off the screen; read once at start-up.
    void RestorePlacement();
    // Writes the placement (done when the window closes); false when the profile could not be
    // written.
    bool SavePlacement() const;
    // Shows or hides the bars as the framework's settings remember them under `name` (written
    // when the window closes); bars without a stored state keep theirs.
    void LoadBarState(const std::string& name);

    // The section view and the plan view, shown or hidden; null when not made yet.
    CViewSection* GetSectionView() const;
    CViewPlan* GetPlanView() const;

protected:
    void OnUpdateFrameTitle(bool addToTitle) override;
    bool OnClose() override;

private:
    void UpdateSectionItem(CCmdUI& cmdUI) const;
    void UpdateLevelItem(CCmdUI& cmdUI) const;
    void SaveBarState(const std::string& name) const;

    ViewFactory m_makeSectionView;
    ViewFactory m_makePlanView;
};

// The frame title with the file version's major, minor and build number, "TamselCAD - Ver.1.4.0",
// after the document's title and " - " when there is a document.
std::string FormatMainFrameTitle(const std::string& frameTitle, const std::string* documentTitle,
                                 const CFixedFileInfo& version);

// The text of a level item: "<name>(&<index>)  [<count>]".
std::string FormatLevelItemText(const std::string& name, int index, int count);
