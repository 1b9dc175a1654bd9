// Most-recently-used lists kept in section "MRU Section" of a settings file: list "NAME" is the
// keys NAME_00 (newest) to NAME_99.
#pragma once

#include <string>

inline constexpr const char* kRecentFileSection = "MRU Section";
inline constexpr int kRecentFileEntries = 100;
inline constexpr std::size_t kMaxRecentListName = 100;
inline constexpr std::size_t kMaxRecentPath = 260;

// The newest entry of the list that is 1 to 260 characters long; empty for none, or for a list
// name that is empty or longer than 100 characters.
std::string GetRecentFileEntry(const std::string& profile, const std::string& list);

// Puts `path` first in the list: the entries that follow are the list's previous entries without
// empty or over-long ones and without repeats (compared ignoring case; the newest is kept), at
// most 100 in all; keys beyond the last entry are removed. Ignored for an empty or over-long list
// name or path. False when the settings file could not be read or written.
bool AddRecentFileEntry(const std::string& profile, const std::string& list,
                        const std::string& path);
