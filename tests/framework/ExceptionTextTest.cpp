// Texts of caught exceptions, and error reports built from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <vector>

#include "framework/ArchiveException.h"
#include "framework/ExceptionText.h"
#include "framework/Report.h"
#include "support/KvlException.h"
#include "support/TextEncoding.h"

namespace {

// Each exception kind gets its own prefix before its text, and a null pointer gets a fixed text.
TEST(ExceptionText, NamesTheKindOfFailure) {
    const CArchiveException archive(CArchiveException::endOfFile);
    const std::bad_alloc memory;
    const std::filesystem::filesystem_error file(
        "cannot open", std::make_error_code(std::errc::permission_denied));
    const CKvlException library("library failure");
    const std::runtime_error other("something else");
    struct Case {
        const std::exception* exception;
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, "UNKNOWN EXCEPTION CAUSE!!"},
        {&archive, "ARCHIVE EXCEPTION: " + archive.GetErrorMessage()},
        {&memory, std::string("MEMORY EXCEPTION: ") + memory.what()},
        {&file, std::string("FILE EXCEPTION: ") + file.what()},
        {&library, "BRENLOW LIBRARY EXCEPTION: library failure"},
        {&other, "BASE EXCEPTION: something else"},
    };
    for (const Case& c : cases) {
        std::string text;
        // A limit of 1024 holds every expected text here, so each call succeeds in full.
        EXPECT_TRUE(FormatExceptionText(c.exception, text, 1024));
        EXPECT_EQ(text, c.expected);
    }
}

TEST(ExceptionText, StaysWithinTheCallersSize) {
    const std::runtime_error japanese("層は存在しません");
    std::string text = "untouched";
    // A limit of 2 cannot hold even the prefix, so the call returns false and leaves text as it
    // was.
    EXPECT_FALSE(FormatExceptionText(&japanese, text, 2));
    EXPECT_EQ(text, "untouched");
    // The cut keeps whole characters: the 5 bytes after the prefix hold two characters and drop
    // the third.
    EXPECT_TRUE(
        FormatExceptionText(&japanese, text, 21));  // 16 bytes of prefix, then 2-byte characters
    EXPECT_EQ(text, "BASE EXCEPTION: 層は");
    const std::runtime_error huge(std::string(5000, 'x'));
    EXPECT_TRUE(FormatExceptionText(&huge, text, 5000));
    // A 5000-byte message is kept to 1023 bytes after the prefix even though 5000 were allowed, so
    // the message has a cap of its own.
    EXPECT_EQ(text.size(), std::string("BASE EXCEPTION: ").size() + 1023);
}

TEST(ExceptionText, ReportedExceptionsCarryTheirKind) {
    std::vector<ErrorReport> reports;
    // The sink catches reports for its scope, and ReportException builds the same prefixed text
    // and keeps the line it was given.
    ScopedErrorReportSink sink([&](const ErrorReport& r) { reports.push_back(r); });
    ReportException("Doc.cpp", 9, CKvlException("x"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "BRENLOW LIBRARY EXCEPTION: x");
    EXPECT_EQ(reports[0].line, 9);
}

}  // namespace
