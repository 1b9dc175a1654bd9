// The text of a settings (INI) file, kept line by line exactly as it lies on disk.
//
// Everything here is CP932 bytes, the form the file has on disk; the profile functions convert.
// Section and key names lose the blanks around them, in the file and when asked for, and match
// without regard to the case of ASCII letters (double-byte characters match exactly). Values lose
// the blanks around them and one pair of enclosing quotes.
// A change touches only the line of its key (or adds lines); every other line, comments and
// unknown lines included, keeps its bytes and its line ending.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CIniFile {
public:
    CIniFile() = default;
    explicit CIniFile(std::string_view bytes);

    std::string Bytes() const;

    // The value of the first `key` in a section named `section`, if there is one.
    std::optional<std::string> GetValue(std::string_view section, std::string_view key) const;

    // Replaces the key's line in place, or adds the key after the last key of its section, or
    // adds the section at the end of the file. New lines end with CR LF. A value that reading
    // would change (blanks at its ends, a pair of quotes around it) is written in double quotes.
    // False, changing nothing, for a name or value that would not read back as written: an empty
    // or line-breaking name, a name that ends in half a double-byte character, "]" in a section
    // name, "=" in a key or a key that would read as a section or comment, a line break in the
    // value.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);

    // Removes every line of `key` in the sections named `section`; true when there was one.
    bool RemoveKey(std::string_view section, std::string_view key);

private:
    struct Line {
        std::string text;    // without its line ending
        std::string ending;  // "\r\n", "\n", "\r" or empty for an unterminated last line
    };
    enum class LineKind { other, section, key };
    struct ParsedLine {
        LineKind kind = LineKind::other;
        std::string_view name;   // section or key name, trimmed
        std::string_view value;  // key value, trimmed and unquoted
    };

    static ParsedLine Parse(std::string_view text);

    std::vector<Line> m_lines;
};

// True when the two names are the same apart from the case of ASCII letters; double-byte
// characters (whose second byte may look like an ASCII letter) must match exactly.
bool IniNamesEqual(std::string_view a, std::string_view b);
