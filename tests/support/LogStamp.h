// Log time stamps in test expectations: every "[2024/01/31 09:05:07.042]" becomes "[stamp]".
#pragma once

#include <string>
#include <string_view>

inline bool IsLogStamp(std::string_view text) {
    constexpr std::string_view shape = "[####/##/## ##:##:##.###]";
    if (text.size() < shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '#' ? !digit : text[i] != shape[i])
            return false;
    }
    return true;
}

inline std::string MaskLogStamps(const std::string& bytes) {
    // Must equal the shape's length so that a match skips exactly the stamp and nothing after it.
    constexpr std::size_t stampLength = 25;
    std::string masked;
    for (std::size_t i = 0; i < bytes.size();) {
        if (IsLogStamp(std::string_view(bytes).substr(i))) {
            masked += "[stamp]";
            i += stampLength;
        } else {
            // Bytes that do not start a stamp are copied one at a time, so a stamp beginning at
            // the next offset is still found.
            masked += bytes[i++];
        }
    }
    return masked;
}
