/*
 * Installs the application's module information and error sink for the object's lifetime and
 * restores the previous ones on destruction. Each reported error is written to the log file and
 * then shown as a stop message over the main window.
 */
#include "TamselCadApp.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "app/tmcFileInfo.h"
#include "framework/UiServices.h"
#include "support/Log.h"

namespace {

constexpr std::uint64_t kLogLimitAtInstanceStart = 65536;

std::string CurrentDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

}  // namespace

CTamselCadApp::CTamselCadApp(const std::string& modulePath)
    : m_strStartDirectory(CurrentDirectory()) {
    InitModuleInfo(m_fileInfo, modulePath);
    m_fileInfo.frameworkProfile = FrameworkProfilePath();
    m_pPreviousInfo = SetModuleInfo(&m_fileInfo);
    m_previousSink =
        SetErrorReportSink([this](const ErrorReport& report) { ReportErrorRecord(report); });
}

CTamselCadApp::~CTamselCadApp() {
    SetErrorReportSink(std::move(m_previousSink));
    SetModuleInfo(m_pPreviousInfo);
    ShutdownModuleInfo(m_fileInfo);
}

void CTamselCadApp::BeginInstance() {
    // Without a log file there is nothing to trim. Otherwise the log is cut to 65,536 bytes.
    if (!m_fileInfo.logFile.empty())
        LogTrim(m_fileInfo.logFile, kLogLimitAtInstanceStart, false);
}

void CTamselCadApp::ReportErrorRecord(const ErrorReport& report) {
    LogErrorEntry(m_fileInfo.logFile, report.sourceFile, report.line, report.message);
    GetUiServices().ShowStop(report.message, {}, MessageBoxOwner::mainWindow);
}

std::string CTamselCadApp::FrameworkProfilePath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string directory;
    // XDG_CONFIG_HOME counts only when it is an absolute path. Otherwise $HOME/.config is used,
    // which becomes "/.config" when HOME is unset.
    if (configHome != nullptr && *configHome == '/') {
        directory = configHome;
    } else {
        const char* home = std::getenv("HOME");
        directory = std::string(home != nullptr ? home : "") + "/.config";
    }
    return directory + "/Tamsel/TamselCAD.ini";
}
