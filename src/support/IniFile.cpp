/*
 * Keeps an INI file as its list of lines, each with its own line ending, so that changing one
 * value leaves every other byte as it was. The constructor splits the bytes and Bytes joins them
 * back. GetValue, RemoveKey and SetValue each walk the lines, classify every line through Parse
 * and track whether the latest section header matches. Name and delimiter searches step over CP932
 * double-byte characters, and names compare without regard to ASCII case.
 */
#include "IniFile.h"

#include "support/TextEncoding.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Position of the single-byte character `c`, skipping the second bytes of double-byte ones.
std::size_t FindCharacter(std::string_view text, char c, std::size_t from = 0) {
    // A lead byte skips the byte after it, so a second byte equal to `c` is never found; a lead
    // byte at the end steps past it and the search ends.
    for (std::size_t i = from; i < text.size(); ++i) {
        if (IsCp932LeadByte(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (text[i] == c) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::string_view StripOneQuotePair(std::string_view value) {
    // One pair of the same quote only: "'a'" gives "a", a double quote closed by a single one
    // stays, and doubled quotes lose just the outer pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The last byte starts a double-byte character and has no second byte: read back, it would take
// the "=" or "]" after it as that second byte.
bool EndsInLeadByte(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsCp932LeadByte(static_cast<unsigned char>(text[i]))) {
            if (i + 1 == text.size())
                return true;
            ++i;
        }
    }
    return false;
}

// The value as a line holds it: as it is, or in double quotes when reading would otherwise take
// blanks off its ends or a pair of quotes around it.
std::string StoredValue(std::string_view value) {
    // " a" is stored as "\" a\"" and "\"a\"" as "\"\"a\"\"", which Parse reads back as " a" and
    // "\"a\""; "a b" needs no quotes.
    if (StripOneQuotePair(Trim(value)) == value)
        return std::string(value);
    return "\"" + std::string(value) + "\"";
}

}  // namespace

bool IniNamesEqual(std::string_view a, std::string_view b) {
    // Double-byte characters compare byte for byte and only single-byte characters fold ASCII
    // case, so a second byte in the letter range is never folded.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (IsCp932LeadByte(static_cast<unsigned char>(a[i]))) {
            // A lead byte that ends the name has no second byte: it matches itself.
            if (a[i] != b[i] || (i + 1 < a.size() && a[i + 1] != b[i + 1]))
                return false;
            ++i;
        } else if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

CIniFile::CIniFile(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Each of "\r\n", "\r" and "\n" ends a line and is kept with it, so Bytes reproduces the
        // input exactly; "\r\r\n" gives two empty lines, ending in "\r" and in "\r\n".
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            m_lines.push_back({std::string(bytes.substr(start)), ""});
            break;
        }
        std::size_t endingLength =
            (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1;
        m_lines.push_back({std::string(bytes.substr(start, end - start)),
                           std::string(bytes.substr(end, endingLength))});
        start = end + endingLength;
    }
}

std::string CIniFile::Bytes() const {
    std::string bytes;
    for (const Line& line : m_lines) {
        bytes += line.text;
        bytes += line.ending;
    }
    return bytes;
}

CIniFile::ParsedLine CIniFile::Parse(std::string_view text) {
    ParsedLine parsed;
    std::string_view trimmed = Trim(text);
    // Blank lines, ";" comments and, further down, lines without "=" are returned as
    // default-constructed.
    if (trimmed.empty() || trimmed.front() == ';')
        return parsed;
    if (trimmed.front() == '[') {
        // The "]" is searched for after "[", outside double-byte characters; without one, the rest
        // of the line is the name, so "[abc" names "abc".
        std::size_t close = FindCharacter(trimmed, ']', 1);
        parsed.kind = LineKind::section;
        parsed.name = Trim(trimmed.substr(
            1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return parsed;
    }
    // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c"; quotes around the
    // value are stripped after trimming.
    std::size_t equals = FindCharacter(trimmed, '=');
    if (equals == std::string_view::npos)
        return parsed;
    parsed.kind = LineKind::key;
    parsed.name = Trim(trimmed.substr(0, equals));
    parsed.value = StripOneQuotePair(Trim(trimmed.substr(equals + 1)));
    return parsed;
}

std::optional<std::string> CIniFile::GetValue(std::string_view section,
                                              std::string_view key) const {
    // Names lose the blanks around them in the file; so they do when asked for.
    section = Trim(section);
    key = Trim(key);
    // Keys before the first header never match. The first matching key in file order wins, and a
    // later section with the same name is searched as well.
    bool inSection = false;
    for (const Line& line : m_lines) {
        ParsedLine parsed = Parse(line.text);
        if (parsed.kind == LineKind::section) {
            inSection = IniNamesEqual(parsed.name, section);
        } else if (inSection && parsed.kind == LineKind::key && IniNamesEqual(parsed.name, key)) {
            return std::string(parsed.value);
        }
    }
    return std::nullopt;
}

bool CIniFile::RemoveKey(std::string_view section, std::string_view key) {
    section = Trim(section);
    key = Trim(key);
    bool inSection = false;
    // Drops every matching key in every section with that name and keeps all other lines in order;
    // true when at least one was dropped.
    bool removed = false;
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    for (Line& line : m_lines) {
        ParsedLine parsed = Parse(line.text);
        if (parsed.kind == LineKind::section)
            inSection = IniNamesEqual(parsed.name, section);
        else if (inSection && parsed.kind == LineKind::key && IniNamesEqual(parsed.name, key)) {
            removed = true;
            continue;
        }
        kept.push_back(std::move(line));
    }
    m_lines = std::move(kept);
    return removed;
}

bool CIniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    // Refused names would not read back the same: a "]" would end the header early, an "=" would
    // split the key, a key starting with "[" or ";" would read as a header or comment, a final
    // lead byte would swallow the next byte, and a line break would split the line.
    if (section.empty() || HasLineBreak(section) || EndsInLeadByte(section) ||
        FindCharacter(section, ']') != std::string_view::npos)
        return false;
    if (key.empty() || HasLineBreak(key) || EndsInLeadByte(key) ||
        FindCharacter(key, '=') != std::string_view::npos || key.front() == '[' ||
        key.front() == ';')
        return false;
    if (HasLineBreak(value))
        return false;

    std::string newText = std::string(key) + "=" + StoredValue(value);
    // A new key goes after the last key of the first section of that name (or after its header),
    // so that comments and blank lines that close the section stay below it.
    std::size_t insertAfter = std::string_view::npos;
    bool inSection = false;
    bool inFirstSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        ParsedLine parsed = Parse(m_lines[i].text);
        if (parsed.kind == LineKind::section) {
            inSection = IniNamesEqual(parsed.name, section);
            // Only the first section with that name takes new keys; insertAfter starts at its
            // header and moves to each of its keys.
            inFirstSection = inSection && insertAfter == std::string_view::npos;
            if (inFirstSection)
                insertAfter = i;
        } else if (inSection && parsed.kind == LineKind::key) {
            if (IniNamesEqual(parsed.name, key)) {
                // The first match in file order, in any section with that name, is replaced in
                // place and keeps its ending; a last line without an ending gets CRLF.
                m_lines[i].text = std::move(newText);
                if (m_lines[i].ending.empty())
                    m_lines[i].ending = kCrLf;
                return true;
            }
            if (inFirstSection)
                insertAfter = i;
        }
    }

    if (insertAfter == std::string_view::npos) {
        // With no such section, the last line is given an ending so that the new header starts a
        // line of its own, and the header and key are appended.
        if (!m_lines.empty() && m_lines.back().ending.empty())
            m_lines.back().ending = kCrLf;
        m_lines.push_back({"[" + std::string(section) + "]", std::string(kCrLf)});
        m_lines.push_back({std::move(newText), std::string(kCrLf)});
        return true;
    }
    if (m_lines[insertAfter].ending.empty())
        m_lines[insertAfter].ending = kCrLf;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAfter) + 1,
                   Line{std::move(newText), std::string(kCrLf)});
    return true;
}
