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

}  // namespace
