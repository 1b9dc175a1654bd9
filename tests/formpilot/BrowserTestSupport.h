// Processes for the browser tests: the stand-in service, formpilot itself, a private X server,
// and a look at what formpilot left running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The stand-in web service (tools/formpilot_standin.py) on a free loopback port.
class CStandInService {
public:
    explicit CStandInService(const std::vector<std::string>& options);
    ~CStandInService();
    CStandInService(const CStandInService&) = delete;
    CStandInService& operator=(const CStandInService&) = delete;

    bool Running() const { return m_port > 0; }
    int Port() const { return m_port; }
    pid_t Pid() const { return m_pid; }
    std::string Url(const std::string& path) const;

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

struct ProgramRun {
    int exitStatus = -1;  // -1 when it had to be killed
    std::string errorOutput;
    std::chrono::milliseconds elapsed{0};
};

// Runs `program` with `arguments` and the environment given (instead of the test's own), and
// waits at most `limit` for it. `whileRunning`, when given, is called once the program started.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, std::chrono::milliseconds limit,
                      const std::function<void(pid_t)>& whileRunning = {});

// The test's environment without DISPLAY and WAYLAND_DISPLAY, with `extra` settings added.
std::vector<std::string> EnvironmentWithoutDisplay(const std::vector<std::string>& extra);

// Makes this process adopt the orphans of its children, so that whatever formpilot leaves
// running can be found (and ended) by the test.
void AdoptOrphans();

// Living processes whose parent is this process, apart from `except`.
std::vector<pid_t> AdoptedProcesses(const std::vector<pid_t>& except);

// Waits up to `limit` for every adopted process (apart from `except`) to end.
std::vector<pid_t> AdoptedProcessesAfter(std::chrono::milliseconds limit,
                                         const std::vector<pid_t>& except);

// Ends `pids` (processes this test adopted), politely first.
void EndProcesses(const std::vector<pid_t>& pids);

// A private X server for the test with a visible browser.
class CPrivateDisplay {
public:
    CPrivateDisplay();
    ~CPrivateDisplay();
    CPrivateDisplay(const CPrivateDisplay&) = delete;
    CPrivateDisplay& operator=(const CPrivateDisplay&) = delete;

    bool Running() const { return !m_strDisplay.empty(); }
    const std::string& Display() const { return m_strDisplay; }
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    std::string m_strDisplay;
};
