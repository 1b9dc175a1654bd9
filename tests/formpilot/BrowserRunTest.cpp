// formpilot as the workbook runs it, on headless Chromium, against the stand-in service.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "BrowserTestSupport.h"
#include "TestFiles.h"
#include "support/TextEncoding.h"

namespace {

using namespace std::chrono_literals;

const char* const kExpectedRows =
    "暖房設備,25123.4,MJ/年,30000.0,MJ/年,\r\n"
    "冷房設備,4567.8,MJ/年,5000.1,MJ/年,\r\n"
    "換気設備,3210.0,MJ/年,3300.0,MJ/年,\r\n"
    "太陽熱温水器あり,18000.5,MJ/年,21000.0,MJ/年,\r\n"
    ",,,,,\r\n"
    "照明設備,9876.5,MJ/年,10000.0,MJ/年,\r\n"
    "4.5kW,-20000.0,MJ/年,-,-,\r\n"
    "参考：総発電量,22000.0,MJ/年,-,-,\r\n"
    "その他設備,12000.0,MJ/年,12000.0,MJ/年,\r\n"
    "合計,52777.7,MJ/年,81300.1,MJ/年,\r\n";

// Each test copies formpilot into a private folder and gives it its own TMPDIR. TearDown then
// checks that every process formpilot started has ended.
class BrowserRun : public ::testing::Test {
protected:
    CTempFolder program;  // formpilot is copied here: its settings and page dump stay private
    CTempFolder scratch;  // TMPDIR of formpilot, for the browser profile
    CTempFolder work;
    std::vector<pid_t> keep;  // adopted processes that belong to the test (servers)

    void SetUp() override {
        ASSERT_EQ(::access("/usr/bin/chromium", X_OK), 0)
            << "Chromium is missing (scripts/install-deps installs it)";
        ASSERT_EQ(::access("/usr/bin/chromedriver", X_OK), 0)
            << "chromedriver is missing (scripts/install-deps installs it)";
        // The test process must become the subreaper before formpilot starts. Otherwise the
        // browser processes that outlive formpilot would be reparented elsewhere and
        // AdoptedProcesses could not find them.
        AdoptOrphans();
        // The copy gives formpilot a folder of its own: formpilot.ini and webObjct.csv are looked
        // up next to the program.
        std::filesystem::copy_file(FORMPILOT_PROGRAM, program / "formpilot");
    }

    void TearDown() override {
        // Whatever formpilot started must have ended with it.
        const std::vector<pid_t> left = AdoptedProcessesAfter(10s, keep);
        // Every leftover is counted as a failure, and then ended so that it does not spill into
        // the next test.
        EXPECT_TRUE(left.empty()) << left.size() << " process(es) left running";
        EndProcesses(left);
    }

    std::string WorkPath(const std::string& name) { return work / name; }
    std::string DumpPath() { return program / "webObjct.csv"; }

    // The instruction file starts with a fixed header line whose last field is the start address.
    // It is followed by one line per record and is converted to CP932, as formpilot reads it.
    void WriteInstructions(const std::string& startAddress, const std::string& records = "") {
        const std::string text =
            "\"Norvid_V142_2024\",1,2,\"a\",\"b\",\"" + startAddress + "\"\r\n" + records;
        WriteBytes(WorkPath("in.csv"), Utf8ToCp932(text).text);
    }

    // whileRunning is called with formpilot's pid while formpilot runs. closeAtEnd adds the
    // trailing "c", which tells formpilot to close the browser when it is done.
    ProgramRun Run(std::vector<std::string> options, bool closeAtEnd = true,
                   const std::vector<std::string>& environment = {},
                   const std::function<void(pid_t)>& whileRunning = {}) {
        // These defaults come first, and options from a test follow them. The tests expect the
        // later ones to win, as "--wait-seconds=3" does in the wait-limit test.
        options.insert(options.begin(), {"--wait-seconds=30", "--run-seconds=120"});
        options.insert(options.end(), {work.Path(), "in.csv", "out.txt"});
        if (closeAtEnd)
            options.push_back("c");
        // formpilot makes the browser's folder under TMPDIR, so Leftovers can see what stays
        // behind in scratch.
        std::vector<std::string> env = {"TMPDIR=" + scratch.Path()};
        env.insert(env.end(), environment.begin(), environment.end());
        // The host's DISPLAY is removed, so a visible browser can only use a display a test
        // supplies. The 150 s limit lies above the 120 s run limit given above.
        return RunProgram(program / "formpilot", options, EnvironmentWithoutDisplay(env), 150s,
                          whileRunning);
    }

    std::string Result() { return Cp932ToUtf8(ReadBytes(WorkPath("out.txt"))).text; }

    // Parsing without exceptions turns a missing or half-written record into a non-array value.
    // Paths maps that to an empty list, which the polling loops need while the service is still
    // writing.
    static nlohmann::json Record(const std::string& path) {
        return nlohmann::json::parse(ReadBytes(path), nullptr, false);
    }

    static std::vector<std::string> Paths(const nlohmann::json& record) {
        std::vector<std::string> paths;
        if (!record.is_array())
            return paths;
        for (const auto& event : record)
            paths.push_back(event.value("path", ""));
        return paths;
    }

    // The processes the browser left, without the driver's watcher (a shell) that waits for them.
    static std::vector<pid_t> BrowserProcesses(const std::vector<pid_t>& keep) {
        std::vector<pid_t> browser;
        // The shell is left out by its process name, so the result holds only the browser's own
        // processes.
        for (pid_t pid : AdoptedProcesses(keep)) {
            std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
            std::string name;
            std::getline(comm, name);
            if (name != "sh")
                browser.push_back(pid);
        }
        return browser;
    }

    // What the browser left in formpilot's temporary folder (nothing, when all went well).
    std::string Leftovers() {
        // Each name is followed by a space: an empty scratch folder gives "" and a single folder
        // gives "name ".
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
            names += entry.path().filename().string() + " ";
        }
        return names;
    }
};

TEST_F(BrowserRun, EveryCommandOnTheServiceAndTheResultTable) {
    CStandInService service({"--record", work / "record.json"});
    ASSERT_TRUE(service.Running());
    keep.push_back(service.Pid());
    // The record that starts with 1 is skipped, and noSuchCommand is reported but does not stop
    // the run. The other commands each visit a page or fill a field, as the path list below shows.
    WriteInstructions(service.Url("/Input"), "0,\"atagJump\",\"" + service.Url("/Help") +
                                                 "\",\"\"\r\n" + "0,\"atagJump\",\"" +
                                                 service.Url("/Input") + "\",\"\"\r\n" +
                                                 "0,\"aTagClkjavaLike\",\"地域区分*\",\"\"\r\n"
                                                 "0,\"clsAll\",\"\",\"\"\r\n"
                                                 "0,\"inpText\",\"txtName\",\"山田邸, 二世帯\"\r\n"
                                                 "0,\"inpText\",\"txtArea\",\"120.5\"\r\n"
                                                 "1,\"inpText\",\"txtArea\",\"999\"\r\n"
                                                 "0,\"pullDn\",\"selHeating\",\"floor\"\r\n"
                                                 "0,\"rdioBtn\",\"region6\",\"\"\r\n"
                                                 "0,\"rdioBtn\",\"chkSolar\",\"\"\r\n"
                                                 "0,\"aTagClkjava\",\"印を付ける\",\"\"\r\n"
                                                 "0,\"noSuchCommand\",\"x\",\"y\"\r\n"
                                                 "0,\"btnJavPop\",\"保存\",\"\"\r\n"
                                                 "0,\"btnJavPopLike\",\"*確認\",\"\"\r\n");
    // The stale text shows that the result file is rewritten, not left over.
    WriteBytes(WorkPath("out.txt"), "stale");

    const ProgramRun run = Run({"--headless"});
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    EXPECT_NE(run.errorOutput.find("unknown command \"noSuchCommand\""), std::string::npos)
        << run.errorOutput;
    EXPECT_EQ(Result(), std::string(" 1 \r\n") + kExpectedRows);

    const nlohmann::json record = Record(work / "record.json");
    // Eleven requests in all. Index 6 is /save and index 9 is /calc, where the submitted fields
    // are checked.
    EXPECT_EQ(Paths(record),
              (std::vector<std::string>{"/Input", "/Help", "/Input", "/Input?tab=region", "/clear",
                                        "/Input", "/save", "/Input", "/Input?view=check", "/calc",
                                        "/Details"}));
    // What was typed, chosen and clicked: the skipped record did not overwrite the area, and
    // the check box, which is no radio button, stayed unticked.
    const nlohmann::json expectedFields = {{"txtName", "山田邸, 二世帯"},
                                           {"txtArea", "120.5"},
                                           {"region", "6"},
                                           {"selHeating", "floor"},
                                           {"hidMark", "marked"}};
    // The size is asserted first so that the indexing below stays inside the array.
    ASSERT_EQ(record.size(), 11u);
    EXPECT_EQ(record[6]["fields"], expectedFields);
    EXPECT_EQ(record[9]["fields"], expectedFields);

    const std::string dump = Cp932ToUtf8(ReadBytes(DumpPath())).text;
    // The page dump starts with the HTML element row. Later rows keep element text with its line
    // breaks, and #NULL# stands for an absent value.
    EXPECT_EQ(dump.rfind("\"HTML\",\"\",\"", 0), 0u);
    EXPECT_NE(dump.find("\"DIV\",\"detail\",\"\n<h2>省エネルギー性能等の詳細</h2>"),
              std::string::npos);
    EXPECT_NE(dump.find("\"A\",\"\",\"トップページ\",#NULL#\r\n"), std::string::npos);
    EXPECT_EQ(Leftovers(), "");  // the browser profile is gone
}

// With its <br> removed, the first title reads 1.13.2 and gives status 1 with no warning. The
// title 1.14.0 gives status 11 and the warning.
TEST_F(BrowserRun, VersionTitleIsComparedWithoutLineBreaks) {
    const struct {
        const char* titleHtml;
        const char* statusLine;
    } cases[] = {
        {"Version 1.<br>13.2", " 1 \r\n"},
        {"Version 1.14.0", " 11 \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titleHtml);
        CStandInService service({"--title", c.titleHtml});
        ASSERT_TRUE(service.Running());
        keep.push_back(service.Pid());
        WriteInstructions(service.Url("/Input"));
        const ProgramRun run = Run({});
        ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
        EXPECT_EQ(Result(), c.statusLine + std::string(kExpectedRows));
        // The warning must appear exactly when the status line is 11.
        const bool warned = run.errorOutput.find(
                                "で検証されていますので、Version 1.14.0この正しく"
                                "動作しない可能性があります。") != std::string::npos;
        EXPECT_EQ(warned, std::string(c.statusLine) == " 11 \r\n") << run.errorOutput;
    }
}

// The service reports an error on the outcome: formpilot exits with 4, and the result file that
// was there before is deleted rather than kept.
TEST_F(BrowserRun, ErrorOutcomeWritesNeitherResultNorDump) {
    CStandInService service({"--outcome", "error"});
    ASSERT_TRUE(service.Running());
    keep.push_back(service.Pid());
    WriteInstructions(service.Url("/Input"));
    WriteBytes(WorkPath("out.txt"), " 1 \r\nold numbers,\r\n");

    const ProgramRun run = Run({});
    EXPECT_EQ(run.exitStatus, 4) << run.errorOutput;
    EXPECT_NE(run.errorOutput.find("reported an error"), std::string::npos) << run.errorOutput;
    EXPECT_FALSE(std::filesystem::exists(WorkPath("out.txt")));
    EXPECT_FALSE(std::filesystem::exists(DumpPath()));
}

// With a pending outcome, formpilot visits the top page and the PV page after /calc before it
// reads /Details. The rows are the same as in a direct run.
TEST_F(BrowserRun, OutcomeLoopVisitsTopAndPhotovoltaicsPages) {
    CStandInService service({"--outcome", "pending", "--record", work / "record.json"});
    ASSERT_TRUE(service.Running());
    keep.push_back(service.Pid());
    WriteInstructions(service.Url("/Input"));

    const ProgramRun run = Run({});
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    EXPECT_EQ(Paths(Record(work / "record.json")),
              (std::vector<std::string>{"/Input", "/calc", "/", "/Generation/PV", "/Details"}));
    EXPECT_EQ(Result(), std::string(" 1 \r\n") + kExpectedRows);
}

TEST_F(BrowserRun, ServiceThatNeverAnswersEndsAtTheWaitLimit) {
    CStandInService service({});
    ASSERT_TRUE(service.Running());
    keep.push_back(service.Pid());
    WriteInstructions(service.Url("/hang"));
    WriteBytes(WorkPath("out.txt"), "stale");

    // The 3 s wait replaces the default 30 s, and without "c" the browser would stay open. Even
    // so, the fixture's TearDown finds no process left and Leftovers finds no folder, because
    // formpilot closes the browser on failure.
    const ProgramRun run = Run({"--wait-seconds=3"}, false);
    EXPECT_EQ(run.exitStatus, 5) << run.errorOutput;
    EXPECT_NE(
        run.errorOutput.find("gave up after 3 s waiting for the page " + service.Url("/hang")),
        std::string::npos)
        << run.errorOutput;
    EXPECT_LT(run.elapsed, 60s);
    EXPECT_FALSE(std::filesystem::exists(WorkPath("out.txt")));
    EXPECT_EQ(Leftovers(), "");
}

// The whole run's limit ends a wait that its own limit would still allow. It leaves the
// browser enough time to start on a busy machine.
TEST_F(BrowserRun, ServiceThatNeverAnswersEndsAtTheRunLimit) {
    CStandInService service({});
    ASSERT_TRUE(service.Running());
    keep.push_back(service.Pid());
    WriteInstructions(service.Url("/hang"));
    WriteBytes(WorkPath("out.txt"), "stale");

    // The 20 s run limit comes before the 100 s wait limit, so the error names the run limit and
    // not the wait.
    const ProgramRun run = Run({"--wait-seconds=100", "--run-seconds=20"});
    EXPECT_EQ(run.exitStatus, 5) << run.errorOutput;
    EXPECT_NE(run.errorOutput.find("the run's time limit passed while waiting for the page " +
                                   service.Url("/hang")),
              std::string::npos)
        << run.errorOutput;
    EXPECT_EQ(run.errorOutput.find("gave up after"), std::string::npos) << run.errorOutput;
    EXPECT_LT(run.elapsed, 60s);
    EXPECT_FALSE(std::filesystem::exists(WorkPath("out.txt")));
    EXPECT_EQ(Leftovers(), "");
}

TEST_F(BrowserRun, SignalEndsTheRunAndTheBrowser) {
    CStandInService service({"--record", work / "record.json"});
    ASSERT_TRUE(service.Running());
    keep.push_back(service.Pid());
    WriteInstructions(service.Url("/hang"));

    bool browserReachedService = false;
    // The callback waits, for at most 60 s, until the record shows the /hang request, and then
    // sends SIGTERM. RunProgram starts its 150 s limit only after the callback returns.
    const ProgramRun run = Run({"--wait-seconds=60"}, true, {}, [&](pid_t formpilot) {
        // Once the browser has asked for the page that never comes, stop formpilot.
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end && !browserReachedService) {
            // One recorded path means the browser has asked for /hang and is now waiting on it.
            browserReachedService = Paths(Record(work / "record.json")).size() == 1;
            std::this_thread::sleep_for(50ms);
        }
        ::kill(formpilot, SIGTERM);
    });
    EXPECT_TRUE(browserReachedService);
    // Exit status 6 is what formpilot reports when it ends on a signal. Its cleanup must still
    // remove the browser's folder.
    EXPECT_EQ(run.exitStatus, 6) << run.errorOutput;
    EXPECT_LT(run.elapsed, 50s);
    EXPECT_EQ(Leftovers(), "");
}

// Killed outright, formpilot cannot end anything itself: the driver's watcher ends the driver and
// the browser (the fixture checks that nothing of them is left).
TEST_F(BrowserRun, KilledRunTakesTheDriverAndTheBrowserWithIt) {
    CStandInService service({"--record", work / "record.json"});
    ASSERT_TRUE(service.Running());
    keep.push_back(service.Pid());
    WriteInstructions(service.Url("/hang"));

    bool browserReachedService = false;
    const ProgramRun run = Run({"--wait-seconds=60"}, true, {}, [&](pid_t formpilot) {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end && !browserReachedService) {
            browserReachedService = Paths(Record(work / "record.json")).size() == 1;
            std::this_thread::sleep_for(50ms);
        }
        ::kill(formpilot, SIGKILL);
    });
    EXPECT_TRUE(browserReachedService);
    // SIGKILL means formpilot does not exit normally, so RunProgram leaves exitStatus at its
    // starting value, which the test expects to be -1.
    EXPECT_EQ(run.exitStatus, -1) << run.errorOutput;
}

// A folder an earlier run left behind, whose browser has been closed since, goes with the next
// run; one whose lock a run holds stays.
TEST_F(BrowserRun, TheNextRunRemovesWhatAnEarlierOneLeftBehind) {
    // An earlier run's folder: its lock file is free, and its profile's lock link names process
    // 999999999. The test expects no browser to be found on it, so the run removes it.
    const std::string left = scratch / "formpilot-leftxx";
    std::filesystem::create_directories(left + "/profile/Default");
    WriteBytes(left + "/lock", "");
    std::filesystem::create_symlink("host-999999999", left + "/profile/SingletonLock");
    const std::string busy = scratch / "formpilot-busyxx";
    std::filesystem::create_directories(busy + "/profile");
    WriteBytes(busy + "/lock", "");
    // The test holds the lock through its own descriptor. O_CLOEXEC keeps formpilot from
    // inheriting it, so only the lock marks the folder as busy.
    const int lock = ::open((busy + "/lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    CStandInService service({});
    ASSERT_TRUE(service.Running());
    keep.push_back(service.Pid());
    WriteInstructions(service.Url("/Input"));
    ProgramRun run = Run({});
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    // Only the locked folder stays. The run's own folder and the abandoned one are both gone.
    EXPECT_EQ(Leftovers(), "formpilot-busyxx ");
    ::close(lock);
    std::filesystem::remove_all(busy);
}

TEST_F(BrowserRun, UnreachableServiceAndBadSettingsFailCleanly) {
    // A port nobody listens on: the stand-in's, after it has ended.
    std::string address;
    {
        CStandInService gone({});
        ASSERT_TRUE(gone.Running());
        address = gone.Url("/Input");
    }
    WriteInstructions(address);
    ProgramRun run = Run({});
    EXPECT_EQ(run.exitStatus, 1) << run.errorOutput;
    EXPECT_NE(run.errorOutput.find("could not load"), std::string::npos) << run.errorOutput;

    // A setting that is not a number makes formpilot exit with 2 and name the bad line.
    WriteBytes(program / "formpilot.ini", "[Settings]\r\nWaitSeconds=soon\r\n");
    run = Run({});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.errorOutput.find("WaitSeconds=soon"), std::string::npos) << run.errorOutput;

    std::filesystem::remove(program / "formpilot.ini");
    // A driver path that does not exist exits with 1, with the path in the message, and leaves no
    // folder.
    run = Run({"--chromedriver=/nonexistent/chromedriver"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errorOutput.find("/nonexistent/chromedriver"), std::string::npos)
        << run.errorOutput;
    EXPECT_EQ(Leftovers(), "");
}

// With "c" the browser ends with the run; without it a visible browser stays for the user.
TEST_F(BrowserRun, VisibleBrowserStaysOpenUnlessC) {
    ASSERT_EQ(::access("/usr/bin/Xvfb", X_OK), 0)
        << "Xvfb is missing (scripts/install-deps installs it)";
    CPrivateDisplay display;
    ASSERT_TRUE(display.Running()) << "Xvfb did not start a display";
    // Xvfb is kept out of the leftover checks, as the service is.
    keep.push_back(display.Pid());
    CStandInService service({});
    ASSERT_TRUE(service.Running());
    keep.push_back(service.Pid());
    WriteInstructions(service.Url("/Input"));
    // The display is passed through the extra environment, which EnvironmentWithoutDisplay adds
    // after removing the host's display variables.
    const std::vector<std::string> onDisplay = {"DISPLAY=" + display.Display()};

    ProgramRun run = Run({"--visible"}, true, onDisplay);
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    // With "c", even the visible browser ends with the run.
    EXPECT_TRUE(AdoptedProcessesAfter(10s, keep).empty());

    run = Run({"--visible"}, false, onDisplay);
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    // Without "c", the visible browser keeps running and its profile stays in scratch.
    EXPECT_FALSE(BrowserProcesses(keep).empty()) << "the browser was closed";
    EXPECT_NE(Leftovers(), "") << "the open browser's profile was removed";
    // The user closes the browser. Its helpers outlive its main process for a moment; end them
    // all. The driver's watcher, which waits for them, then removes the browser's folder.
    for (int round = 0; round < 10; ++round) {
        // Ending the browser can leave helper processes that appear only a moment later. Up to ten
        // rounds end whatever BrowserProcesses still finds.
        const std::vector<pid_t> left = BrowserProcesses(keep);
        if (left.empty())
            break;
        EndProcesses(left);
    }
    const auto cleanedBy = std::chrono::steady_clock::now() + 20s;
    // Removing the folder is up to the watcher once the browser is gone. The test waits up to 20 s
    // for it.
    while (Leftovers() != "" && std::chrono::steady_clock::now() < cleanedBy)
        std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Leftovers(), "");
    EXPECT_TRUE(AdoptedProcessesAfter(10s, keep).empty()) << "the watcher stayed";

    // Headless there is nobody to look at the browser, so it always ends.
    run = Run({"--headless"}, false, onDisplay);
    // Headless, the run closes the browser even without "c".
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    EXPECT_TRUE(AdoptedProcessesAfter(10s, keep).empty());
}

}  // namespace
