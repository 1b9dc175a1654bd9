/*
 * Reads and writes single settings values by converting UTF-8 names and values to CP932 and
 * handing them to CIniFile. Reads parse the whole file without a lock. A write is first checked on
 * an empty CIniFile. The file is then locked with OpenFileRetry and read through the locked
 * descriptor, and the change is applied. The new bytes go to ReplaceFileContents while `locked`
 * still holds the lock. A file whose bytes would not change is left alone.
 */
#include "Profile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "support/FileSystem.h"
#include "support/IniFile.h"
#include "support/LockedFile.h"
#include "support/StringFormat.h"
#include "support/TextEncoding.h"

namespace {

constexpr std::size_t kMaxValueBytes = 2047;
constexpr std::uint32_t kWriteLockTimeoutMs = 5000;

// The value as stored (CP932), or nothing when the file, the section or the key is missing.
std::optional<std::string> ReadRawValue(const std::string& file, const std::string& section,
                                        const std::string& key) {
    TextConversion section932 = Utf8ToCp932(section);
    TextConversion key932 = Utf8ToCp932(key);
    // A name that CP932 cannot hold cannot be in the file, so the result is treated as missing.
    if (!section932.ok() || !key932.ok())
        return std::nullopt;
    std::string bytes;
    if (!ReadWholeFile(file, bytes))
        return std::nullopt;
    return CIniFile(bytes).GetValue(section932.text, key932.text);
}

}  // namespace

bool ProfileGetString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& defaultValue, std::string& value, std::size_t size) {
    // A size below 2 leaves room for no character.
    if (file.empty() || section.empty() || key.empty() || size < 2)
        return false;
    std::optional<std::string> stored = ReadRawValue(file, section, key);
    // The default is converted too, so both cases are cut at the same character boundaries.
    std::string cp932 = stored ? std::move(*stored) : Utf8ToCp932(defaultValue).text;
    std::string_view fitted = TruncateCp932(cp932, size - 1);
    value = Cp932ToUtf8(fitted).text;
    // With size 5, "abc" gives true; "abcd" comes back whole but gives false.
    return cp932.size() < size - 1;
}

bool ProfileGetInt(const std::string& file, const std::string& section, const std::string& key,
                   int defaultValue, int& value) {
    std::string text;
    // An empty default makes a missing key yield empty text, so `value` keeps defaultValue. Text
    // of 2,047 bytes or more gives false.
    if (!ProfileGetString(file, section, key, "", text, kMaxValueBytes + 1))
        return false;
    value = defaultValue;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    // Base 0 picks the radix: "0x1F" gives 31 and "010" gives 8. Leading blanks and a sign are
    // accepted, and trailing characters are ignored, so "12abc" gives 12.
    long long number = std::strtoll(begin, &end, 0);
    // 3000000000 fits a long long but not 32 bits, so defaultValue stays.
    if (end == begin || errno == ERANGE || number < INT32_MIN || number > INT32_MAX)
        return true;
    value = static_cast<int>(number);
    return true;
}

bool ProfilePutString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& value) {
    if (file.empty())
        return false;
    TextConversion section932 = Utf8ToCp932(section);
    TextConversion key932 = Utf8ToCp932(key);
    TextConversion value932 = Utf8ToCp932(value);
    if (!section932.ok() || !key932.ok() || !value932.ok())
        return false;

    // Refused names and values are refused before the file is touched.
    if (!CIniFile().SetValue(section932.text, key932.text, value932.text))
        return false;

    // The file stays locked from reading to replacing, so that two programs writing settings at
    // once do not lose each other's change; a writer that waited is led to the replacement.
    CFileDescriptor locked = OpenFileRetry(file, O_RDONLY | O_CREAT, 0666, kWriteLockTimeoutMs, 0);
    if (!locked.IsValid())
        return false;
    std::string before;
    if (!ReadFromDescriptor(locked.Get(), before))
        return false;
    CIniFile ini(before);
    // The result goes unchecked because the same names and value passed the check above.
    ini.SetValue(section932.text, key932.text, value932.text);
    std::string after = ini.Bytes();
    // Writing the value already stored does not rewrite the file.
    if (after == before)
        return true;
    return ReplaceFileContents(file, after);
}

bool ProfilePutFormat(const std::string& file, const std::string& section, const std::string& key,
                      const char* format, ...) {
    // A null format writes nothing and gives false.
    if (format == nullptr)
        return false;
    va_list args;
    va_start(args, format);
    std::string value = FormatStringV(format, args);
    va_end(args);
    // The formatted value is limited to kMaxValueBytes before it is written.
    return ProfilePutString(file, section, key, TruncateUtf8ToCp932Bytes(value, kMaxValueBytes));
}
