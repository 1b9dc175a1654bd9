// Where the running program keeps its settings and its log.
//
// Every settings file sits beside the executable and is named after its file title, so two copies
// of the program under different names keep separate settings. The application fills this record
// at start-up; the document, the views and the palette code read it from here.
#pragma once

#include <cstdint>
#include <string>

// The program's version as the Windows build carried it in its version resource.
struct CFixedFileInfo {
    std::uint32_t dwSignature = 0;
    std::uint32_t dwStrucVersion = 0;
    std::uint32_t dwFileVersionMS = 0;  // major << 16 | minor
    std::uint32_t dwFileVersionLS = 0;  // build << 16 | revision
    std::uint32_t dwProductVersionMS = 0;
    std::uint32_t dwProductVersionLS = 0;
    std::uint32_t dwFileFlagsMask = 0;
    std::uint32_t dwFileFlags = 0;
    std::uint32_t dwFileOS = 0;
    std::uint32_t dwFileType = 0;
    std::uint32_t dwFileSubtype = 0;
    std::uint32_t dwFileDateMS = 0;
    std::uint32_t dwFileDateLS = 0;
};

// A field that start-up did not reach stays empty.
struct tmcFileInfo {
    CFixedFileInfo version;
    std::string modulePath;       // the running executable
    std::string moduleDirectory;  // its folder, ending with "/"
    std::string drive;            // always empty on Linux
    std::string directory;
    std::string fileTitle;  // the executable's name without extension, e.g. "TamselCAD"
    std::string extension;
    std::string moduleProfile;   // <title>.ini
    std::string layoutProfile;   // <title>Layout.ini
    std::string colorPalette;    // <title>Palette.bin
    std::string colorReference;  // <title>ColorRef.bin
    std::string graphicLibrary;  // <title>Glib.bin, named in the log only
    std::string logFile;         // <title>.log
    std::string mutexName;       // "Tamsel.TamselCAD." + title
    // The framework's own settings (recent files of the File menu, bar state), which the Windows
    // program kept in the registry; not beside the executable but in the user's configuration.
    std::string frameworkProfile;
    int mutex = -1;  // the single-instance lock this instance holds, or -1
};

// The running program's record; all fields empty until the application has registered its own.
const tmcFileInfo& GetModuleInfo();

// Registers the application's record (null: none) and returns the one it replaces. The record
// must outlive its registration.
const tmcFileInfo* SetModuleInfo(const tmcFileInfo* info);
