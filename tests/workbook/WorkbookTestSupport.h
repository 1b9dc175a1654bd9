// What the workbook exchange tests share: a host that keeps its recent-file lists in memory.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "document/WorkbookHost.h"

// Recent-file lists as the document keeps them: the newest entry first.
class CMemoryWorkbookHost : public CWorkbookHost {
public:
    std::string GetRecentFile(const std::string& strList) override {
        auto found = m_lists.find(strList);
        return found == m_lists.end() || found->second.empty() ? std::string()
                                                               : found->second.front();
    }
    void AddRecentFile(const std::string& strList, const std::string& strPath) override {
        auto& list = m_lists[strList];
        list.insert(list.begin(), strPath);
    }

    std::map<std::string, std::vector<std::string>> m_lists;
};
