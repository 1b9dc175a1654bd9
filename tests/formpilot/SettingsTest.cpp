/*
 * Tests formpilot's INI settings and its command line. LoadFormpilotSettings reads a CP932 file
 * into FormpilotSettings over its default values. FormpilotCommandLine::Parse splits arguments
 * into options and items, and ApplyTo then lays only the options actually given over the loaded
 * settings.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "formpilot/FormpilotCommandLine.h"
#include "formpilot/FormpilotSettings.h"
#include "support/TextEncoding.h"

namespace {

TEST(Settings, IniValuesOverDefaults) {
    CTempFolder folder;
    const std::string ini = folder / "formpilot.ini";
    // Section and key names match whatever their case, and values are trimmed. Keys in other
    // sections are ignored, so the WaitSeconds=5 under [Other] has no effect. The file is CP932,
    // and the Japanese path must come back as UTF-8.
    WriteBytes(ini, Utf8ToCp932("; formpilot\r\n"
                                "[Other]\r\nWaitSeconds=5\r\n"
                                "[settings]\r\n"
                                " serviceroot = https://service.example:8443 \r\n"
                                "HEADLESS=1\r\n"
                                "WaitSeconds=30\r\n"
                                "RunSeconds=\r\n"
                                "Chromium=/opt/ブラウザ/chromium\r\n")
                        .text);
    FormpilotSettings settings;
    std::string problem;
    ASSERT_TRUE(LoadFormpilotSettings(ini, settings, problem)) << problem;
    EXPECT_EQ(settings.serviceRoot, "https://service.example:8443");
    EXPECT_TRUE(settings.headless);
    EXPECT_EQ(settings.waitSeconds, 30);
    EXPECT_EQ(settings.runSeconds, 600);  // empty: default
    EXPECT_EQ(settings.chromiumPath, "/opt/ブラウザ/chromium");
    // A key the file does not mention, such as the chromedriver path, keeps its default.
    EXPECT_EQ(settings.chromedriverPath, "/usr/bin/chromedriver");

    FormpilotSettings defaults;
    // A missing file is not an error; the settings keep their defaults.
    ASSERT_TRUE(LoadFormpilotSettings(folder / "missing.ini", defaults, problem));
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.waitSeconds, 60);
}

TEST(Settings, UnusableValuesAreRefusedByName) {
    CTempFolder folder;
    const std::string ini = folder / "formpilot.ini";
    // Zero, a non-number, a number too large and yes for a boolean each fail, and the problem
    // quotes the whole key=value line.
    for (const char* line :
         {"WaitSeconds=0", "RunSeconds=abc", "WaitSeconds=99999999999", "Headless=yes"}) {
        WriteBytes(ini, std::string("[Settings]\n") + line + "\n");
        FormpilotSettings settings;
        std::string problem;
        EXPECT_FALSE(LoadFormpilotSettings(ini, settings, problem)) << line;
        EXPECT_NE(problem.find(line), std::string::npos) << problem;
    }
}

TEST(CommandLine, ItemsAreWholeArgumentsAndOptionsOverrideSettings) {
    // Options may stand between items, items keep their blanks, and after -- every argument is an
    // item even if it starts with --.
    const FormpilotCommandLine line = FormpilotCommandLine::Parse(
        {"--headless", "/work dir/with blanks", "in file.csv", "--wait-seconds=7", "out.txt", "c",
         "--service-root=http://h:1", "--", "--not-an-option"});
    ASSERT_EQ(line.error, "");
    EXPECT_EQ(line.items, (std::vector<std::string>{"/work dir/with blanks", "in file.csv",
                                                    "out.txt", "c", "--not-an-option"}));
    FormpilotSettings settings;
    settings.waitSeconds = 60;
    settings.runSeconds = 99;
    // ApplyTo changes only what the line set; run seconds were not given, so runSeconds stays 99.
    line.ApplyTo(settings);
    EXPECT_TRUE(settings.headless);
    EXPECT_EQ(settings.waitSeconds, 7);
    EXPECT_EQ(settings.runSeconds, 99);
    EXPECT_EQ(settings.serviceRoot, "http://h:1");

    // --visible sets headless to false rather than leaving it without a value.
    EXPECT_FALSE(FormpilotCommandLine::Parse({"--visible"}).headless.value());
    EXPECT_EQ(FormpilotCommandLine::Parse({"--run-seconds=2"}).runSeconds, 2);
    // Negative seconds and unknown options both set error, and the error names the option.
    EXPECT_NE(FormpilotCommandLine::Parse({"--run-seconds=-1"}).error, "");
    EXPECT_NE(FormpilotCommandLine::Parse({"--bogus"}).error.find("--bogus"), std::string::npos);
    EXPECT_TRUE(FormpilotCommandLine::Parse({"--help"}).help);
}

}  // namespace
