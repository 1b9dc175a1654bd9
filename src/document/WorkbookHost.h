// What the workbook exchange needs from the project document that it works for: the document's
// recent-file lists, kept in section "MRU Section" of the module profile. The document implements
// this; tests keep the lists in memory.
#pragma once

#include <string>

// The recent-file list of workbooks.
inline constexpr const char* kWorkbookRecentList = "HPB_FILE";

class CWorkbookHost {
public:
    virtual ~CWorkbookHost() = default;

    // The most recent entry of the list `strList`; empty when the list has none.
    virtual std::string GetRecentFile(const std::string& strList) = 0;
    // Puts `strPath` first in the list `strList`.
    virtual void AddRecentFile(const std::string& strList, const std::string& strPath) = 0;
};
