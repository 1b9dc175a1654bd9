// The error every archive operation raises when it cannot read or write what it was asked to.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class CArchiveException : public std::runtime_error {
public:
    // The causes keep the platform archive's numbering; callers and logs rely on it.
    enum Cause : int {
        none = 0,
        genericException = 1,  // damaged data, or a text the file format cannot hold
        readOnly = 2,          // writing to an archive that reads
        endOfFile = 3,         // the data ended before the record did
        writeOnly = 4,         // reading from an archive that writes
        badIndex = 5,          // an object or class reference that does not fit the file
        badClass = 6,          // a class the program does not know, or not the one expected
        badSchema = 7,         // a schema number the class cannot read
    };

    explicit CArchiveException(Cause cause, std::string detail = {});

    // A schema error; `highestKnown` lets the message say "made by a newer version".
    static CArchiveException BadSchema(const std::string& className, std::uint32_t schema,
                                       std::uint32_t highestKnown);

    // A text being written has characters that the file's code page cannot hold. Writing it
    // anyway would change the user's text without telling, so the write fails instead.
    static CArchiveException UnencodableText(const std::string& text);

    Cause cause() const { return m_cause; }
    const std::string& detail() const { return m_detail; }

    // The file the archive was reading or writing, for the message; empty when unknown.
    const std::string& fileName() const { return m_fileName; }
    void setFileName(std::string fileName) { m_fileName = std::move(fileName); }

    // The Japanese text shown to the user: what went wrong, in terms of the file.
    std::string GetErrorMessage() const;

private:
    Cause m_cause;
    std::string m_detail;
    std::string m_fileName;
    enum class Reason { ordinary, newerVersion, unencodableText };
    Reason m_reason = Reason::ordinary;
};
