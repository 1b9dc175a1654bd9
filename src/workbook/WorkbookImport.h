// Reading the thermal specs and the thermal-bridge masters from the envelope workbook.
//
// Three lists are read, each as one block: "窓Uη" (A5:D104) gives window specs with U
// and η, "U一覧" (A6:E105) the specs of the other envelope parts, "熱橋リスト"
// (A6:E105) the thermal-bridge masters. A list ends at its first row without a number or a value;
// a bridge row of an unknown structure type is passed over.
#pragma once

#include <string>

#include "model/HeatBridge.h"
#include "model/ThermalTrans.h"

class CWorkbookHost;

// The lists a project takes from its workbook, owned as the project document owns them.
struct CWorkbookSpecLists {
    CThermalTransList m_thermalSpecs;  // the windows of "窓Uη", then the parts of "U一覧"
    CHeatBridgeMasterList m_heatBridgeMasters;
};

// Empties both lists, then reads them from the workbook at `strWorkbookPath` through the
// workbook automation, showing the wait cursor and a progress window meanwhile. On success the
// workbook becomes the most recent entry of the host's workbook list. A failure (no spreadsheet
// application, a workbook that cannot be opened, a missing sheet) is shown to the user and gives
// false; the lists then keep the records of the sheets read before. A block that cannot be read
// adds nothing, and the import goes on.
bool ImportWorkbook(const std::string& strWorkbookPath, CThermalTransList& thermalSpecs,
                    CHeatBridgeMasterList& heatBridgeMasters, CWorkbookHost& host);

inline bool ImportWorkbook(const std::string& strWorkbookPath, CWorkbookSpecLists& lists,
                           CWorkbookHost& host) {
    return ImportWorkbook(strWorkbookPath, lists.m_thermalSpecs, lists.m_heatBridgeMasters, host);
}
