// The LibreOffice process the UNO backend drives.
//
// The program starts an office of its own rather than attaching to one the user may have open:
// soffice.bin headless, with a private user profile in a new temporary folder and a pipe of a
// unique name to accept the UNO connection on. Starting takes seconds, so the process-wide office
// (Shared()) starts on first use and stays up for the program's lifetime.
//
// Ending it: main() holds a COfficeShutdown, which asks the office to terminate through UNO
// while the UNO runtime is still whole, ends it by force if it lingers and removes its profile.
// However else the program ends (exit() from anywhere, a crash, a fatal signal), a small watcher
// process started with the office notices that the program has gone, kills the office and
// removes the profile. (No exit handler does this: UNO calls and a closing connection race the
// UNO runtime's own static destruction.)
//
// Like the rest of the automation, an office is used from one thread.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

class COfficeProcess {
public:
    enum class Status {
        Ready,         // running and connected
        NotInstalled,  // no office program, or the UNO runtime cannot start
        NotStarted,    // the office did not start or accept the connection in time
    };

    // soffice.bin of the installation the program was built against.
    static std::string DefaultProgram();
    static constexpr std::chrono::seconds kDefaultStartDeadline{90};

    explicit COfficeProcess(std::string strProgram = DefaultProgram(),
                            std::chrono::milliseconds startDeadline = kDefaultStartDeadline);
    ~COfficeProcess();
    COfficeProcess(const COfficeProcess&) = delete;
    COfficeProcess& operator=(const COfficeProcess&) = delete;

    // Starts the office and connects to it unless that is done and the connection still works;
    // an office that has died in between is started anew.
    Status Ensure();
    // Asks the office to terminate, kills it when it lingers, removes its profile. Idempotent.
    void Shutdown();

    bool IsConnected() const;
    pid_t Pid() const { return m_child.Pid(); }  // 0 when no office runs
    const std::string& ProfileDir() const { return m_strProfileDir; }
    const std::string& LastError() const { return m_strLastError; }

    // The office the program's wrappers share: ended by main()'s COfficeShutdown, or by its
    // watcher when the program goes without one.
    static COfficeProcess& Shared();
    // Ends the shared office now, if it runs (a later Attach starts it again).
    static void ShutdownShared();

    // The UNO side (references to the bridge, the office's context and desktop): only the
    // backend's sources see its definition.
    struct CConnection;
    CConnection* Connection() { return m_pConnection.get(); }

private:
    Status Start();
    bool Spawn();
    // Learns the office's pipe files, for removal once it is gone.
    void NotePipeFiles();
    void RemovePipeFiles();
    // Waits `grace` for the office to end by itself, then ends it by force.
    void EndProcess(std::chrono::milliseconds grace);
    void RemoveProfile();
    Status Fail(Status status, std::string strError);

    std::string m_strProgram;
    std::chrono::milliseconds m_startDeadline;
    // Its watcher kills it and removes the profile and the pipe files should the program go.
    CChildProcess m_child;
    std::string m_strProfileDir;
    std::string m_strPipeName;
    std::vector<std::string> m_pipeFiles;
    std::string m_strLastError;
    std::unique_ptr<CConnection> m_pConnection;
};

// Held by main(): ends the shared office on the way out, while UNO calls are still safe.
class COfficeShutdown {
public:
    COfficeShutdown() = default;
    ~COfficeShutdown() { COfficeProcess::ShutdownShared(); }
    COfficeShutdown(const COfficeShutdown&) = delete;
    COfficeShutdown& operator=(const COfficeShutdown&) = delete;
};
