/*
 * Checks CommandLine::Parse against a table of argument lists, comparing the action, project,
 * output and workbook paths and the yes flag of each. It also checks that the action is invalid
 * exactly when the error text is non-empty. A second test checks how ProjectPathFrom resolves a
 * typed project path against a start directory.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ParsesWhatTheUserAsked) {
    using Action = CommandLine::Action;
    // Fields a case leaves out are expected to be empty after parsing; answerYes defaults to
    // false.
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::string project;
        std::string output;
        std::string workbook;
        bool yes = false;
    };
    // Options may come before or after the command, as in the --workbook case ahead of --save. The
    // import command puts its path in workbook, not in project. --yes is accepted with --check but
    // not with --dump, and --out only with --save. A lone --workbook, a --save without a workbook,
    // two commands and two project paths are all invalid.
    const Case cases[] = {
        {{}, Action::openDesktop, "", "", ""},
        {{"house.tam"}, Action::openDesktop, "house.tam", "", ""},
        {{"house.tam", "--workbook", "b.xls"}, Action::openDesktop, "house.tam", "", "b.xls"},
        {{"--version"}, Action::version, "", "", ""},
        {{"--help"}, Action::help, "", "", ""},
        {{"--dump", "h.tam"}, Action::dump, "h.tam", "", ""},
        {{"--check", "h.tam", "--yes"}, Action::check, "h.tam", "", "", true},
        {{"--upgrade", "in.tam", "out.tam"}, Action::upgrade, "in.tam", "out.tam", ""},
        {{"--save", "h.tam", "--workbook", "b.xls", "--out", "o.tam"},
         Action::save, "h.tam", "o.tam", "b.xls"},
        {{"--workbook", "b.xls", "--save", "h.tam"}, Action::save, "h.tam", "", "b.xls"},
        {{"--import-workbook", "b.xls"}, Action::importWorkbook, "", "", "b.xls"},
        // Mistakes.
        {{"--frobnicate"}, Action::invalid, "", "", ""},
        {{"a.tam", "b.tam"}, Action::invalid, "", "", ""},
        {{"--dump"}, Action::invalid, "", "", ""},
        {{"--dump", "--yes"}, Action::invalid, "", "", ""},
        {{"--upgrade", "in.tam"}, Action::invalid, "", "", ""},
        {{"--save", "h.tam"}, Action::invalid, "", "", ""},
        {{"--dump", "a.tam", "--check", "b.tam"}, Action::invalid, "", "", ""},
        {{"--dump", "a.tam", "b.tam"}, Action::invalid, "", "", ""},
        {{"--dump", "a.tam", "--out", "o.tam"}, Action::invalid, "", "", ""},
        {{"--dump", "a.tam", "--yes"}, Action::invalid, "", "", ""},
        {{"--workbook", "b.xls"}, Action::invalid, "", "", ""},
    };
    for (const auto& c : cases) {
        // Each case is parsed on its own; the trace prints the argument list for any failing case.
        CommandLine parsed = CommandLine::Parse(c.arguments);
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.projectPath, c.project);
        EXPECT_EQ(parsed.outputPath, c.output);
        EXPECT_EQ(parsed.workbookPath, c.workbook);
        EXPECT_EQ(parsed.answerYes, c.yes);
        // An invalid action must carry an error text, and a valid one must carry none.
        EXPECT_EQ(parsed.action == Action::invalid, !parsed.error.empty());
    }
}

TEST(CommandLine, RelativeProjectPathsAreTakenFromTheStartDirectory) {
    struct Case {
        const char* typed;
        const char* start;
        const char* resolved;
    };
    // A relative path is joined to the start directory, with ".." and "." resolved. An absolute
    // path ignores the start directory, and an empty one stays empty.
    const Case cases[] = {
        {"house.tam", "/home/u/work", "/home/u/work/house.tam"},
        {"../b/house.tam", "/home/u/work", "/home/u/b/house.tam"},
        {"./建物.tam", "/home/u", "/home/u/建物.tam"},
        {"/abs/house.tam", "/home/u/work", "/abs/house.tam"},
        {"", "/home/u", ""},
    };
    for (const Case& c : cases) {
        // An empty typed path gives no argument at all rather than one empty argument.
        CommandLine line = CommandLine::Parse(c.typed[0] ? std::vector<std::string>{c.typed}
                                                         : std::vector<std::string>{});
        // The typed path is streamed with any failure to show which case failed.
        EXPECT_EQ(line.ProjectPathFrom(c.start), c.resolved) << c.typed;
    }
}

}  // namespace
