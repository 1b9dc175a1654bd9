// A scratch folder for a benchmark's project file, with the program's settings files and log
// inside it for as long as it lives; removed with everything in it at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "framework/ModuleInfo.h"

class CScratchFolder {
public:
    CScratchFolder() {
        char pattern[] = "/tmp/tamsel-bench-XXXXXX";
        if (::mkdtemp(pattern) != nullptr)
            m_path = pattern;
        m_info.moduleDirectory = m_path + "/";
        m_info.fileTitle = "TamselCAD";
        m_info.moduleProfile = m_path + "/TamselCAD.ini";
        m_info.logFile = m_path + "/TamselCAD.log";
        m_previous = SetModuleInfo(&m_info);
    }
    ~CScratchFolder() {
        SetModuleInfo(m_previous);
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    std::string Project() const { return m_path + "/generated.tam"; }

private:
    std::string m_path;
    tmcFileInfo m_info;
    const tmcFileInfo* m_previous = nullptr;
};
