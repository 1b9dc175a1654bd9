// The instruction file: a header that names its producer and the service's first page, then the
// form operations to carry out there. The workbook writes it in CP932.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct InstructionHeader {
    std::string producer;      // field 1: "Norvid", two characters, the version digits, ...
    std::string startAddress;  // field 6: the service page to open first
};

struct OperationRecord {
    int line = 0;             // where the record begins, for messages
    std::string skipFlag;     // field 1 as written
    bool carriedOut = false;  // the skip flag is the number 0
    std::string command;      // field 2
    std::string target;       // field 3
    std::string value;        // field 4
};

struct InstructionFile {
    InstructionHeader header;
    std::vector<OperationRecord> records;
    std::vector<std::string> warnings;  // doubtful but harmless content, reported and run
};

enum class InstructionProblem {
    none,
    unreadable,   // the file cannot be opened or read
    notCp932,     // bytes that are not CP932 text
    oldProducer,  // wrong producer, or its version is 141 or older, or not a number
    malformed,    // the header or a record is cut short, or a quote is not closed
    badAddress,   // the start address is not an http or https address
};

struct InstructionReadResult {
    InstructionProblem problem = InstructionProblem::none;
    std::string detail;  // what was wrong, in English, for standard error

    bool ok() const { return problem == InstructionProblem::none; }
};

// The lowest producer version that is refused; newer ones write what this program reads.
constexpr int kLastUnsupportedProducerVersion = 141;

// True when `producer` begins with "Norvid" and its characters 9 to 11 are three digits that
// give a version newer than 141.
bool IsSupportedProducer(std::string_view producer);

// Splits the decoded text into header and records. The producer is checked before anything
// after it is looked at, as a file of an old producer may be laid out differently.
InstructionReadResult ParseInstructions(std::string_view utf8Text, InstructionFile& file);

// Reads the CP932 file at `path` and parses it.
InstructionReadResult ReadInstructionFile(const std::string& path, InstructionFile& file);

// The scheme, host and port of an http or https address ("http://host:8080"), lower-cased,
// without the default port and without a trailing slash. False when `address` is not an
// absolute http or https address with a host.
bool ServiceRootOf(std::string_view address, std::string& root);
