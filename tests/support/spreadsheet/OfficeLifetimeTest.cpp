// No office outlives its program, however the program ends, and an office that dies is started
// anew.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "OfficeTestSupport.h"
#include "support/spreadsheet/UnoWorkbookAutomation.h"

// environ is passed to posix_spawn so the probe inherits this process's environment.
extern char** environ;

namespace {

// pid 0 and an empty profile remain when the probe could not be spawned or left no readable
// report.
struct ProbeReport {
    pid_t office = 0;
    std::string profile;
};

// Runs the probe program to its end; what it reported about its office.
ProbeReport RunProbe(const std::string& mode, const std::string& report,
                     const std::string& workbook, int& status) {
    std::string program = TAMSEL_OFFICE_PROBE;
    std::vector<std::string> arguments = {program, mode, report, workbook};
    std::vector<char*> argv;
    // argv points into the strings held by arguments, which stay alive until the spawn has
    // finished.
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t probe = 0;
    // -1 tells the caller that the spawn itself failed, since waitpid then never fills status.
    status = -1;
    if (posix_spawn(&probe, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    // waitpid blocks until the probe has ended. The probe writes and closes its report before it
    // creates the workbook, so the report is complete even in kill mode.
    waitpid(probe, &status, 0);
    ProbeReport result;
    std::ifstream in(report);
    in >> result.office >> result.profile;
    return result;
}

bool WaitUntilRemoved(const std::string& path) {
    // The loop polls at most 200 times, 50 ms apart, which is about ten seconds before giving up.
    for (int i = 0; i < 200 && std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return !std::filesystem::exists(path);
}

// A probe ends in each of three ways. Afterwards its office and profile folder must be gone, and
// this process's own wrapper must be able to open the workbook the probe left open. Only the kill
// mode is expected to end abnormally.
TEST(OfficeLifetime, TheOfficeEndsWithItsProgramHoweverItEnds) {
    CScratchFolder folder;
    CUnoWorkbookAutomation wrapper;
    ASSERT_TRUE(wrapper.Attach()) << wrapper.LastErrorDetail();
    struct Case {
        const char* mode;
        bool exitsNormally;
    };
    for (const Case& c : {Case{"return", true}, Case{"exit", true}, Case{"kill", false}}) {
        SCOPED_TRACE(c.mode);
        int status = 0;
        const std::string workbook = folder / (std::string(c.mode) + ".xls");
        ProbeReport report = RunProbe(c.mode, folder / "report", workbook, status);
        ASSERT_GT(report.office, 0) << "the probe did not start an office";
        EXPECT_EQ(WIFEXITED(status) && WEXITSTATUS(status) == 0, c.exitsNormally)
            << "status " << status;
        EXPECT_TRUE(WaitUntilGone(report.office)) << "office " << report.office << " outlived it";
        EXPECT_TRUE(WaitUntilRemoved(report.profile)) << report.profile;
        // The workbook it had open is not blocked by the lock its office may have left.
        EXPECT_TRUE(wrapper.OpenWorkbook(workbook)) << wrapper.LastErrorDetail();
        wrapper.CloseWorkbook();
        // The lock file name follows LibreOffice's ".~lock.NAME#" pattern in the workbook's
        // folder.
        EXPECT_FALSE(std::filesystem::exists(folder / (".~lock." + std::string(c.mode) + ".xls#")));
    }
}

// Ensure keeps a live office, so the pid stays the same. After a SIGKILL the attached wrapper's
// next call fails. A fresh Attach then starts another office with a new pid. Shutdown ends that
// office, resets Pid to 0 and removes the profile folder.
TEST(OfficeLifetime, ADeadOfficeIsStartedAnewAndShutdownCleansUp) {
    COfficeProcess office;
    ASSERT_EQ(office.Ensure(), COfficeProcess::Status::Ready) << office.LastError();
    const pid_t first = office.Pid();
    EXPECT_EQ(office.Ensure(), COfficeProcess::Status::Ready);
    EXPECT_EQ(office.Pid(), first) << "a working office is kept";

    CUnoWorkbookAutomation wrapper(&office);
    ASSERT_TRUE(wrapper.Attach());
    kill(first, SIGKILL);
    ASSERT_TRUE(WaitUntilGone(first));
    // The vector is owned by a temporary unique_ptr that lives to the end of this full expression,
    // long enough for the call to fill it.
    EXPECT_FALSE(wrapper.GetSheetNames(*std::make_unique<std::vector<std::string>>()));
    wrapper.Detach();
    ASSERT_TRUE(wrapper.Attach()) << wrapper.LastErrorDetail();
    const pid_t second = office.Pid();
    EXPECT_NE(second, first);
    CScratchFolder folder;
    EXPECT_TRUE(wrapper.CreateWorkbook(folder / "after-restart.xls", {"S"}))
        << wrapper.LastErrorDetail();
    wrapper.Detach();

    const std::string profile = office.ProfileDir();
    EXPECT_TRUE(std::filesystem::is_directory(profile));
    office.Shutdown();
    EXPECT_TRUE(ProcessGone(second));
    EXPECT_EQ(office.Pid(), 0);
    EXPECT_FALSE(std::filesystem::exists(profile));
}

// Both wrappers attach to COfficeProcess::Shared(), so the second Attach reuses the first one's
// pid. Detaching both still leaves the office running.
TEST(OfficeLifetime, WrappersShareTheProgramsOneOffice) {
    CUnoWorkbookAutomation first;
    CUnoWorkbookAutomation second;
    ASSERT_TRUE(first.Attach()) << first.LastErrorDetail();
    const pid_t office = COfficeProcess::Shared().Pid();
    ASSERT_TRUE(second.Attach());
    EXPECT_EQ(COfficeProcess::Shared().Pid(), office);
    first.Detach();
    second.Detach();
    EXPECT_FALSE(ProcessGone(office)) << "detaching leaves the office for the next wrapper";
}

}  // namespace
