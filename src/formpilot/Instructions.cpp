/*
 * Reads the instruction file. ReadInstructionFile loads the bytes, converts them from CP932 to
 * UTF-8 and passes the text to ParseInstructions. That function takes fields from CFieldStream in
 * order: six header fields, then records of four until the stream reports the end of the records.
 * The producer field is checked before the rest of the header, and the start address must yield a
 * service root through ServiceRootOf, which Run also uses on the root it chooses. Each result
 * carries one InstructionProblem kind and an English detail.
 */
#include "Instructions.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "FieldStream.h"
#include "support/TextEncoding.h"

namespace {

constexpr int kHeaderFields = 6;
constexpr int kRecordFields = 4;

// Only A to Z change, so the bytes of multi-byte UTF-8 characters pass through untouched.
std::string AsciiLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

// Byte offset of character `index` (from 0) of UTF-8 text, or npos past the end.
std::size_t Utf8CharacterOffset(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    for (std::size_t n = 0; n < index; ++n) {
        if (offset >= text.size())
            return std::string_view::npos;
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) {
            ++offset;
        }
    }
    return offset < text.size() ? offset : std::string_view::npos;
}

std::string Malformation(const Field& field, const char* what) {
    std::ostringstream text;
    // A field that is missing without an open quote is taken to mean the text ran out.
    if (field.unclosedQuote) {
        text << "line " << field.line << ": a quoted field in " << what << " is never closed";
    } else {
        text << "the file ends inside " << what;
    }
    return text.str();
}

}  // namespace

bool IsSupportedProducer(std::string_view producer) {
    // This compares the first six bytes, so a shorter producer fails here.
    if (producer.substr(0, 6) != "Norvid")
        return false;
    // Characters 9 to 11, counted from 1; the first six are ASCII, the two after them may not be.
    const std::size_t begin = Utf8CharacterOffset(producer, 8);
    // The three version bytes must be ASCII digits, so a multi-byte character there fails the
    // digit test. Digits "142" give version 142, which is accepted; "141" or lower is refused.
    if (begin == std::string_view::npos || producer.size() < begin + 3)
        return false;
    int version = 0;
    for (std::size_t i = begin; i < begin + 3; ++i) {
        const char c = producer[i];
        if (c < '0' || c > '9')
            return false;
        version = version * 10 + (c - '0');
    }
    return version > kLastUnsupportedProducerVersion;
}

InstructionReadResult ParseInstructions(std::string_view utf8Text, InstructionFile& file) {
    // The file is reset first, so after a failure it holds only what was read before the problem.
    file = InstructionFile();
    CFieldStream stream(utf8Text);

    Field fields[kHeaderFields];
    fields[0] = stream.Next();
    if (fields[0].unclosedQuote) {
        return {InstructionProblem::malformed, Malformation(fields[0], "the header")};
    }
    file.header.producer = fields[0].text;
    if (!IsSupportedProducer(file.header.producer)) {
        return {InstructionProblem::oldProducer,
                "the producer \"" + file.header.producer + "\" is not a supported Norvid version"};
    }
    // Fields 2 to 5 are read only to keep the stream in step; only fields 1 and 6 are stored.
    for (int i = 1; i < kHeaderFields; ++i) {
        fields[i] = stream.Next();
        if (fields[i].unclosedQuote || fields[i].missing) {
            return {InstructionProblem::malformed, Malformation(fields[i], "the header")};
        }
    }
    file.header.startAddress = fields[5].text;
    std::string root;
    // The root is computed only to validate the address and is then dropped.
    if (!ServiceRootOf(file.header.startAddress, root)) {
        return {InstructionProblem::badAddress, "the start address \"" + file.header.startAddress +
                                                    "\" is not an http or https address"};
    }

    while (!stream.AtEndOfRecords()) {
        Field record[kRecordFields];
        for (int i = 0; i < kRecordFields; ++i) {
            record[i] = stream.Next();
            if (record[i].unclosedQuote || record[i].missing) {
                std::string detail = Malformation(record[i], "an operation record");
                // For a record cut short, i is the number of fields it did have, for example 2
                // when the third was missing.
                if (!record[i].unclosedQuote) {
                    detail += " (the record from line " + std::to_string(record[0].line) +
                              " has only " + std::to_string(i) + " of its 4 fields)";
                }
                return {InstructionProblem::malformed, detail};
            }
        }
        OperationRecord operation;
        operation.line = record[0].line;
        operation.skipFlag = record[0].text;
        operation.command = record[1].text;
        operation.target = record[2].text;
        operation.value = record[3].text;
        // Only a skip flag whose number is exactly 0 runs the record. "1" is skipped quietly,
        // while text that is not a number is skipped with a warning.
        const std::optional<double> flag = FieldNumber(operation.skipFlag);
        operation.carriedOut = flag.has_value() && *flag == 0;
        if (!flag) {
            file.warnings.push_back("line " + std::to_string(operation.line) + ": skip flag \"" +
                                    operation.skipFlag +
                                    "\" is not a number; the record is not carried out");
        }
        file.records.push_back(std::move(operation));
    }
    return {};
}

InstructionReadResult ReadInstructionFile(const std::string& path, InstructionFile& file) {
    // Binary mode keeps the bytes unchanged for the CP932 conversion, and errno after a failed
    // open gives the reason shown.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {InstructionProblem::unreadable,
                "cannot open the instruction file " + path + ": " + std::strerror(errno)};
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return {InstructionProblem::unreadable, "cannot read the instruction file " + path};
    }
    const TextConversion text = Cp932ToUtf8(bytes);
    if (!text.ok()) {
        return {InstructionProblem::notCp932, "the instruction file " + path +
                                                  " is not CP932 text (byte offset " +
                                                  std::to_string(text.firstFailure) + ")"};
    }
    return ParseInstructions(text.text, file);
}

bool ServiceRootOf(std::string_view address, std::string& root) {
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos)
        return false;
    const std::string scheme = AsciiLower(address.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https")
        return false;
    std::string_view rest = address.substr(schemeEnd + 3);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string authority = AsciiLower(rest.substr(0, authorityEnd));
    if (authority.empty() || authority.find_first_of(" \t\r\n\\") != std::string::npos) {
        return false;
    }
    // A port, if any, follows the last colon that is not inside an IPv6 literal.
    const std::size_t colon = authority.rfind(':');
    const std::size_t bracket = authority.rfind(']');
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        const std::string port = authority.substr(colon + 1);
        if (port.find_first_not_of("0123456789") != std::string::npos)
            return false;
        std::string host = authority.substr(0, colon);
        if (host.empty())
            return false;
        // The browser leaves out a scheme's default port in the addresses it reports.
        if (port.empty() || (scheme == "http" && port == "80") ||
            (scheme == "https" && port == "443")) {
            authority = host;
        }
    }
    root = scheme + "://" + authority;
    return true;
}
