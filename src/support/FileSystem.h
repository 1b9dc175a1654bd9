// Existence tests and whole-file reads and writes.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// The full path of the running executable (from /proc/self/exe).
bool ReadModulePath(std::string& path);

// The user's home folder, ending with "/": $HOME when it names a folder, else the account's
// home from the password database, else "/".
std::string HomeDirectory();

// Linux has no drive letters: always false.
bool DriveExists(std::string_view drive);

// True when `path` names a directory that can be listed. Trailing separators are ignored; the
// root "/" exists.
bool DirectoryExists(std::string_view path);

// True when the last component of `pattern` ("*" and "?" wildcards allowed, letters matched
// without regard to case as the Windows program expected) matches an entry that is not a
// directory. `foundPath`, when given, receives the pattern's directory followed by the entry's
// name as stored on disk; of several matches the first in name order is taken.
bool FileExists(std::string_view pattern, std::string* foundPath = nullptr);

// Writes every byte to the descriptor, retrying after interruptions; false on a write error.
bool WriteAllBytes(int fd, std::string_view bytes);

// The permissions a plain create gives a new file: 0666 less the process's umask.
mode_t NewFileMode();

// Reads from the descriptor's start to its end.
bool ReadFromDescriptor(int fd, std::string& bytes);

// Reads the whole file. A missing file gives false with `missing` set, so that callers can tell
// "no settings yet" from "settings that could not be read".
bool ReadWholeFile(const std::string& path, std::string& bytes, bool* missing = nullptr);

// Replaces the file's contents with `bytes` so that the old contents stay whole if anything
// fails: the new text goes to a temporary file beside it, which is then renamed over the old one.
// An existing file keeps its permissions; a symbolic link keeps pointing at the file it names.
// On failure errno holds the cause.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);
