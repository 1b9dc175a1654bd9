// The chromedriver process that formpilot starts, and everything it starts in turn.
//
// The driver runs in a process group of its own, so that the browser it launches can be ended
// with it even when the driver no longer answers, and so that the group's watcher can end them
// all should formpilot die without doing so.
#pragma once

#include <string>

#include "Deadline.h"
#include "support/ChildProcess.h"

class CDriverProcess {
public:
    CDriverProcess() = default;
    ~CDriverProcess() { EndAll(); }
    CDriverProcess(const CDriverProcess&) = delete;
    CDriverProcess& operator=(const CDriverProcess&) = delete;

    // Starts the driver on a free loopback port, its output going to `logPath`, and waits for
    // it to report the port. The driver and the browser keep their temporary files in
    // `tempDirectory`, so that nothing of theirs outlives the run there; `runFolder` (holding
    // them) is removed should formpilot die without ending the driver.
    bool Start(const std::string& driverPath, const std::string& logPath,
               const std::string& tempDirectory, const std::string& runFolder,
               const CDeadline& deadline, int& port, std::string& error);

    // Ends the driver and every process of its group (the browser among them). Bounded: what
    // does not end on request within a few seconds is killed.
    void EndAll();

    // Ends the driver alone; a browser told to outlive its driver stays open.
    void EndDriverOnly();
    // The same, leaving the driver's watcher to remove the run's folder once no process of the
    // browser's group `browserGroup` is left.
    void EndDriverCleaningUpAfter(pid_t browserGroup);

private:
    CChildProcess m_driver;
};
