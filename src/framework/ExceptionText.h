// The text the program shows and logs for a caught exception: a prefix naming the kind of
// failure, then the exception's own message.
#pragma once

#include <cstddef>
#include <exception>
#include <string>

// Writes "<KIND> EXCEPTION: <message>" ("UNKNOWN EXCEPTION CAUSE!!" for a null exception), cut to
// `size` - 1 CP932 bytes. False, leaving `text` untouched, when `size` is below 3.
bool FormatExceptionText(const std::exception* exception, std::string& text, std::size_t size);
