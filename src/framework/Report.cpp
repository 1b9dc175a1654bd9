/*
 * Both report functions build a message string and hand it to Deliver. Deliver attaches the source
 * position, trims the message and passes the report to the sink kept in a function-local static.
 * With no sink installed, it writes the report to standard error.
 */
#include "Report.h"

#include <cstdarg>
#include <cstdio>

#include "framework/ExceptionText.h"
#include "support/StringFormat.h"
#include "support/TextEncoding.h"

namespace {

constexpr std::size_t kMaxMessageBytes = 2047;
constexpr std::size_t kExceptionTextBytes = 1024;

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
    va_list args;
    va_start(args, format);
    std::string message = FormatStringV(format, args);
    va_end(args);
    Deliver(sourceFile, line, std::move(message));
}

void ReportException(const char* sourceFile, int line, const std::exception& error) {
    std::string text;
    FormatExceptionText(&error, text, kExceptionTextBytes);
    Deliver(sourceFile, line, std::move(text));
}

ErrorReportSink SetErrorReportSink(ErrorReportSink sink) {
    // The old sink is moved out before the new one is stored, so the caller gets it back.
    // ScopedErrorReportSink relies on this to restore it.
    ErrorReportSink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}
