// Reports of programming-level failures: an error record in the log with the source position,
// and a message box with the stop icon over the main window.
//
// Code below the window side reports through these functions only. What happens to a report is
// decided by the installed sink: the application installs one that logs and shows a message
// box; tests install one that records.
#pragma once

#include <exception>
#include <functional>
#include <string>

struct ErrorReport {
    std::string sourceFile;
    int line = 0;
    std::string message;  // UTF-8, at most 2,047 bytes in its CP932 form
};

using ErrorReportSink = std::function<void(const ErrorReport&)>;

// Formats with the printf rules and hands the report to the sink.
void ReportError(const char* sourceFile, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Reports the exception's text as FormatExceptionText gives it: the kind of failure, then the
// exception's own message (an archive error's Japanese message), at most 1,023 bytes.
void ReportException(const char* sourceFile, int line, const std::exception& error);

// Installs `sink` and returns the one it replaces. Without a sink, reports go to standard error.
ErrorReportSink SetErrorReportSink(ErrorReportSink sink);

// Installs a sink for as long as it lives (tests).
class ScopedErrorReportSink {
public:
    explicit ScopedErrorReportSink(ErrorReportSink sink)
        : m_previous(SetErrorReportSink(std::move(sink))) {}
    ~ScopedErrorReportSink() { SetErrorReportSink(std::move(m_previous)); }
    ScopedErrorReportSink(const ScopedErrorReportSink&) = delete;
    ScopedErrorReportSink& operator=(const ScopedErrorReportSink&) = delete;

private:
    ErrorReportSink m_previous;
};
