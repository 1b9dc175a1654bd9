#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ParsesWhatTheUserAsked) {
    struct Case {
        std::vector<std::string> arguments;
        CommandLine::Action action;
        std::string project;
    };
    const Case cases[] = {
        {{}, CommandLine::Action::openDesktop, ""},
        {{"house.tam"}, CommandLine::Action::openDesktop, "house.tam"},
        {{"--version"}, CommandLine::Action::version, ""},
        {{"--help"}, CommandLine::Action::help, ""},
        {{"--frobnicate"}, CommandLine::Action::invalid, ""},
        {{"a.tam", "b.tam"}, CommandLine::Action::invalid, "a.tam"},
    };
    for (const auto& c : cases) {
        CommandLine parsed = CommandLine::Parse(c.arguments);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.projectPath, c.project);
        EXPECT_EQ(parsed.action == CommandLine::Action::invalid, !parsed.error.empty());
    }
}

TEST(CommandLine, RelativeProjectPathsAreTakenFromTheStartDirectory) {
    struct Case {
        const char* typed;
        const char* start;
        const char* resolved;
    };
    const Case cases[] = {
        {"house.tam", "/home/u/work", "/home/u/work/house.tam"},
        {"../b/house.tam", "/home/u/work", "/home/u/b/house.tam"},
        {"./建物.tam", "/home/u", "/home/u/建物.tam"},
        {"/abs/house.tam", "/home/u/work", "/abs/house.tam"},
        {"", "/home/u", ""},
    };
    for (const Case& c : cases) {
        CommandLine line = CommandLine::Parse(c.typed[0] ? std::vector<std::string>{c.typed}
                                                         : std::vector<std::string>{});
        EXPECT_EQ(line.ProjectPathFrom(c.start), c.resolved) << c.typed;
    }
}

}  // namespace
