// The program's text log.
//
// The log is CP932 text with CR LF line breaks, shared by every process that runs the same
// executable. Each record is written by its own open-append-close cycle, so nothing is lost when
// the program stops abruptly; a writer that finds the file locked by another one retries.
// Logging never throws and never shows anything: a failure is only the false result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Longest record LogWrite writes, in bytes, line break and time prefix included.
inline constexpr std::size_t kLogRecordLimit = 2047;

// Appends one record: CR LF, then by `level` a time prefix "[2024/01/31 09:05:07.042] " (level 1
// and higher), the continuation prefix "[****/**/** **:**:**.***] " (negative levels) or nothing
// (level 0), then `text`, cut at a character boundary so that the record stays within
// kLogRecordLimit bytes. An empty `path` uses the last non-empty path given. The log's directory
// must exist; it is never created.
bool LogWrite(std::string_view path, int level, std::string_view text);

// LogWrite with the text formed by the printf rules.
void LogPrintf(std::string_view path, int level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Cuts the log down to `limitBytes`, keeping its last bytes (or its first with `keepHead`). The cut
// lies at a byte position, possibly inside a record. The shorter copy replaces the log in one
// rename; on any failure the log stays as it was. True when the log is within the limit
// afterwards.
bool LogTrim(std::string_view path, std::uint64_t limitBytes, bool keepHead);

// Appends an error record: CR LF "[stamp]" CR LF `sourceFile` "(" `line` ")" CR LF, `text` when it
// is not empty, CR LF. An empty `path` means the executable's own log (its folder and file title
// with ".log"). Waits up to a minute for another writer. True when the record was written whole.
bool LogErrorEntry(std::string_view path, std::string_view sourceFile, int line,
                   std::string_view text);
