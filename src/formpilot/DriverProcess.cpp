/*
 * Starts chromedriver as a CChildProcess in its own group with "--port=0", its output going to the
 * log file. It then polls that log every 20 ms until the port shows up. Polling stops early, with
 * an error, when the driver exits, the run is interrupted or the deadline passes. The three End
 * methods pass the same five-second grace period to the matching CChildProcess calls.
 */
#include "DriverProcess.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "Interruption.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kEndGrace = 5s;  // asked politely, a process gets this long to end
constexpr auto kPollStep = 20ms;

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The port from the driver's "... started successfully on port 12345." line, or 0.
int PortFromLog(const std::string& log) {
    const std::string marker = "successfully on port ";
    const std::size_t at = log.find(marker);
    if (at == std::string::npos)
        return 0;
    int port = 0;
    for (std::size_t i = at + marker.size(); i < log.size() && log[i] >= '0' && log[i] <= '9';
         ++i) {
        port = port * 10 + (log[i] - '0');
        if (port > 65535)
            return 0;
    }
    return port;
}

std::string LogTail(const std::string& log) {
    // Keeps error messages short: only the last 600 characters, marked with "..." when the log was
    // cut.
    constexpr std::size_t kTail = 600;
    return log.size() > kTail ? "..." + log.substr(log.size() - kTail) : log;
}

}  // namespace

bool CDriverProcess::Start(const std::string& driverPath, const std::string& logPath,
                           const std::string& tempDirectory, const std::string& runFolder,
                           const CDeadline& deadline, int& port, std::string& error) {
    CChildSpec spec;
    spec.arguments = {driverPath, "--port=0"};
    spec.setVariables = {"TMPDIR=" + tempDirectory};
    spec.outputPath = logPath;
    // Only an absolute folder path is handed over for cleanup. An empty or relative one gets no
    // cleanup path.
    if (!runFolder.empty() && runFolder.front() == '/')
        spec.cleanupPaths = {runFolder};
    // The watcher ends the driver's group, the browser with it, should formpilot crash.
    if (!m_driver.Start(spec, error))
        return false;

    for (;;) {
        // The whole log is read again on each round, because the port line may appear at any point
        // in it.
        const std::string log = ReadWholeFile(logPath);
        port = PortFromLog(log);
        if (port > 0)
            return true;
        // The port is checked first, so a driver that reported its port and then exited still
        // counts as started.
        if (m_driver.HasExited()) {
            m_driver.End(kEndGrace);
            error = driverPath + " ended before it was ready: " + LogTail(log);
            return false;
        }
        if (RunInterrupted()) {
            error = "interrupted while " + driverPath + " was starting";
            // Here the driver may be running, so its whole group is ended before returning.
            EndAll();
            return false;
        }
        if (deadline.Expired()) {
            error = driverPath + " did not report its port in time: " + LogTail(log);
            EndAll();
            return false;
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

void CDriverProcess::EndAll() {
    m_driver.End(kEndGrace);
}

void CDriverProcess::EndDriverOnly() {
    m_driver.EndLeaderOnly(kEndGrace);
}

void CDriverProcess::EndDriverCleaningUpAfter(pid_t browserGroup) {
    m_driver.EndLeaderCleaningUpAfter(browserGroup, kEndGrace);
}
