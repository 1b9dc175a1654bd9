/*
 * Builds the text for a caught exception in three steps. The exception's dynamic type picks a kind
 * prefix. The message comes from GetErrorMessage for archive errors and from what() for everything
 * else. The joined text is then cut to a CP932 byte budget.
 */
#include "ExceptionText.h"

#include <filesystem>
#include <ios>
#include <new>
#include <string_view>

#include "framework/ArchiveException.h"
#include "support/KvlException.h"
#include "support/TextEncoding.h"

namespace {

constexpr std::size_t kMessageBytes = 1024;

// The types are tested in this order and the first match wins; a type that matches none gets the
// base prefix.
std::string_view KindPrefix(const std::exception& exception) {
    if (dynamic_cast<const std::bad_alloc*>(&exception))
        return "MEMORY EXCEPTION: ";
    if (dynamic_cast<const CArchiveException*>(&exception))
        return "ARCHIVE EXCEPTION: ";
    if (dynamic_cast<const std::filesystem::filesystem_error*>(&exception) ||
        dynamic_cast<const std::ios_base::failure*>(&exception))
        return "FILE EXCEPTION: ";
    if (dynamic_cast<const CKvlException*>(&exception))
        return "BRENLOW LIBRARY EXCEPTION: ";
    return "BASE EXCEPTION: ";
}

std::string OwnMessage(const std::exception& exception) {
    if (const auto* archiveError = dynamic_cast<const CArchiveException*>(&exception)) {
        return archiveError->GetErrorMessage();
    }
    return exception.what();
}

}  // namespace

bool FormatExceptionText(const std::exception* exception, std::string& text, std::size_t size) {
    if (size < 3)
        return false;
    if (exception == nullptr) {
        text = TruncateUtf8ToCp932Bytes("UNKNOWN EXCEPTION CAUSE!!", size - 1);
        return true;
    }
    std::string whole(KindPrefix(*exception));
    // The message alone is first capped at kMessageBytes - 1, which is 1023 bytes, and only then
    // is the prefix joined and the whole cut to size - 1. With size 20 the caller receives 19
    // bytes at most.
    whole += TruncateUtf8ToCp932Bytes(OwnMessage(*exception), kMessageBytes - 1);
    text = TruncateUtf8ToCp932Bytes(whole, size - 1);
    return true;
}
