#include "TextEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

// One iconv descriptor per direction and thread; opening a descriptor costs far more than a
// conversion of the short texts the program deals with.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

iconv_t Utf8ToCp932Converter() {
    thread_local Converter converter("CP932", "UTF-8");
    return converter.valid() ? converter.get() : nullptr;
}
iconv_t Cp932ToUtf8Converter() {
    thread_local Converter converter("UTF-8", "CP932");
    return converter.valid() ? converter.get() : nullptr;
}
iconv_t Utf16LeToUtf8Converter() {
    thread_local Converter converter("UTF-8", "UTF-16LE");
    return converter.valid() ? converter.get() : nullptr;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Length of the UTF-8 sequence that starts with `lead`, or 1 for a byte that cannot start one.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

bool IsCp932TrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// How many input bytes to skip after an unconvertible sequence starting at `rest`.
using SkipRule = std::size_t (*)(std::string_view rest);

std::size_t SkipUtf8Character(std::string_view rest) {
    std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(rest[0]));
    if (length > rest.size()) return rest.size();
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80) return i;
    }
    return length;
}

std::size_t SkipCp932Character(std::string_view rest) {
    if (rest.size() >= 2 && IsCp932LeadByte(static_cast<unsigned char>(rest[0])) &&
        IsCp932TrailByte(static_cast<unsigned char>(rest[1]))) {
        return 2;
    }
    return 1;
}

std::size_t SkipUtf16Unit(std::string_view rest) { return std::min<std::size_t>(2, rest.size()); }

// Runs `cd` over the whole input; every sequence it cannot convert is skipped by `skip` and
// stands as `replacement` in the output.
TextConversion Convert(iconv_t cd, std::string_view input, SkipRule skip,
                       std::string_view replacement) {
    TextConversion result;
    result.text.reserve(input.size() * 3 / 2 + 4);
    std::size_t position = 0;
    auto fail = [&](std::size_t at) {
        if (result.failures++ == 0) result.firstFailure = at;
        result.text.append(replacement);
    };
    if (cd == nullptr) {
        // No converter on this system: nothing can be converted, and the caller is told so.
        while (position < input.size()) {
            fail(position);
            position += skip(input.substr(position));
        }
        return result;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[1024];
    while (position < input.size()) {
        char* in = const_cast<char*>(input.data() + position);
        std::size_t inLeft = input.size() - position;
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        int error = errno;
        result.text.append(buffer, static_cast<std::size_t>(out - buffer));
        position = input.size() - inLeft;
        if (rc != static_cast<std::size_t>(-1)) continue;
        if (error == E2BIG) continue;
        // EILSEQ or EINVAL (a sequence cut off at the end of the input).
        fail(position);
        position += skip(input.substr(position));
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return result;
}

}  // namespace

TextConversion Utf8ToCp932(std::string_view utf8) {
    if (IsAscii(utf8)) return TextConversion{std::string(utf8)};
    return Convert(Utf8ToCp932Converter(), utf8, SkipUtf8Character, "?");
}

TextConversion Cp932ToUtf8(std::string_view cp932) {
    if (IsAscii(cp932)) return TextConversion{std::string(cp932)};
    return Convert(Cp932ToUtf8Converter(), cp932, SkipCp932Character, "\xEF\xBF\xBD");
}

TextConversion Utf16LeToUtf8(std::string_view utf16le) {
    return Convert(Utf16LeToUtf8Converter(), utf16le, SkipUtf16Unit, "\xEF\xBF\xBD");
}

std::size_t Cp932ByteLength(std::string_view utf8) {
    if (IsAscii(utf8)) return utf8.size();
    return Utf8ToCp932(utf8).text.size();
}

std::size_t Cp932CutLength(std::string_view cp932, std::size_t limit) {
    if (cp932.size() <= limit) return cp932.size();
    std::size_t position = 0;
    while (position < limit) {
        std::size_t width = IsCp932LeadByte(static_cast<unsigned char>(cp932[position])) ? 2 : 1;
        if (position + width > limit) break;
        position += width;
    }
    return position;
}

std::string_view TruncateCp932(std::string_view cp932, std::size_t limit) {
    return cp932.substr(0, Cp932CutLength(cp932, limit));
}

std::string TruncateUtf8ToCp932Bytes(std::string_view utf8, std::size_t limit) {
    std::size_t bytes = 0;
    std::size_t position = 0;
    while (position < utf8.size()) {
        std::size_t length = SkipUtf8Character(utf8.substr(position));
        std::size_t width = Cp932ByteLength(utf8.substr(position, length));
        if (bytes + width > limit) break;
        bytes += width;
        position += length;
    }
    return std::string(utf8.substr(0, position));
}
