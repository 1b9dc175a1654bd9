/*
 * Reads and rewrites recent-file lists in a settings file through CIniFile, converting list names
 * and paths between UTF-8 and the CP932 bytes the file stores. Each call reads the whole file
 * afresh. Adding builds the new list in memory, rewrites every key of the list, and replaces the
 * file in one write. A missing file reads as empty settings.
 */
#include "RecentFiles.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "support/FileSystem.h"
#include "support/IniFile.h"
#include "support/TextEncoding.h"

namespace {

// Index 7 of list "NAME" gives "NAME_07"; the callers' indices run 0 to 99, so the suffix is three
// characters and fits the buffer.
std::string KeyName(const std::string& list, int index) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "_%02d", index);
    return list + suffix;
}

// The limit counts CP932 bytes, so a name of 60 double-byte characters (120 bytes) is refused.
bool UsableListName(const std::string& list) {
    return !list.empty() && Cp932ByteLength(list) <= kMaxRecentListName;
}

// Lengths count characters as the settings file stores them: CP932 bytes.
bool UsablePath(std::string_view cp932) {
    return !cp932.empty() && cp932.size() <= kMaxRecentPath;
}

// ASCII letters compare without case; every other byte exactly (a double-byte character's
// second byte may look like a letter, so it is skipped over as part of its character).
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (IsCp932LeadByte(ca)) {
            if (ca != cb || i + 1 >= a.size() || a[i + 1] != b[i + 1])
                return false;
            ++i;
            continue;
        }
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb)
            return false;
    }
    return true;
}

bool ReadProfile(const std::string& profile, CIniFile& ini) {
    std::string bytes;
    bool missing = false;
    // When the file does not exist this returns true and leaves `ini` as the caller made it, which
    // is empty in both callers; any other read failure gives false.
    if (ReadWholeFile(profile, bytes, &missing)) {
        ini = CIniFile(bytes);
        return true;
    }
    return missing;  // no settings yet: an empty file
}

}  // namespace

std::string GetRecentFileEntry(const std::string& profile, const std::string& list) {
    if (!UsableListName(list))
        return {};
    CIniFile ini;
    if (!ReadProfile(profile, ini))
        return {};
    for (int i = 0; i < kRecentFileEntries; ++i) {
        // The first usable key from _00 upward answers, so an empty or over-long _00 lets _01
        // answer instead.
        std::optional<std::string> value =
            ini.GetValue(kRecentFileSection, Utf8ToCp932(KeyName(list, i)).text);
        if (value && UsablePath(*value))
            return Cp932ToUtf8(*value).text;
    }
    return {};
}

bool AddRecentFileEntry(const std::string& profile, const std::string& list,
                        const std::string& path) {
    if (!UsableListName(list))
        return true;
    // A path that cannot be converted to CP932 is passed over like an over-long one, still
    // returning true.
    TextConversion newPath = Utf8ToCp932(path);
    if (!newPath.ok() || !UsablePath(newPath.text))
        return true;
    CIniFile ini;
    // Nothing is written when the existing file cannot be read.
    if (!ReadProfile(profile, ini))
        return false;

    const std::string cp932List = Utf8ToCp932(list).text;
    std::vector<std::string> entries{newPath.text};
    for (int i = 0; i < kRecentFileEntries; ++i) {
        std::optional<std::string> value = ini.GetValue(kRecentFileSection, KeyName(cp932List, i));
        if (value && UsablePath(*value))
            entries.push_back(*value);
    }
    std::vector<std::string> kept;
    // An entry is kept only if no kept entry matches it ignoring case, stopping at 100. Example:
    // the new path "a.tmc" with old _00 "B.TMC" and _01 "A.TMC" keeps "a.tmc" and then "B.TMC".
    for (const std::string& entry : entries) {
        bool repeated = false;
        for (const std::string& earlier : kept)
            repeated = repeated || SameIgnoringCase(entry, earlier);
        if (!repeated && kept.size() < static_cast<std::size_t>(kRecentFileEntries))
            kept.push_back(entry);
    }
    // Keys past the kept entries are removed, so a list shortened by repeats leaves no old tail
    // behind.
    for (int i = 0; i < kRecentFileEntries; ++i) {
        const std::string key = KeyName(cp932List, i);
        if (static_cast<std::size_t>(i) < kept.size()) {
            // A failed set returns false before the file is replaced, so the file stays as it was.
            if (!ini.SetValue(kRecentFileSection, key, kept[static_cast<std::size_t>(i)]))
                return false;
        } else {
            ini.RemoveKey(kRecentFileSection, key);
        }
    }
    return ReplaceFileContents(profile, ini.Bytes());
}
