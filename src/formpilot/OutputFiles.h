// Writing formpilot's output files so that a reader never sees a stale or half-written one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "BrowserPage.h"
#include "ResultTable.h"

// Writes `bytes` to a new file in the same folder and renames it over `path`: whoever reads
// `path` finds the previous file or the whole new one, never a part.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error);

// Removes `path`; true when it is gone afterwards, also when it never existed.
bool RemoveFileIfPresent(const std::string& path, std::string& error);

// The page dump: one record per element with its tag name, id, inner HTML and onclick
// attribute; texts in double quotes, a missing value as #NULL#, CR LF after each record.
std::string FormatPageDump(const std::vector<PageElement>& elements);

// Text in CP932 for one of the output files. Characters without a CP932 form are written as '?'
// and reported in `problem` (empty when all went through).
std::string ToFileBytes(const std::string& utf8, const char* fileKind, std::string& problem);

// Writes the result file (CP932, CR LF).
bool WriteResultFile(const std::string& path, int status, const ResultTable& table,
                     std::string& error, std::string& problem);
