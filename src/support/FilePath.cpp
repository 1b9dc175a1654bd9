/*
 * Checks and reshapes UTF-8 paths whose names follow Windows naming rules. SplitPath cuts a path
 * at its last separator and the name at its last dot. IsValidFileName checks one bare name against
 * refused characters and device names. NormalizePath converts the path to CP932 for its length and
 * printability checks, then walks the directory components, resolving "." and "..", checks each
 * through IsValidFileName and rebuilds them with "/".
 */
#include "FilePath.h"

#include <array>
#include <vector>

#include "support/TextEncoding.h"

namespace {

constexpr std::string_view kInvalidNameCharacters = "*,/:;<=>?[\\]|";
// Characters that a directory component may not carry, on top of the file-name rules.
constexpr std::string_view kInvalidDirectoryCharacters = "!\"%&'*+,/:;<=>?@[\\]^{|}~";

// Compared with a whole title or a whole extension, ignoring ASCII case: "con.txt" and "a.LPT1"
// are refused, "COM10" and "console" are not.
constexpr std::array<std::string_view, 24> kDeviceNames = {
    "CON",  "AUX",  "PRN",  "NUL",  "COM0", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT0", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    }
    return true;
}

bool IsDeviceName(std::string_view text) {
    for (std::string_view device : kDeviceNames) {
        if (EqualsIgnoringAsciiCase(text, device))
            return true;
    }
    return false;
}

bool IsControlCharacter(char c) {
    auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up belong to multibyte UTF-8 characters and pass this test.
    return byte < 0x20 || byte == 0x7F;
}

// Inside UTF-8 every byte below 0x80 is a character of its own, so a plain byte scan is safe
// (in CP932 the second byte of 表 is a backslash).
bool ContainsAnyOf(std::string_view text, std::string_view characters) {
    for (char c : text) {
        if (IsControlCharacter(c) || characters.find(c) != std::string_view::npos)
            return true;
    }
    return false;
}

bool IsCp932TrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Every character printable, every double-byte character complete.
bool IsPrintableCp932(std::string_view cp932) {
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        auto byte = static_cast<unsigned char>(cp932[i]);
        if (IsCp932LeadByte(byte)) {
            if (i + 1 >= cp932.size() ||
                !IsCp932TrailByte(static_cast<unsigned char>(cp932[i + 1])))
                return false;
            ++i;
        } else if (byte < 0x20 || byte == 0x7F || byte == 0x80 || byte == 0xA0 || byte >= 0xFD) {
            return false;
        }
    }
    return true;
}

std::vector<std::string_view> SplitComponents(std::string_view directory) {
    // Splits at every separator and keeps empty pieces, so "a//b/" gives "a", "", "b", "": the
    // last piece is pushed when i reaches the end.
    std::vector<std::string_view> components;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= directory.size(); ++i) {
        if (i == directory.size() || IsPathSeparator(directory[i])) {
            components.push_back(directory.substr(start, i - start));
            start = i + 1;
        }
    }
    return components;
}

}  // namespace

bool IsPathSeparator(char c) {
    return c == '/' || c == '\\';
}

CPathParts SplitPath(std::string_view path) {
    CPathParts parts;
    std::size_t nameStart = 0;
    // Scans from the end for the last separator; with none, the whole path is the name and the
    // directory stays empty.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsPathSeparator(path[i - 1])) {
            nameStart = i;
            break;
        }
    }
    parts.directory = std::string(path.substr(0, nameStart));
    std::string_view name = path.substr(nameStart);
    // The last dot splits the name: "/a/b.tar.gz" gives directory "/a/", title "b.tar", extension
    // ".gz"; ".profile" gives an empty title. The drive is never filled.
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        parts.title = std::string(name);
    } else {
        parts.title = std::string(name.substr(0, dot));
        parts.extension = std::string(name.substr(dot));
    }
    return parts;
}

std::string NativePath(std::string_view path) {
    std::string native(path);
    for (char& c : native) {
        if (c == '\\')
            c = '/';
    }
    return native;
}

std::string TrimTrailingChars(std::string_view text, std::string_view characters) {
    std::size_t end = text.size();
    while (end > 0 && characters.find(text[end - 1]) != std::string_view::npos)
        --end;
    return std::string(text.substr(0, end));
}

bool IsValidFileName(std::string_view name) {
    if (name.empty())
        return false;
    CPathParts parts = SplitPath(name);
    if (!parts.drive.empty() || !parts.directory.empty())
        return false;
    // ".txt" has an empty title and ".a.txt" a title starting with a dot; both are refused.
    if (parts.title.empty() || parts.title.front() == '.')
        return false;
    if (ContainsAnyOf(parts.title, kInvalidNameCharacters) || IsDeviceName(parts.title))
        return false;
    if (!parts.extension.empty()) {
        // The extension keeps its dot, so "a." leaves nothing after it and is refused, as is
        // "a.con".
        std::string_view afterDot = std::string_view(parts.extension).substr(1);
        if (afterDot.empty())
            return false;
        if (ContainsAnyOf(afterDot, kInvalidNameCharacters) || IsDeviceName(afterDot))
            return false;
    }
    return true;
}

bool NormalizePath(std::string_view path, CNormalizedPath& normalized) {
    TextConversion cp932 = Utf8ToCp932(path);
    // The length limit is counted in CP932 bytes, so a path that cannot be converted fails before
    // any other check.
    if (!cp932.ok() || cp932.text.empty() || cp932.text.size() > kMaxPathLength)
        return false;
    if (!IsPrintableCp932(cp932.text))
        return false;

    CPathParts parts = SplitPath(path);
    // A path must start with a separator, so relative paths fail here.
    if (parts.directory.empty() || !IsPathSeparator(parts.directory.front()))
        return false;

    // After the root separator every component ends with a separator, so the split leaves one
    // empty piece at the end that is not a component.
    std::vector<std::string_view> components =
        SplitComponents(std::string_view(parts.directory).substr(1));
    components.pop_back();
    std::vector<std::string_view> kept;
    // Example: "/a/./b/../c.txt" gives components "a", ".", "b", ".."; "b" is pushed and then
    // popped, leaving directory "/a/" and file "c.txt". A "//" gives an empty component and fails.
    for (std::string_view component : components) {
        if (component.empty())
            return false;
        if (component == ".")
            continue;
        if (component == "..") {
            if (kept.empty())
                return false;
            kept.pop_back();
            continue;
        }
        // A directory component must pass both the stricter character set and the file-name rules,
        // so "a+b", "CON" and ".git" all fail.
        if (ContainsAnyOf(component, kInvalidDirectoryCharacters) || !IsValidFileName(component))
            return false;
        kept.push_back(component);
    }
    std::string file = parts.FileName();
    // An empty file name is allowed and means that the path names a directory, as in "/a/b/".
    if (!file.empty() && !IsValidFileName(file))
        return false;

    std::string directory = "/";
    for (std::string_view component : kept) {
        directory += component;
        directory += '/';
    }
    normalized.drive = parts.drive;
    normalized.directory = std::move(directory);
    normalized.file = std::move(file);
    normalized.full = normalized.drive + normalized.directory + normalized.file;
    return true;
}
