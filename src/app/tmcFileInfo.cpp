/*
 * Fills the module information at start and closes it at exit. InitModuleInfo derives the settings
 * and log paths from the executable's own path and makes its directory the current one. It then
 * writes a begin banner with the versions and paths, and tries to take the single-instance mutex.
 * The version record is built from the version header's constants rather than read from the
 * executable. ShutdownModuleInfo releases the mutex and uses the log path that InitModuleInfo set.
 */
#include "tmcFileInfo.h"

#include <unistd.h>

#include "app/SingleInstanceMutex.h"
#include "app/Version.h"
#include "support/FilePath.h"
#include "support/FileSystem.h"
#include "support/Log.h"

namespace {

// The size in bytes the log is cut back to before this run writes anything.
constexpr std::uint64_t kLogLimitAtStart = 1000000;

// Packs two neighbouring 16-bit version parts into one word, the first in the high half: for {1,
// 4, 0, 0}, first 0 gives 0x00010004 and first 2 gives 0.
std::uint32_t HighWord(const std::uint16_t (&parts)[4], int first) {
    return static_cast<std::uint32_t>(parts[first]) << 16 | parts[first + 1];
}

void LogVersion(const std::string& logFile, const char* label, const std::string& fileTitle,
                std::uint32_t ms, std::uint32_t ls) {
    // Splits both words back into four parts, so 0x00010004 and 0 are logged as 1.4.0.0.
    LogPrintf(logFile, 1, "%s:%s=%u.%u.%u.%u", fileTitle.c_str(), label, ms >> 16, ms & 0xFFFF,
              ls >> 16, ls & 0xFFFF);
}

}  // namespace

bool ReadFixedVersionInfo(CFixedFileInfo& version) {
    version = {};
    version.dwSignature = 0xFEEF04BD;
    version.dwStrucVersion = 0x00010000;
    version.dwFileVersionMS = HighWord(kFileVersionParts, 0);
    version.dwFileVersionLS = HighWord(kFileVersionParts, 2);
    version.dwProductVersionMS = HighWord(kProductVersionParts, 0);
    version.dwProductVersionLS = HighWord(kProductVersionParts, 2);
    version.dwFileFlagsMask = 0x3F;
    version.dwFileOS = 0x00040004;  // the Windows build's 32-bit Windows NT
    version.dwFileType = 1;         // an application
    return true;
}

bool InitModuleInfo(tmcFileInfo& info, const std::string& modulePath) {
    // Reset first, so a step that returns false leaves every later field empty.
    info = tmcFileInfo{};
    std::string path = modulePath;
    if (path.empty() && !ReadModulePath(path))
        return false;
    info.modulePath = path;
    if (!ReadFixedVersionInfo(info.version))
        return false;

    CPathParts parts = SplitPath(info.modulePath);
    info.drive = parts.drive;
    info.directory = parts.directory;
    info.fileTitle = parts.title;
    info.extension = parts.extension;
    info.moduleDirectory = info.drive + info.directory;
    // From here on relative settings such as ".\HullPerformanceBook.xls" resolve beside the
    // executable.
    if (info.moduleDirectory.empty() || ::chdir(info.moduleDirectory.c_str()) != 0)
        return false;

    // Every settings path is the module directory joined directly to the file title and a suffix:
    // a title TamselCAD gives TamselCAD.ini, TamselCADLayout.ini, TamselCADPalette.bin,
    // TamselCADColorRef.bin, TamselCADGlib.bin and TamselCAD.log.
    const std::string base = info.moduleDirectory + info.fileTitle;
    info.moduleProfile = base + ".ini";
    info.layoutProfile = base + "Layout.ini";
    info.colorPalette = base + "Palette.bin";
    info.colorReference = base + "ColorRef.bin";
    info.graphicLibrary = base + "Glib.bin";
    info.logFile = base + ".log";

    // Trimmed before the begin banner, so this run's banner and paths are never the part cut away.
    LogTrim(info.logFile, kLogLimitAtStart, false);
    const std::string& log = info.logFile;
    LogPrintf(log, 1, "======================== %s Begin. ========================",
              info.fileTitle.c_str());
    LogVersion(log, "FileVersion     ", info.fileTitle, info.version.dwFileVersionMS,
               info.version.dwFileVersionLS);
    LogVersion(log, "ProductVersion  ", info.fileTitle, info.version.dwProductVersionMS,
               info.version.dwProductVersionLS);
    LogPrintf(log, 1, "Module Directory = %s", info.moduleDirectory.c_str());
    LogPrintf(log, 1, "Module Profile = %s", info.moduleProfile.c_str());
    LogPrintf(log, 1, "Layout Profile = %s", info.layoutProfile.c_str());
    LogPrintf(log, 1, "Color Palette = %s", info.colorPalette.c_str());
    LogPrintf(log, 1, "Color Reference = %s", info.colorReference.c_str());
    LogPrintf(log, 1, "Graphic Library = %s", info.graphicLibrary.c_str());

    info.mutexName = "Tamsel.TamselCAD." + info.fileTitle;
    // Another instance running is no error: this one goes on without the mutex. Raising the other
    // instance's window is the window side's business.
    if (OpenSingleInstanceMutex(info.mutexName, info.mutex) == MutexOpenResult::failed) {
        // Only an outright failure is logged; any other result passes silently, and the function
        // returns true either way.
        LogPrintf(log, 1, "ERROR! Could not create MUTEX(\"%s\")", info.mutexName.c_str());
    }
    return true;
}

void ShutdownModuleInfo(tmcFileInfo& info) {
    CloseSingleInstanceMutex(info.mutex);
    // An empty log path means InitModuleInfo stopped before the path step, so no end banner is
    // written.
    if (!info.logFile.empty()) {
        LogPrintf(info.logFile, 1, "======================== %s End. ========================",
                  info.fileTitle.c_str());
    }
}
