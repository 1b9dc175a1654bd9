#include "Report.h"

#include <cstdarg>
#include <cstdio>

#include "framework/ArchiveException.h"
#include "support/TextEncoding.h"

namespace {

constexpr std::size_t kMaxMessageBytes = 2047;

ErrorReportSink& CurrentSink() {
    static ErrorReportSink sink;
    return sink;
}

void Deliver(const char* sourceFile, int line, std::string message) {
    ErrorReport report{sourceFile != nullptr ? sourceFile : "", line,
                       TruncateUtf8ToCp932Bytes(message, kMaxMessageBytes)};
    if (CurrentSink()) {
        CurrentSink()(report);
    } else {
        std::fprintf(stderr, "%s(%d): %s\n", report.sourceFile.c_str(), report.line,
                     report.message.c_str());
    }
}

}  // namespace

void ReportError(const char* sourceFile, int line, const char* format, ...) {
    char buffer[kMaxMessageBytes * 2 + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Deliver(sourceFile, line, buffer);
}

void ReportException(const char* sourceFile, int line, const std::exception& error) {
    if (const auto* archiveError = dynamic_cast<const CArchiveException*>(&error)) {
        Deliver(sourceFile, line, archiveError->GetErrorMessage());
    } else {
        Deliver(sourceFile, line, error.what());
    }
}

ErrorReportSink SetErrorReportSink(ErrorReportSink sink) {
    ErrorReportSink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}
