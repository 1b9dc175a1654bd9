// File names and paths: splitting, checking and normalising.
//
// Paths are UTF-8 inside the program. Both "/" and "\" separate components, because settings
// written by the Windows program (".\HullPerformanceBook.xls") still have to resolve; paths the
// program builds itself use "/". Linux has no drives, so the drive part of a path is always empty.
// Limits that the Windows program counted in bytes are counted in the CP932 form of the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Longest path, in CP932 bytes, that NormalizePath accepts.
inline constexpr std::size_t kMaxPathLength = 260;

// The four parts of a path. `directory` keeps its trailing separator, `extension` its dot.
struct CPathParts {
    std::string drive;  // always empty on Linux
    std::string directory;
    std::string title;
    std::string extension;

    std::string FileName() const { return title + extension; }
};

CPathParts SplitPath(std::string_view path);

bool IsPathSeparator(char c);

// The path with every "\" turned into "/", for the system calls.
std::string NativePath(std::string_view path);

// `text` without the trailing characters that belong to `characters`.
std::string TrimTrailingChars(std::string_view text, std::string_view characters);

// True when `name` is a bare file name: no directory part, a title that is not empty, does not
// begin with "." and is not a device name such as "CON" or "LPT1", and no character of
// "*,/:;<=>?[\]|" or control character in title or extension.
bool IsValidFileName(std::string_view name);

struct CNormalizedPath {
    std::string full;       // drive + directory + file
    std::string drive;      // always empty on Linux
    std::string directory;  // from the root, "/" separators, ends with "/"
    std::string file;       // title and extension; empty when the path names a directory
};

// Checks an absolute path and gives its normal form: "." components dropped, ".." taking away
// the component before it, "/" between components. Refuses relative paths, empty components,
// ".." above the root, components with characters that directories may not carry, and paths
// longer than kMaxPathLength.
bool NormalizePath(std::string_view path, CNormalizedPath& normalized);
