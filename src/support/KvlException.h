// The support library's own exception, for failures that callers report with their text.
#pragma once

#include <stdexcept>
#include <string>

class CKvlException : public std::runtime_error {
public:
    explicit CKvlException(const std::string& message) : std::runtime_error(message) {}
};
