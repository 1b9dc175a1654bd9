// A failure that ends formpilot's run, with the exit status it ends with.
#pragma once

#include <stdexcept>
#include <string>

// Exit statuses. Only a written result file gives 0.
enum FormpilotExitStatus : int {
    kExitResultWritten = 0,
    kExitFailure = 1,       // a file, the browser or its driver failed
    kExitUsage = 2,         // the command line or the settings are wrong
    kExitRefused = 3,       // the instruction file is refused (old producer, bad content)
    kExitServiceError = 4,  // the service reported an error after the calculation
    kExitTimeout = 5,       // a wait or the whole run took longer than allowed
    kExitInterrupted = 6,   // stopped by a signal
};

class CRunFailure : public std::runtime_error {
public:
    CRunFailure(int exitStatus, const std::string& message)
        : std::runtime_error(message), m_nExitStatus(exitStatus) {}

    int ExitStatus() const { return m_nExitStatus; }

private:
    int m_nExitStatus;
};
