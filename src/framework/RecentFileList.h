// The framework's list of recently opened projects, kept in its own settings file (the section
// "Recent File List", keys "File1" ... "FileN").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CRecentFileList {
public:
    CRecentFileList(std::string profile, std::size_t size);

    // Puts `path` first; an equal entry further down goes, the last one falls off the end.
    void Add(const std::string& path);
    void Remove(std::size_t index);
    const std::vector<std::string>& GetEntries() const { return m_entries; }
    std::size_t GetSize() const { return m_nSize; }

    void ReadList();
    // False when the settings file could not be written (its folder is made when missing).
    bool WriteList() const;

private:
    std::string m_strProfile;
    std::size_t m_nSize;
    std::vector<std::string> m_entries;
};
