// Command routing along the chain of targets, with update state.
#include <gtest/gtest.h>

#include <vector>

#include "framework/CommandTarget.h"

namespace {

// Three targets and a router, with ran logging each handler that fires in order so a test can
// compare the route taken.
struct Chain {
    CCommandTarget view, document, app;
    CCommandRouter router;
    std::vector<std::string> ran;

    // The chain order sets priority: Execute tries the view, then the document, then the app.
    Chain() { router.SetChain({&view, &document, &app}); }
};

TEST(CommandRouting, TheFirstTargetWithAHandlerRuns) {
    Chain c;
    // A range handler gets the command id, so executing 25603 logs "view tool 25603".
    c.view.AddCommandRange(
        25600, 25616, [&](unsigned id) { c.ran.push_back("view tool " + std::to_string(id)); });
    c.document.AddCommand(24576, [&] { c.ran.push_back("document reload"); });
    c.app.AddCommand(24576, [&] { c.ran.push_back("app reload"); });
    c.app.AddCommand(57664, [&] { c.ran.push_back("app about"); });
    c.view.AddCommand(25605, [&] { c.ran.push_back("view single"); });  // overrides the range

    EXPECT_TRUE(c.router.Execute(25603));
    EXPECT_TRUE(c.router.Execute(25605));
    // Both the document and the app handle 24576, but the document comes first in the chain, so
    // only "document reload" is logged.
    EXPECT_TRUE(c.router.Execute(24576));
    EXPECT_TRUE(c.router.Execute(57664));
    // No target handles 12345, so Execute returns false and nothing is logged.
    EXPECT_FALSE(c.router.Execute(12345));
    EXPECT_EQ(c.ran, (std::vector<std::string>{"view tool 25603", "view single", "document reload",
                                               "app about"}));
}

TEST(CommandRouting, UpdateHandlersDecideTheState) {
    Chain c;
    bool hasPath = false;
    c.document.AddCommand(24576, [&] { c.ran.push_back("reload"); });
    // The handler reads hasPath by reference on each query, so setting it later changes the state
    // without registering again.
    c.document.AddUpdate(24576, [&](CCmdUI& ui) { ui.Enable(hasPath); });
    c.app.AddCommand(24577, [] {});
    // One range handler picks the check and text by ui.m_nID: 24833 is checked with text "平面",
    // while 24832 is unchecked with its own menu text.
    c.view.AddUpdateRange(24832, 24842, [](CCmdUI& ui) {
        ui.SetCheck(ui.m_nID == 24833 ? 1 : 0);
        ui.SetText(ui.m_nID == 24832 ? "断面計画(&S)" : "平面");
    });

    struct Case {
        unsigned id;
        bool enabled;
        int check;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {24576, false, 0, std::nullopt},  // the document's update handler says no
        {24577, true, 0, std::nullopt},   // handled, no update handler: enabled
        {30000, false, 0, std::nullopt},  // nobody handles it: disabled
        {24832, true, 0, "断面計画(&S)"}, {24833, true, 1, "平面"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        CCmdUI state = c.router.QueryState(k.id);
        EXPECT_EQ(state.IsEnabled(), k.enabled);
        EXPECT_EQ(state.GetCheck(), k.check);
        EXPECT_EQ(state.GetText(), k.text);
    }

    // A disabled command does not run, even when it arrives posted.
    EXPECT_FALSE(c.router.Execute(24576));
    hasPath = true;
    // Once the update handler enables it, the same id runs, and only this second Execute adds to
    // the log.
    EXPECT_TRUE(c.router.Execute(24576));
    EXPECT_EQ(c.ran, std::vector<std::string>{"reload"});
}

TEST(CommandRouting, AHandlerMayChangeTheChain) {
    Chain c;
    CCommandTarget plan;
    // The view's handler replaces the chain while it runs, so the next Execute of 24832 reaches
    // plan, which was not in the first chain.
    c.view.AddCommand(24833, [&] { c.router.SetChain({&plan, &c.document, &c.app}); });
    plan.AddCommand(24832, [&] { c.ran.push_back("plan"); });
    EXPECT_TRUE(c.router.Execute(24833));
    EXPECT_TRUE(c.router.Execute(24832));
    EXPECT_EQ(c.ran, std::vector<std::string>{"plan"});
}

}  // namespace
