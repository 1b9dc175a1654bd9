/*
 * Turns errno values into readable texts through glibc's strerrordesc_np, cutting each result so
 * that its CP932 form fits the caller's stated buffer size. FormatErrorText builds a
 * location-and-code prefix and appends the description that FormatSystemMessage gives.
 */
#include "ErrorText.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/TextEncoding.h"

namespace {

constexpr std::size_t kSystemMessageBytes = 512;

}  // namespace

bool FormatSystemMessage(int code, std::string& text, std::size_t size) {
    if (size == 0)
        return false;
    const char* description = ::strerrordesc_np(code);
    if (description == nullptr)
        return false;
    std::string whole(description);
    text = TruncateUtf8ToCp932Bytes(whole, size - 1);
    // Measured on the uncut text: a 12-byte description with size 10 leaves 9 bytes in text and
    // returns false.
    return Cp932ByteLength(whole) < size;
}

bool FormatErrorText(std::string_view sourceFile, int line, int code, std::string& text,
                     std::size_t size) {
    if (size == 0)
        return false;
    char codeText[64];
    // Code -1 gives "error -1(0xFFFFFFFF): ".
    std::snprintf(codeText, sizeof codeText, "error %d(0x%08X): ", code,
                  static_cast<std::uint32_t>(code));
    std::string prefix;
    if (!sourceFile.empty()) {
        prefix = std::string(sourceFile) + "(" + std::to_string(line) + "): ";
    }
    prefix += codeText;
    std::string description;
    FormatSystemMessage(code, description, kSystemMessageBytes);
    // Only a missing description leaves this empty; a description cut at kSystemMessageBytes still
    // counts as found.
    if (description.empty()) {
        text = TruncateUtf8ToCp932Bytes(prefix, size - 1);
        return false;
    }
    text = TruncateUtf8ToCp932Bytes(prefix + description, size - 1);
    return true;
}
