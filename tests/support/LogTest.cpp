// The log's bytes, its trimming, its locking, and the error texts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/ErrorText.h"
#include "support/FileSizeLimit.h"
#include "support/LockedFile.h"
#include "support/Log.h"
#include "support/LogStamp.h"
#include "support/TempDirectory.h"
#include "support/TextEncoding.h"

namespace {

// Builds lowercase letters whose run shifts by one letter every 26 bytes (i = 0 gives 'a', 1 gives
// 'h', 26 gives 'b'), repeating only every 676 bytes, so substrings at different offsets differ
// and a trim test can tell which part was kept.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return bytes;
}

// Holds the exclusive lock that every log writer takes, as another process would.
class CLockHolder {
public:
    // flock blocks until this descriptor holds the exclusive lock, and the lock lasts until the
    // descriptor is closed.
    explicit CLockHolder(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDWR | O_CREAT, 0644)) {
        ::flock(m_fd, LOCK_EX);
    }
    ~CLockHolder() { Release(); }
    // Setting the descriptor to -1 makes a second call, including the one from the destructor,
    // close nothing.
    void Release() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

TEST(Log, RecordsStartWithCrLfAndTheirLevelsPrefix) {
    CTempDirectory dir;
    struct Case {
        int level;
        const char* expected;
    };
    // Levels 1 and 7 get a stamp, level 0 none, and -1 a stamp of asterisks that MaskLogStamps
    // leaves as it is because '*' is not a digit.
    const Case cases[] = {
        {1, "\r\n[stamp] abc"},
        {7, "\r\n[stamp] abc"},
        {0, "\r\nabc"},
        {-1, "\r\n[****/**/** **:**:**.***] abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // One file per level, so each expectation holds a single record.
        const std::string log = dir / ("level" + std::to_string(c.level) + ".log");
        EXPECT_TRUE(LogWrite(log, c.level, "abc"));
        EXPECT_EQ(MaskLogStamps(ReadBytes(log)), c.expected);
    }
}

TEST(Log, AppendsCp932ToTheRememberedPath) {
    CTempDirectory dir;
    const std::string log = dir / "T.log";
    EXPECT_TRUE(LogWrite(log, 0, "壁・基礎"));
    // The empty path writes to the file last named: all three records end up in T.log.
    EXPECT_TRUE(LogWrite("", 0, "second"));
    // The format is applied before conversion, and level 0 adds no prefix.
    LogPrintf("", 0, "%s#%04d", "窓", 7);
    EXPECT_EQ(ReadBytes(log),
              "\r\n\x95\xC7\x81\x45\x8A\xEE\x91\x62\r\nsecond\r\n" + Utf8ToCp932("窓#0007").text);
}

TEST(Log, CutsLongRecordsAtACharacterBoundary) {
    CTempDirectory dir;
    struct Case {
        std::string text;
        int level;
        std::size_t recordBytes;
    };
    const Case cases[] = {
        {std::string(3000, 'x'), 0, kLogRecordLimit},
        {std::string(3000, 'x'), 1, kLogRecordLimit},
        // 2 + 2n bytes: one more character would make 2,048, half of one would split it.
        {[] {
             std::string t;
             for (int i = 0; i < 1500; ++i)
                 t += "あ";
             return t;
         }(),
         0, 2046},
        {"x" +
             [] {
                 std::string t;
                 for (int i = 0; i < 1500; ++i)
                     t += "あ";
                 return t;
             }(),
         0, 2047},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string log = dir / ("cut" + std::to_string(++n) + ".log");
        EXPECT_TRUE(LogWrite(log, c.level, c.text));
        std::string bytes = ReadBytes(log);
        EXPECT_EQ(bytes.size(), c.recordBytes) << n;
        // Decoding without error shows that no lead byte was left without its trail byte.
        EXPECT_TRUE(Cp932ToUtf8(bytes).ok()) << n;
    }
}

TEST(Log, FormattedRecordsAreCutOnlyAtTheRecordLimit) {
    CTempDirectory dir;
    // Half-width katakana: three bytes in UTF-8, one in CP932.
    std::string katakana;
    for (int i = 0; i < 3000; ++i)
        katakana += "ｱ";
    LogPrintf(dir / "T.log", 0, "%s", katakana.c_str());
    // 3,000 such characters are 9,000 bytes of UTF-8 but 3,000 of CP932, and the record still
    // fills exactly the limit, so the cut is measured after conversion.
    EXPECT_EQ(ReadBytes(dir / "T.log"), "\r\n" + std::string(kLogRecordLimit - 2, '\xB1'));
}

TEST(Log, NeverCreatesAMissingDirectory) {
    CTempDirectory dir;
    EXPECT_FALSE(LogWrite(dir / "missing/T.log", 1, "abc"));
    EXPECT_FALSE(LogWrite(dir.Path() + "/", 1, "abc"));  // no file name
    // Neither failed write created a directory or a file.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
    EXPECT_FALSE(LogErrorEntry(dir / "missing/T.log", "a.cpp", 1, "x"));
}

TEST(Log, ErrorEntriesCarryTheSourcePosition) {
    CTempDirectory dir;
    const std::string log = dir / "T.log";
    EXPECT_TRUE(LogErrorEntry(log, "src/document/Doc.cpp", 120, "層3は存在しません。"));
    EXPECT_TRUE(LogErrorEntry(log, "x.cpp", 7, ""));
    // Each entry is CRLF, stamp, CRLF, "source(line)", CRLF, message, CRLF; an empty message still
    // ends with its CRLF.
    EXPECT_EQ(MaskLogStamps(ReadBytes(log)), "\r\n[stamp]\r\nsrc/document/Doc.cpp(120)\r\n" +
                                                 Utf8ToCp932("層3は存在しません。").text +
                                                 "\r\n\r\n[stamp]\r\nx.cpp(7)\r\n\r\n");
}

TEST(Log, WaitsForAnotherWriterToLetGo) {
    CTempDirectory dir;
    const std::string log = dir / "T.log";
    CLockHolder holder(log);
    // The lock is released 300 ms in; the 250 ms bound below leaves 50 ms of slack for timer
    // resolution.
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder.Release();
    });
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(LogWrite(log, 0, "after"));
    auto waited = std::chrono::steady_clock::now() - start;
    release.join();
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    // The waiting writer's record is the only content of the file.
    EXPECT_EQ(ReadBytes(log), "\r\nafter");
}

TEST(Log, GivesUpWhenTheLockOutlastsTheTimeOut) {
    CTempDirectory dir;
    const std::string path = dir / "busy.log";
    CLockHolder holder(path);
    auto start = std::chrono::steady_clock::now();
    CFileDescriptor file = OpenFileRetry(path, O_WRONLY, 0, 150, 0);
    // The holder never lets go, so the call can only fail; the elapsed time shows it kept trying
    // for most of 150 ms rather than failing at once.
    EXPECT_FALSE(file.IsValid());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(140));
}

TEST(Log, AWriterWaitingOnATrimmedLogWritesIntoItsReplacement) {
    CTempDirectory dir;
    const std::string log = dir / "T.log";
    WriteBytes(log, "old");
    WriteBytes(dir / "new", "new");
    CLockHolder holder(log);
    // The writer blocks on the lock held on the old file.
    std::thread writer([&log] { LogWrite(log, 0, "record"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the writer opened the old file
    // Replaces the path with a different file while the writer still waits on the old one.
    ASSERT_EQ(::rename((dir / "new").c_str(), log.c_str()), 0);
    holder.Release();
    writer.join();
    // The record follows "new", so after getting the lock the writer wrote to the file now at the
    // path and not to the one it waited on.
    EXPECT_EQ(ReadBytes(log), "new\r\nrecord");
}

TEST(LogTrim, KeepsTheTailOrTheHeadWithinTheLimit) {
    CTempDirectory dir;
    const std::string content = Pattern(2000000);
    struct Case {
        std::size_t size;
        std::uint64_t limit;
        bool keepHead;
        std::string expected;
    };
    // Keeping the tail drops bytes from the front, keeping the head drops them from the back; a
    // file exactly at the limit is untouched, one byte over loses its first byte, and a zero limit
    // empties the file.
    const Case cases[] = {
        {2000000, 1000000, false, content.substr(1000000)},
        {2000000, 1000000, true, content.substr(0, 1000000)},
        {1000000, 1000000, false, content.substr(0, 1000000)},  // at the limit: untouched
        {1000001, 1000000, false, content.substr(1, 1000000)},
        {100, 0, false, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++n);
        const std::string log = dir / "T.log";
        // Each case rewrites the same file from scratch, since WriteBytes truncates.
        WriteBytes(log, content.substr(0, c.size));
        ::chmod(log.c_str(), 0604);
        EXPECT_TRUE(LogTrim(log, c.limit, c.keepHead));
        // Compared with EXPECT_TRUE so that a failure does not print both megabyte strings.
        EXPECT_TRUE(ReadBytes(log) == c.expected);
        struct stat info;
        ASSERT_EQ(::stat(log.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0604u);
        // The mode set above survives the trim and no temporary file is left beside the log.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"T.log"});
    }
}

TEST(LogTrim, AFailedCopyLeavesTheLogAsItWas) {
    CTempDirectory dir;
    const std::string log = dir / "T.log";
    const std::string content = Pattern(300000);
    WriteBytes(log, content);
    {
        CFileSizeLimit limit(50000);
        // Under a 50,000-byte limit the 100,000-byte copy cannot be written, so the trim fails.
        EXPECT_FALSE(LogTrim(log, 100000, false));
    }
    EXPECT_TRUE(ReadBytes(log) == content);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"T.log"});
    // An empty path fails.
    EXPECT_FALSE(LogTrim("", 10, false));
}

TEST(ErrorText, DescribesSystemErrorCodes) {
    std::string text = "untouched";
    // A size of zero fails without touching the text.
    EXPECT_FALSE(FormatSystemMessage(2, text, 0));
    EXPECT_EQ(text, "untouched");
    EXPECT_TRUE(FormatSystemMessage(2, text, 100));
    EXPECT_EQ(text, "No such file or directory");
    EXPECT_FALSE(FormatSystemMessage(2, text, 5));
    // Size counts a terminator, so five gives four characters and the cut counts as failure.
    EXPECT_EQ(text, "No s");
    EXPECT_FALSE(FormatSystemMessage(99999, text, 100));

    struct Case {
        const char* source;
        int line;
        int code;
        std::size_t size;
        bool result;
        const char* text;
    };
    // The "source(line): " prefix appears only with a non-empty source; the code is shown in
    // decimal and as eight hex digits; code -1 has no message, so the result is false with the
    // text ending after the colon; size 12 keeps 11 characters yet still returns true.
    const Case cases[] = {
        {"", 0, 2, 512, true, "error 2(0x00000002): No such file or directory"},
        {"Doc.cpp", 42, 13, 512, true, "Doc.cpp(42): error 13(0x0000000D): Permission denied"},
        {"", 0, -1, 512, false, "error -1(0xFFFFFFFF): "},
        {"", 0, 2, 12, true, "error 2(0x0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string formatted;
        EXPECT_EQ(FormatErrorText(c.source, c.line, c.code, formatted, c.size), c.result);
        EXPECT_EQ(formatted, c.text);
    }
    text = "untouched";
    EXPECT_FALSE(FormatErrorText("", 0, 2, text, 0));
    EXPECT_EQ(text, "untouched");
}

TEST(CountdownTimer, CountsDownAcrossTheTickWrap) {
    CountdownTimer timer;
    EXPECT_EQ(timer.Start(100, 0xFFFFFFF0u), 100u);
    // Ticks are unsigned 32-bit: 0x10 - 0xFFFFFFF0 wraps to 32 elapsed, leaving 100 - 32 = 68.
    EXPECT_EQ(timer.Remaining(0x00000010u), 68u);  // 32 ms across the wrap
    // 0x110 = 272 ms have passed, more than the 100 given, so nothing remains rather than a
    // wrapped large value.
    EXPECT_EQ(timer.Remaining(0x00000100u), 0u);

    EXPECT_EQ(timer.Start(CountdownTimer::kInfinite, 5), CountdownTimer::kInfinite);
    // An infinite timer never counts down, however far the tick has moved.
    EXPECT_EQ(timer.Remaining(0x7FFFFFFFu), CountdownTimer::kInfinite);
    timer.Start(0, 5);
    // A zero duration is expired at once.
    EXPECT_TRUE(timer.Expired());
}

}  // namespace
