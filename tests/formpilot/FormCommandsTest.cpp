/*
 * Drives CFormCommands against a CScriptedPage and checks both the CommandResult and the page's
 * log. The log records each click, value set, wait, pause and prompt answer. Elements in the log
 * are named by page key and index, so "form#4" is the fifth element of the page "form". The cases
 * cover single commands, clearing the form, the loop that waits for a calculation outcome, and the
 * retry for the details link. The run deadline and the wait limit given to the constructor bound
 * every wait.
 */
#include <gtest/gtest.h>

#include "ScriptedPage.h"
#include "formpilot/FormCommands.h"
#include "formpilot/RunFailure.h"

namespace {

using namespace std::chrono_literals;
using Log = std::vector<std::string>;

const std::string kRoot = "http://service.test";

// One page with an element for every command, some of them decoys.
CScriptedPage FormPage() {
    CScriptedPage page;
    page.current = "form";
    page.pages["form"] = {
        {"BUTTON", "", "保存"},                              // form#0
        {"BUTTON", "", "次の画面へ"},                        // form#1
        {"A", "", "印を付ける", "", "javascript:void(0)"},   // form#2
        {"A", "", "地域区分の入力", "", kRoot + "/Region"},  // form#3
        {"INPUT", "txtArea", "", "text"},                    // form#4
        {"INPUT", "optA", "", "checkbox"},                   // form#5
        {"INPUT", "optA", "", "radio"},                      // form#6
        {"SELECT", "selHeating"},                            // form#7
        {"A", "", "ヘルプ", "", kRoot + "/Help"},            // form#8
        {"INPUT", "txtArea", "", "text"},                    // form#9 (a second, later one)
    };
    return page;
}

struct CommandCase {
    const char* command;
    const char* target;
    const char* value;
    CommandResult result;
    Log log;
};

TEST(FormCommands, EachCommandActsOnTheFirstQualifyingElementAndWaitsAsItsRuleSays) {
    // Read the table by its log. btnJavPop and atagJump log a wait even when nothing qualified,
    // and aTagClkjava clicks with no wait. Only the Like commands treat * ? and [!...] as
    // patterns, so "印を*" given to aTagClkjava finds nothing, while "[!次]*" picks form#0, the first
    // button whose text does not begin with 次. Command names and targets are matched with case.
    // inpText picks form#4 over the later form#9, rdioBtn the radio over the checkbox with the
    // same id, and pullDn only a SELECT.
    const CommandCase cases[] = {
        {"btnJavPop", "保存", "", CommandResult::performed, {"click form#0", "wait"}},
        {"btnJavPop", "保", "", CommandResult::nothingQualified, {"wait"}},
        {"btnJavPopLike", "次の*", "", CommandResult::performed, {"click form#1", "wait"}},
        {"btnJavPopLike", "[!次]*", "", CommandResult::performed, {"click form#0", "wait"}},
        {"aTagClkjava", "印を付ける", "", CommandResult::performed, {"click form#2"}},
        {"aTagClkjava", "印を*", "", CommandResult::nothingQualified, {}},
        {"aTagClkjavaLike", "地域??*", "", CommandResult::performed, {"click form#3", "wait"}},
        {"aTagClkjavaLike", "無い*", "", CommandResult::nothingQualified, {}},
        {"inpText", "txtArea", "120.5", CommandResult::performed, {"set form#4=120.5"}},
        {"inpText", "txtarea", "1", CommandResult::nothingQualified, {}},
        {"rdioBtn", "optA", "", CommandResult::performed, {"click form#6"}},
        {"rdioBtn", "txtArea", "", CommandResult::nothingQualified, {}},
        {"atagJump",
         "http://service.test/Help",
         "",
         CommandResult::performed,
         {"click form#8", "wait"}},
        {"atagJump", "http://service.test/Missing", "", CommandResult::nothingQualified, {"wait"}},
        {"pullDn", "selHeating", "floor", CommandResult::performed, {"set form#7=floor"}},
        {"pullDn", "txtArea", "x", CommandResult::nothingQualified, {}},
        {"btnjavpop", "保存", "", CommandResult::unknownCommand, {}},
        {"noSuchCommand", "保存", "", CommandResult::unknownCommand, {}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.target);
        // Each case gets a fresh page, so its log holds only that command's actions and no clicks
        // or sets left from earlier cases.
        CScriptedPage page = FormPage();
        CFormCommands commands(page, CDeadline::Never(), 1s);
        // Only command, target and value vary between cases; the fields before them are held the
        // same for all.
        const OperationRecord record{1, "0", true, c.command, c.target, c.value};
        EXPECT_EQ(commands.Perform(record), c.result);
        EXPECT_EQ(page.log, c.log);
    }
}

TEST(FormCommands, ClearingAnswersPromptsYesBeforeClickingTheClearLink) {
    CScriptedPage page;
    page.current = "form";
    // The clear link comes second, after a 計算 link, so "click form#1" shows the link is found by
    // its text and not by its position.
    page.pages["form"] = {{"A", "", "計算"}, {"A", "", "入力内容をクリア", "", "", "form"}};
    CFormCommands commands(page, CDeadline::Never(), 1s);
    // clsAll waits and answers the coming prompt with yes before it clicks, so the answer is in
    // place when the click raises the prompt; a final wait follows the click.
    EXPECT_EQ(commands.Perform({1, "0", true, "clsAll", "", ""}), CommandResult::performed);
    EXPECT_EQ(page.log, (Log{"wait", "answer yes", "click form#1", "wait"}));

    // Without such a link nothing is clicked and nothing more is waited for.
    page.pages["form"].pop_back();
    page.log.clear();
    commands.ClearForm();
    EXPECT_EQ(page.log, (Log{"wait", "answer yes"}));
}

// The calculation page shows neither outcome; the top page and the photovoltaics page are
// visited until the photovoltaics page offers the details link.
TEST(FormCommands, OutcomeLoopGoesThroughTopAndPhotovoltaicsPagesUntilDetailsShow) {
    CScriptedPage page;
    page.current = "input";
    page.pages["input"] = {{"A", "", "計算", "", "", "calc"}};
    // On the calculation page the loop takes the link to kRoot + "/" (calc#1) and not the PV link
    // beside it, as "click calc#1" in the log shows.
    page.pages["calc"] = {{"DIV", "", "<p>計算中です</p>"},
                          {"A", "", "トップ", "", kRoot + "/", "top"},
                          {"A", "", "PV", "", kRoot + "/Generation/PV", "pv-pending"}};
    page.pages["top"] = {{"A", "", "PV", "", kRoot + "/Generation/PV", "pv-pending"}};
    // pv-pending has no details link, so the loop leaves it through its top link to top2, whose PV
    // link leads to pv-done.
    page.pages["pv-pending"] = {{"A", "", "トップ", "", kRoot + "/", "top2"}};
    page.pages["top2"] = {{"A", "", "PV", "", kRoot + "/Generation/PV", "pv-done"}};
    page.pages["pv-done"] = {{"A", "", "[詳細]", "", kRoot + "/Details", "details"}};
    page.pages["details"] = {{"DIV", "", "詳細"}};

    CFormCommands commands(page, CDeadline::Never(), 1s);
    // StartCalculation makes the first click and wait, AwaitOutcome only watches and navigates,
    // and OpenDetails makes the last click, into the details page.
    commands.StartCalculation();
    EXPECT_EQ(commands.AwaitOutcome(kRoot), CalculationOutcome::details);
    commands.OpenDetails();
    EXPECT_EQ(page.log, (Log{"click input#0", "wait", "click calc#1", "wait", "click top#0", "wait",
                             "click pv-pending#0", "wait", "click top2#0", "wait",
                             "click pv-done#0", "wait"}));
    EXPECT_EQ(page.current, "details");
}

TEST(FormCommands, ErrorMessageWinsOverTheDetailsLink) {
    CScriptedPage page;
    page.current = "calc";
    // The error text sits inside markup and the details link is on the same page, yet the outcome
    // is error and the log stays empty, so the error is looked for before the link.
    page.pages["calc"] = {{"DIV", "", "<b>入力エラーが発生しました。再度</b>"},
                          {"A", "", "[詳細]"}};
    CFormCommands commands(page, CDeadline::Never(), 1s);
    EXPECT_EQ(commands.AwaitOutcome(kRoot), CalculationOutcome::error);
    EXPECT_TRUE(page.log.empty());
}

TEST(FormCommands, OutcomeLoopEndsAtTheRunDeadline) {
    CScriptedPage page;
    page.current = "calc";
    // The top link names no next page, so clicking it leaves the page at calc, and only the 30 ms
    // deadline can end the loop.
    page.pages["calc"] = {{"DIV", "", "計算中"}, {"A", "", "トップ", "", kRoot + "/"}};
    CFormCommands commands(page, CDeadline::After(30ms), 1s);
    try {
        commands.AwaitOutcome(kRoot);
        FAIL() << "the loop did not end";
    } catch (const CRunFailure& failure) {
        EXPECT_EQ(failure.ExitStatus(), kExitTimeout);
        // The failure text names the awaited [詳細] link, so the message tells what never appeared.
        EXPECT_NE(std::string(failure.what()).find("[詳細]"), std::string::npos) << failure.what();
    }
}

TEST(FormCommands, DetailsLinkIsTriedAgainUntilItAppearsOrTheWaitLimitPasses) {
    CScriptedPage page;
    page.current = "calc";
    page.pages["calc"] = {{"A", "", "トップ"}};
    int reads = 0;
    // beforeElements runs on every read of the elements. The third read adds the details link as
    // calc#1, so the first two reads find nothing and each is followed by a pause.
    page.beforeElements = [&reads](CScriptedPage& p) {
        if (++reads == 3)
            p.pages["calc"].push_back({"A", "", "[詳細]", "", "", "details"});
    };
    CFormCommands commands(page, CDeadline::Never(), 10s);
    commands.OpenDetails();
    EXPECT_EQ(page.log, (Log{"pause", "pause", "click calc#1", "wait"}));

    CScriptedPage never;
    never.current = "calc";
    never.pages["calc"] = {{"A", "", "トップ"}};
    // The run deadline is Never here, so the 20 ms wait limit alone makes OpenDetails give up on a
    // link that never shows.
    CFormCommands giveUp(never, CDeadline::Never(), 20ms);
    // The inner catch checks the exit status and rethrows, so EXPECT_THROW still sees the
    // CRunFailure type.
    EXPECT_THROW(
        {
            try {
                giveUp.OpenDetails();
            } catch (const CRunFailure& failure) {
                EXPECT_EQ(failure.ExitStatus(), kExitTimeout);
                throw;
            }
        },
        CRunFailure);
}

}  // namespace
