/*
 * Keeps recently used paths, newest first, in memory and copies them to and from a settings file
 * through the profile functions. Add and Remove change only the in-memory list. ReadList replaces
 * that list from the file, and WriteList writes it back, so a change reaches the file only when
 * WriteList is called.
 */
#include "RecentFileList.h"

#include <algorithm>
#include <filesystem>

#include "support/Profile.h"

namespace {

const char* const kSection = "Recent File List";

// Keys count from one: index 0 gives "File1" and index 3 gives "File4".
std::string KeyOf(std::size_t index) {
    return "File" + std::to_string(index + 1);
}

}  // namespace

CRecentFileList::CRecentFileList(std::string profile, std::size_t size)
    : m_strProfile(std::move(profile)), m_nSize(size) {}

void CRecentFileList::Add(const std::string& path) {
    if (path.empty() || m_nSize == 0)
        return;
    // Any equal entry is dropped before the insert. With size 3 and entries {a, b, c}, Add(b)
    // gives {b, a, c}, and Add(d) gives {d, a, b, c}, which is cut back to {d, a, b}.
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), path), m_entries.end());
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > m_nSize)
        m_entries.resize(m_nSize);
}

void CRecentFileList::Remove(std::size_t index) {
    if (index < m_entries.size())
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void CRecentFileList::ReadList() {
    m_entries.clear();
    for (std::size_t i = 0; i < m_nSize; ++i) {
        std::string value;
        ProfileGetString(m_strProfile, kSection, KeyOf(i), "", value, 1024);
        // Empty values and repeats are skipped, so gaps in the file close up and the list can hold
        // fewer entries than its size.
        if (!value.empty() &&
            std::find(m_entries.begin(), m_entries.end(), value) == m_entries.end())
            m_entries.push_back(value);
    }
}

bool CRecentFileList::WriteList() const {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(m_strProfile).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
    bool ok = true;
    for (std::size_t i = 0; i < m_nSize; ++i) {
        // Slots past the last entry are written empty, so an entry removed since the last write is
        // cleared from the file.
        const std::string value = i < m_entries.size() ? m_entries[i] : std::string();
        // The call comes before `&& ok`, so every key is still written after an earlier key has
        // failed.
        ok = ProfilePutString(m_strProfile, kSection, KeyOf(i), value) && ok;
    }
    return ok;
}
