// The project document in tests: a workbook link that answers from a script and records its
// calls, captured reports, and elements with simple outlines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/ProjectWorkbookLink.h"
#include "document/TamselCadDoc.h"
#include "document/WorkbookHost.h"
#include "framework/ModuleInfo.h"
#include "framework/Report.h"

// Installed for as long as it lives.
class CFakeWorkbookLink : public CProjectWorkbookLink {
public:
    CFakeWorkbookLink() : m_previous(SetProjectWorkbookLink(this)) {}
    ~CFakeWorkbookLink() override { SetProjectWorkbookLink(m_previous); }

    std::string m_strChoice = "/books/HullPerformanceBook.xls";  // empty: the user cancels
    bool m_bImportSucceeds = true;
    bool m_bExportSucceeds = true;

    std::vector<std::string> m_chooseStarts;
    std::vector<std::string> m_imports;
    int m_nExports = 0;
    bool m_bModifiedAtExport = false;

    bool Choose(const std::string& startPath, CWorkbookHost& /*host*/,
                std::string& workbookPath) override {
        m_chooseStarts.push_back(startPath);
        if (m_strChoice.empty())
            return false;
        workbookPath = m_strChoice;
        return true;
    }
    bool Import(const std::string& workbookPath, CThermalTransList& thermalSpecs,
                CHeatBridgeMasterList& heatBridgeMasters, CWorkbookHost& /*host*/) override {
        m_imports.push_back(workbookPath);
        auto spec = std::make_unique<CThermalTrans>();
        spec->m_nPart = 101;
        spec->m_nSpecNo = 1;
        thermalSpecs.push_back(std::move(spec));
        auto master = std::make_unique<CHeatBridgeMaster>();
        master->m_nStructure = 1;
        master->m_nNumber = 3;
        heatBridgeMasters.push_back(std::move(master));
        return m_bImportSucceeds;
    }
    bool Export(CTamselCadDoc& document) override {
        ++m_nExports;
        m_bModifiedAtExport = document.IsModified();
        return m_bExportSucceeds;
    }

private:
    CProjectWorkbookLink* m_previous;
};

// Every report made while it lives.
class CRecordedReports {
public:
    CRecordedReports()
        : m_sink([this](const ErrorReport& report) { m_messages.push_back(report.message); }) {}
    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
    ScopedErrorReportSink m_sink;
};

// Module paths under a scratch folder, registered while it lives.
class CScopedModuleFiles {
public:
    explicit CScopedModuleFiles(const std::string& directory) {
        m_info.moduleDirectory = directory + "/";
        m_info.fileTitle = "TamselCAD";
        m_info.moduleProfile = directory + "/TamselCAD.ini";
        m_info.colorPalette = directory + "/TamselCADPalette.bin";
        m_info.colorReference = directory + "/TamselCADColorRef.bin";
        m_info.logFile = directory + "/TamselCAD.log";
        m_previous = SetModuleInfo(&m_info);
    }
    ~CScopedModuleFiles() { SetModuleInfo(m_previous); }
    const tmcFileInfo& Info() const { return m_info; }

private:
    tmcFileInfo m_info;
    const tmcFileInfo* m_previous = nullptr;
};

inline CLevelCollection& AddLevel(CTamselCadDoc& doc, double height = 2.5,
                                  const std::string& name = {}) {
    auto level = std::make_unique<CLevelCollection>();
    level->m_nNumber = doc.GetLevelCount();
    level->m_dHeight = height;
    level->m_strName = name;
    doc.m_levels.push_back(std::move(level));
    return *doc.m_levels.back();
}

// A horizontal rectangle from (x0, y0) to (x1, y1) at height z as the element's outline.
inline void SetRectangle(CBuildingElement& e, double x0, double y0, double x1, double y1,
                         double z = 0.0) {
    e.m_polygon.Reset();
    e.m_polygon.AddPoint(x0, y0, z);
    e.m_polygon.AddPoint(x1, y0, z);
    e.m_polygon.AddPoint(x1, y1, z);
    e.m_polygon.AddPoint(x0, y1, z);
}

// An element of the kind and ID put on the level, with a 1 m square outline at (x, y).
inline CBuildingElement& AddElement(CLevelCollection& level, std::int32_t kind, std::int32_t id,
                                    double x = 0.0, double y = 0.0) {
    auto element = std::make_unique<CBuildingElement>();
    element->InitKind(kind);
    element->m_nId = id;
    element->m_nLevel = level.m_nNumber;
    SetRectangle(*element, x, y, x + 1.0, y + 1.0);
    level.m_elements.push_back(std::move(element));
    return *level.m_elements.back();
}
