// The main window: title, status bar, menus, level items, view switching, placement and closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <cstdlib>

#include "framework/FrameTestSupport.h"
#include "framework/MainWindow.h"
#include "framework/ModuleInfo.h"
#include "framework/QtTestApplication.h"
#include "framework/ScriptedUiServices.h"
#include "framework/StatusBar.h"
#include "framework/WindowPlacement.h"
#include "support/Profile.h"
#include "support/TempDirectory.h"
#include "views/CommandIds.h"
#include "views/LevelSource.h"
#include "views/MainFrame.h"
#include "views/Resources.h"
#include "views/ViewPlan.h"
#include "views/ViewSection.h"

namespace {

// A project of named levels whose elements carry (edit state, split state).
class CFakeProject : public CTestDocument, public CLevelSource {
public:
    // One named level; each pair in `elements` is handed to the visitor as (edit state, split
    // state), in stored order.
    struct Level {
        std::string name;
        std::vector<std::pair<int, int>> elements;
    };
    // Filled directly by the tests; a level's number is its index in this vector.
    std::vector<Level> m_levels;

    int GetLevelCount() const override { return static_cast<int>(m_levels.size()); }
    // at() throws std::out_of_range for a level the project does not have.
    std::string GetLevelName(int level) const override { return m_levels.at(level).name; }
    // Calls the visitor once per element of the level. The frame gets the bracketed count of each
    // level item from these calls, and it counts only some of the elements.
    void VisitElementStates(int level, const ElementStateVisitor& visit) const override {
        for (auto [edit, split] : m_levels.at(level).elements)
            visit(edit, split);
    }
};

// Counts OnInitialUpdate calls and still forwards each one to the base, so the view behaves as
// usual.
class CSpySection : public CViewSection {
public:
    int m_nInitialUpdates = 0;
    void OnInitialUpdate() override {
        ++m_nInitialUpdates;
        CViewSection::OnInitialUpdate();
    }
};

// Records every user message the plan view receives before passing it on to the base handler.
class CSpyPlan : public CViewPlan {
public:
    // A message (2, 1) is stored as 2001 and (1, 0) as 1000; this only stays unique while the
    // second parameter is below 1000.
    std::vector<std::int64_t> m_userMessages;  // first parameter * 1000 + second
    void OnUserMessage(CPostedMessage& message) override {
        m_userMessages.push_back(message.wParam * 1000 + message.lParam);
        CViewPlan::OnUserMessage(message);
    }
    // How many times the encoded message was received.
    int CountOf(std::int64_t message) const {
        return static_cast<int>(std::count(m_userMessages.begin(), m_userMessages.end(), message));
    }
};

// Separators become "-" so a menu's whole layout can be compared as one list of strings.
QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Gives nullptr for a null menu, an index past the end, or an item without a pop-up. A negative
// index is not guarded.
QMenu* SubMenu(QMenu* menu, int index) {
    return menu != nullptr && index < menu->actions().size() ? menu->actions()[index]->menu()
                                                             : nullptr;
}

// Same lookup as SubMenu, on the frame's menu bar.
QMenu* TopMenu(QMainWindow& frame, int index) {
    const QList<QAction*> actions = frame.menuBar()->actions();
    return index < actions.size() ? actions[index]->menu() : nullptr;
}

// The plan pop-up of the "計画(&V)" menu, with its items' states brought up to date.
QMenu* ShownPlanMenu(QMainWindow& frame) {
    // On the section view's menu bar, index 1 is the planning menu, and its second item is the
    // plan pop-up.
    QMenu* planning = TopMenu(frame, 1);
    if (planning == nullptr)
        return nullptr;
    // Emitting aboutToShow runs the update handlers a real opening would, parent first and then
    // the pop-up, so enabled and checked states are current.
    emit planning->aboutToShow();
    QMenu* plans = SubMenu(planning, 1);
    if (plans != nullptr)
        emit plans->aboutToShow();
    return plans;
}

// Installs this test's module info in SetUp and puts the previous one back in TearDown, so later
// tests see their own.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The profiles live in the temporary directory, so placement and bar state written here
        // stay inside this test.
        m_info.layoutProfile = m_dir / "FooLayout.ini";
        m_info.version.dwFileVersionMS = (2u << 16) | 7u;
        m_info.version.dwFileVersionLS = (3u << 16) | 9u;
        m_info.frameworkProfile = m_dir / "config/Tamsel/TamselCAD.ini";
        // SetModuleInfo returns the info it replaces; it is kept for TearDown.
        m_previousInfo = SetModuleInfo(&m_info);
    }
    void TearDown() override {
        // Drops whatever the frames posted, so nothing queued in this test is dispatched in the
        // next one.
        GetMessageQueue().Clear();
        SetModuleInfo(m_previousInfo);
    }

    // The frame as the template makes it, on the section view of `document`.
    std::unique_ptr<CMainFrame> MakeFrame(CDocument* document) {
        // The first factory makes section views and the second makes plan views. The plan factory
        // counts each plan it makes and keeps a pointer to the latest one.
        auto frame = std::make_unique<CMainFrame>([] { return new CSpySection; },
                                                  [this] {
                                                      ++m_nPlansMade;
                                                      return m_pPlan = new CSpyPlan;
                                                  });
        // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT.
        EXPECT_TRUE(frame->Create());
        // The first section view is built here and added as the first pane, standing in for what a
        // document template does. It is the view the spy pointer watches.
        m_pSection = new CSpySection;
        m_pSection->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
        m_pSection->SetDocument(document);
        frame->AddView(m_pSection);
        frame->InitialUpdateFrame(document);
        return frame;
    }

    // Levels named "L0", "L1", … with no elements, so every item shows "[0]".
    static void AddLevels(CFakeProject& project, int levels) {
        for (int i = 0; i < levels; ++i)
            project.m_levels.push_back({"L" + std::to_string(i), {}});
    }

    CTempDirectory m_dir;
    tmcFileInfo m_info;
    const tmcFileInfo* m_previousInfo = nullptr;
    CScriptedUiServices m_ui;
    // Sends message boxes to m_ui for the whole test. It is declared after m_ui, so it is
    // destroyed before m_ui.
    CScopedUiServices m_scope{m_ui};
    CSpySection* m_pSection = nullptr;
    CSpyPlan* m_pPlan = nullptr;
    int m_nPlansMade = 0;
};

TEST_F(MainFrameTest, TitleWithAndWithoutADocument) {
    CFixedFileInfo version;
    version.dwFileVersionMS = (1u << 16) | 4u;
    version.dwFileVersionLS = 0;
    const std::string plan1 = "Plan1";
    // The document name comes first when one is given; a null pointer drops it. Only three of the
    // four version parts are shown.
    EXPECT_EQ(FormatMainFrameTitle("TamselCAD", &plan1, version), "Plan1 - TamselCAD - Ver.1.4.0");
    EXPECT_EQ(FormatMainFrameTitle("TamselCAD", nullptr, version), "TamselCAD - Ver.1.4.0");

    CFakeProject project;
    AddLevels(project, 3);
    project.SetTitle("Plan1");
    auto frame = MakeFrame(&project);
    // The version comes from the running program's version record: 2.7.3.9 here.
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Plan1 - TamselCAD - Ver.2.7.3"));

    // A frame with no document gets the title without a name part.
    CMainFrame empty;
    ASSERT_TRUE(empty.Create());
    empty.UpdateFrameTitle();
    EXPECT_EQ(empty.windowTitle(), QStringLiteral("TamselCAD - Ver.2.7.3"));
}

TEST_F(MainFrameTest, StatusBarAndTheFramesOwnMenu) {
    CMainFrame frame;
    ASSERT_TRUE(frame.Create());
    CStatusBar* bar = frame.GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDlgCtrlID(), 59393);
    ASSERT_EQ(bar->GetCount(), 5);
    // Pane 0 has id 0 and holds the ready text; the other four are the keyboard indicator panes.
    const unsigned ids[] = {0, 59142, 59137, 59138, 59139};
    const char* texts[] = {"レディ", "ｶﾅ", "CAP", "NUM", "SCRL"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar->GetItemID(i), ids[i]);
        EXPECT_EQ(bar->GetPaneText(i), texts[i]);
    }

    EXPECT_EQ(Texts(frame.menuBar()->actions()),
              (QStringList{"ファイル(&F)", "編集(&E)", "表示(&V)", "ヘルプ(&H)"}));
    // With no document open, updating the edit menu leaves every item that is not a separator
    // disabled.
    QMenu* edit = TopMenu(frame, 1);
    emit edit->aboutToShow();
    for (QAction* action : edit->actions())
        EXPECT_FALSE(action->isEnabled() && !action->isSeparator()) << action->text().toStdString();

    // The status bar toggle shows its state and switches the bar.
    QMenu* view = TopMenu(frame, 2);
    emit view->aboutToShow();
    // Item 1 of the view menu is the status bar toggle and item 0 is the toolbar toggle.
    QAction* statusBarItem = view->actions()[1];
    EXPECT_TRUE(statusBarItem->isChecked());
    EXPECT_FALSE(view->actions()[0]->isEnabled());  // there is no toolbar
    // The command hides the bar; aboutToShow is emitted again so the check mark is refreshed
    // before it is read.
    frame.OnCommand(ID_VIEW_STATUS_BAR);
    emit view->aboutToShow();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(statusBarItem->isChecked());
}

TEST_F(MainFrameTest, LevelItemsListTheTopLevelFirstWithTheirElementCounts) {
    CFakeProject project;
    project.m_levels = {
        {"1階", {{1, 0}, {0, 1}, {2, 0}, {1, 2}, {0, 0}}},  // withdrawn and split child left out
        {"2階", {{2, 1}, {1, 2}}},
        {"小屋裏", {{1, 1}}},
    };
    auto frame = MakeFrame(&project);
    // The section view's own menu bar has three menus in place of the frame's four.
    EXPECT_EQ(Texts(frame->menuBar()->actions()),
              (QStringList{"ファイル(&F)", "計画(&V)", "編集(&E)"}));
    QMenu* planning = TopMenu(*frame, 1);
    emit planning->aboutToShow();
    EXPECT_EQ(Texts(planning->actions()), (QStringList{"断面計画(&S)", "平面計画(&P)"}));
    // The section item is disabled and checked because the section view is the active one.
    QAction* section = planning->actions()[0];
    EXPECT_FALSE(section->isEnabled());  // the section view is the one shown
    EXPECT_TRUE(section->isChecked());

    // Items run from the top level down. The mnemonic is the level number and the bracketed number
    // is the count taken from VisitElementStates.
    QMenu* plans = ShownPlanMenu(*frame);
    ASSERT_NE(plans, nullptr);
    EXPECT_EQ(Texts(plans->actions()),
              (QStringList{"小屋裏(&2)  [1]", "2階(&1)  [0]", "1階(&0)  [3]"}));
    std::vector<unsigned> ids;
    for (QAction* action : plans->actions()) {
        ids.push_back(action->data().toUInt());
        EXPECT_TRUE(action->isEnabled());
        EXPECT_FALSE(action->isChecked());
    }
    // Each item's id is 24833 plus its level number, so these ids descend from the top level.
    EXPECT_EQ(ids, (std::vector<unsigned>{24835, 24834, 24833}));
}

TEST_F(MainFrameTest, AHundredLevelsUseTheIdsUpTo24932) {
    // Both 100 and 101 levels must give exactly 100 items; a 101st level gets no item.
    for (int levels : {100, 101}) {
        SCOPED_TRACE(levels);
        CFakeProject project;
        AddLevels(project, levels);
        auto frame = MakeFrame(&project);
        QMenu* plans = ShownPlanMenu(*frame);
        ASSERT_NE(plans, nullptr);
        const QList<QAction*> items = plans->actions();
        // Level 100 would take another command's id: a hundred items at most.
        ASSERT_EQ(items.size(), 100);
        EXPECT_EQ(items.front()->data().toUInt(), 24932u);
        EXPECT_EQ(items.front()->text(), QStringLiteral("L99(&99)  [0]"));
        EXPECT_EQ(items.back()->data().toUInt(), 24833u);
        EXPECT_EQ(items.back()->text(), QStringLiteral("L0(&0)  [0]"));
    }
}

TEST_F(MainFrameTest, SwitchingBetweenTheSectionViewAndThePlanView) {
    CFakeProject project;
    AddLevels(project, 3);
    auto frame = MakeFrame(&project);
    // Showing the frame queues messages; dispatching them first keeps them out of the counts
    // checked later.
    frame->show();
    GetMessageQueue().DispatchAll();
    auto* stack = dynamic_cast<QStackedWidget*>(frame->centralWidget());
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(m_pSection->m_nInitialUpdates, 1);

    // The first switch to a plan level makes the plan view through the factory.
    frame->OnCommand(ID_VIEW_PLAN_FIRST + 1);
    ASSERT_EQ(m_nPlansMade, 1);
    EXPECT_EQ(frame->GetActiveView(), m_pPlan);
    EXPECT_EQ(stack->currentWidget(), m_pPlan);
    // The active view takes the first-pane id and the section view moves to its own id.
    EXPECT_EQ(m_pPlan->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(m_pSection->GetDlgCtrlID(), kSectionViewId);
    EXPECT_EQ(m_pPlan->GetDocument(), &project);
    // The level reaches the plan view as a posted message, so it is only set after dispatch.
    GetMessageQueue().DispatchAll();  // the level is set after the switch
    EXPECT_EQ(m_pPlan->GetCurrentLevel(), 1);
    // Message (2, 1) arrived once for this switch, and (1, 0) once when the view was first shown.
    EXPECT_EQ(m_pPlan->CountOf(2001), 1);
    EXPECT_EQ(m_pPlan->CountOf(1000), 1);              // shown: it refreshed the menus
    // The plan view brings its own eight-menu bar.
    EXPECT_EQ(frame->menuBar()->actions().size(), 8);  // the plan view's menu

    QMenu* plans = ShownPlanMenu(*frame);
    ASSERT_NE(plans, nullptr);
    EXPECT_EQ(Texts(plans->actions()), (QStringList{"L2(&2)  [0]", "L1(&1)  [0]", "L0(&0)  [0]"}));
    EXPECT_FALSE(plans->actions()[1]->isEnabled());
    EXPECT_TRUE(plans->actions()[1]->isChecked());
    EXPECT_TRUE(plans->actions()[0]->isEnabled());
    EXPECT_FALSE(plans->actions()[0]->isChecked());
    EXPECT_TRUE(TopMenu(*frame, 1)->actions()[0]->isEnabled());  // the section item

    // The level shown again: its menu item is disabled, and the switch itself only sends the
    // level once more.
    EXPECT_FALSE(frame->OnCommand(ID_VIEW_PLAN_FIRST + 1));
    GetMessageQueue().DispatchAll();
    EXPECT_EQ(m_pPlan->CountOf(2001), 1);
    // Calling SwitchView directly skips the disabled check. It makes no new plan view and only
    // reposts (2, 1).
    frame->SwitchView(ID_VIEW_PLAN_FIRST + 1);
    GetMessageQueue().DispatchAll();
    EXPECT_EQ(m_nPlansMade, 1);
    EXPECT_EQ(frame->GetActiveView(), m_pPlan);
    EXPECT_EQ(m_pPlan->CountOf(2001), 2);
    EXPECT_EQ(m_pPlan->CountOf(1000), 1);

    // Going back swaps the pane ids, hides the plan view, runs a second initial update on the
    // section view and restores the three-menu bar.
    frame->OnCommand(ID_VIEW_SECTION);
    GetMessageQueue().DispatchAll();
    EXPECT_EQ(frame->GetActiveView(), m_pSection);
    EXPECT_EQ(stack->currentWidget(), m_pSection);
    EXPECT_EQ(m_pSection->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(m_pPlan->GetDlgCtrlID(), kPlanViewId);
    EXPECT_FALSE(m_pPlan->isVisible());
    EXPECT_EQ(m_pSection->m_nInitialUpdates, 2);
    EXPECT_EQ(frame->menuBar()->actions().size(), 3);
    // A switch to the view already active does nothing, not even another initial update.
    frame->SwitchView(ID_VIEW_SECTION);  // already shown: nothing happens
    EXPECT_EQ(m_pSection->m_nInitialUpdates, 2);
    EXPECT_EQ(frame->GetActiveView(), m_pSection);

    // The one plan view is kept and switched to the next level asked for.
    frame->OnCommand(ID_VIEW_PLAN_FIRST + 2);
    GetMessageQueue().DispatchAll();
    EXPECT_EQ(m_nPlansMade, 1);
    EXPECT_EQ(frame->GetActiveView(), m_pPlan);
    EXPECT_EQ(m_pPlan->GetCurrentLevel(), 2);
}

TEST_F(MainFrameTest, PlacementIsRestoredCorrectedAndSavedOnClose) {
    CFakeProject project;
    AddLevels(project, 3);
    auto frame = MakeFrame(&project);
    const CSize screen = ScreenSizeOf(*frame);
    WINDOWPLACEMENT offScreen;
    // A 600 × 400 rectangle starting 100 pixels left of the screen's right edge, so it lies mostly
    // off screen.
    offScreen.rcNormalPosition = CRect(screen.cx - 100, 20, screen.cx + 500, 420);
    ASSERT_TRUE(WriteWindowPlacement(m_info.layoutProfile, "MainFrame", offScreen));
    // Restoring shows the frame and pulls it to (0, 0) with its size kept.
    frame->RestorePlacement();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(QRect(frame->pos(), frame->size()), QRect(0, 0, 600, 400));

    // After moving to (40, 50), closing saves the rectangle 40, 50 to 640, 450: the same 600 ×
    // 400.
    frame->move(40, 50);
    EXPECT_TRUE(frame->close());
    WINDOWPLACEMENT saved;
    ReadWindowPlacement(m_info.layoutProfile, "MainFrame", saved);
    EXPECT_EQ(saved.rcNormalPosition, CRect(40, 50, 640, 450));
    // Closing also writes the control bar state to the framework profile; the bar's id must match
    // the status bar's id.
    std::string barId;
    ProfileGetString(m_dir / "config/Tamsel/TamselCAD.ini", "ControlBarState-Bar0", "BarID", "",
                     barId, 20);
    EXPECT_EQ(barId, "59393");
}

TEST_F(MainFrameTest, ClosingAsksTheDocumentAndCancelKeepsTheWindow) {
    CFakeProject project;
    AddLevels(project, 3);
    auto frame = MakeFrame(&project);
    frame->show();
    project.SetModifiedFlag(true);
    // The scripted answer to the save question on the first close is cancel.
    m_ui.AnswerMessageBox(MessageBoxResult::cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    // The placement is written before the document is asked.
    WINDOWPLACEMENT saved;
    // A sentinel that the read has to overwrite. It proves the placement was written even though
    // the close was cancelled.
    saved.showCmd = -5;
    ReadWindowPlacement(m_info.layoutProfile, "MainFrame", saved);
    EXPECT_EQ(saved.showCmd, SW_SHOWNORMAL);

    // Answering yes saves the document, which is the last recorded call, and lets the frame close.
    m_ui.AnswerMessageBox(MessageBoxResult::yes);
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(project.m_calls.back(), "save ");
    // One question per close, and the first offered yes, no and cancel.
    ASSERT_EQ(m_ui.MessageBoxes().size(), 2u);
    EXPECT_EQ(m_ui.MessageBoxes()[0].request.buttons, MessageBoxButtons::yesNoCancel);
    // Every scripted answer matched a request of the expected kind.
    EXPECT_TRUE(m_ui.Mismatches().empty());
}

TEST(Resources, MenuOrderAndAccelerators) {
    const CMenu plan = LoadMenuResource(IDR_MENU_PLAN);
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < plan.GetItemCount(); ++i)
        titles.push_back(plan.GetItem(i).text);
    EXPECT_EQ(titles, (std::vector<std::string>{"ファイル(&F)", "計画(&V)", "作図(&D)", "編集(&E)",
                                                "グリッド(&G)", "補助線(&L)", "スナップ(&S)",
                                                "ズーム(&Z)"}));
    EXPECT_EQ(plan.GetSubMenu(0)->CommandIds(),
              (std::vector<unsigned>{57600, 57601, 24576, 57603, 57604, 24577, 24578}));
    EXPECT_EQ(plan.GetSubMenu(2)->CommandIds(),
              (std::vector<unsigned>{25610, 25611, 25601, 25602, 25603, 25604, 25605, 25606, 25607,
                                     25608, 25609, 25616}));
    EXPECT_EQ(plan.GetSubMenu(3)->CommandIds(),
              (std::vector<unsigned>{57643, 57644, 25861, 25858, 25863}));
    EXPECT_EQ(plan.GetSubMenu(6)->CommandIds(), (std::vector<unsigned>{26130, 26129, 26128}));
    const CMenu section = LoadMenuResource(IDR_MENU_SECTION);
    ASSERT_EQ(section.GetItemCount(), 3u);
    EXPECT_EQ(section.GetSubMenu(1)->CommandIds(), std::vector<unsigned>{24832});
    EXPECT_EQ(section.GetSubMenu(2)->CommandIds(), (std::vector<unsigned>{57643, 57644}));
    EXPECT_EQ(LoadMenuResource(IDR_MAINFRAME).GetSubMenu(1)->CommandIds(),
              (std::vector<unsigned>{57643, 57644, 57635, 57634, 57637}));

    // Keyed by key text, so an id appears once for each distinct key; Ctrl+Y and Ctrl+Shift+Z both
    // give the same id.
    std::map<std::string, unsigned> keys;
    for (const CAccelerator& accelerator : LoadAcceleratorTable())
        keys[accelerator.key.toString().toStdString()] = accelerator.id;
    EXPECT_EQ(keys.at("Ctrl+N"), 57600u);
    EXPECT_EQ(keys.at("Ctrl+O"), 57601u);
    EXPECT_EQ(keys.at("Ctrl+S"), 57603u);
    EXPECT_EQ(keys.at("Alt+Backspace"), 57643u);
    EXPECT_EQ(keys.at("Shift+Ins"), 57637u);
    EXPECT_EQ(keys.at("Shift+F6"), 57681u);
    EXPECT_EQ(keys.at("Ctrl+Y"), 57644u);
    EXPECT_EQ(keys.at("Ctrl+Shift+Z"), 57644u);
    // The count covers distinct key texts, so a key listed twice would be counted once.
    EXPECT_EQ(keys.size(), 16u);
}

}  // namespace
