// The application object: built first, before the command line is looked at, and destroyed last.
//
// Building it forms the module information (settings paths, log banner, single-instance mutex)
// and routes error reports into the log and onto the screen; destroying it writes the end
// banner. The window side (frame, document template, message loop) builds on it.
#pragma once

#include <string>

#include "framework/ModuleInfo.h"
#include "framework/Report.h"

class CTamselCadApp {
public:
    // `modulePath` stands in for the running executable's path (tests); empty for the real one.
    explicit CTamselCadApp(const std::string& modulePath = {});
    ~CTamselCadApp();
    CTamselCadApp(const CTamselCadApp&) = delete;
    CTamselCadApp& operator=(const CTamselCadApp&) = delete;

    // The directory the user started the program from. The module directory becomes the
    // current one at start-up, so paths the user typed are resolved against this one instead.
    const std::string& GetStartDirectory() const { return m_strStartDirectory; }

    // The instance's start: the log is cut to its last 65,536 bytes.
    void BeginInstance();

    // Writes the report as an error record to the log and shows it in a box with the stop icon.
    void ReportErrorRecord(const ErrorReport& report);

    // The settings of the framework itself (recent files, bar state), in place of the Windows
    // registry key "Tamsel\TamselCAD": ${XDG_CONFIG_HOME:-~/.config}/Tamsel/TamselCAD.ini.
    static std::string FrameworkProfilePath();

    tmcFileInfo m_fileInfo;

private:
    std::string m_strStartDirectory;
    ErrorReportSink m_previousSink;
    const tmcFileInfo* m_pPreviousInfo = nullptr;
};
