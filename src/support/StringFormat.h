// printf-style formatting into a string of whatever length the result needs.
#pragma once

#include <cstdarg>
#include <string>

// Callers cut the result to their own limits afterwards, at a character boundary: a fixed buffer
// would cut it first, possibly inside a UTF-8 sequence.
std::string FormatStringV(const char* format, va_list args);
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
