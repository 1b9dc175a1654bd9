// What the project document needs of the envelope workbook: choosing it, reading its spec lists
// at new and open, and writing the quantities into it after a save.
//
// The workbook exchange builds on the document (the export reads the whole project), so the
// document reaches it through this interface, which the program installs at start-up. Without an
// installed link no workbook can be chosen: a new or opened project is then not created, as when
// the user cancels the chooser.
#pragma once

#include <string>

#include "model/HeatBridge.h"
#include "model/ThermalTrans.h"

class CTamselCadDoc;
class CWorkbookHost;

class CProjectWorkbookLink {
public:
    virtual ~CProjectWorkbookLink() = default;

    // Asks for the workbook, the chooser starting from `startPath` (empty for a new project).
    // False when cancelled.
    virtual bool Choose(const std::string& startPath, CWorkbookHost& host,
                        std::string& workbookPath) = 0;
    // Reads the thermal spec lists; false after the import's own messages.
    virtual bool Import(const std::string& workbookPath, CThermalTransList& thermalSpecs,
                        CHeatBridgeMasterList& heatBridgeMasters, CWorkbookHost& host) = 0;
    // Writes the project's quantities into its workbook (m_strWorkbookPath); false after the
    // export's own messages.
    virtual bool Export(CTamselCadDoc& document) = 0;
};

// The installed link, or null.
CProjectWorkbookLink* GetProjectWorkbookLink();
// Installs `link` (null: none) and returns the one it replaces. The link must outlive its
// installation.
CProjectWorkbookLink* SetProjectWorkbookLink(CProjectWorkbookLink* link);
