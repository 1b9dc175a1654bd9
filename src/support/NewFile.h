// Creating a settings file that must not replace one already there.
#pragma once

#include <string>
#include <string_view>

// Writes `bytes` as the new file `path`. The bytes go to a temporary file beside it, which takes
// the name only once it is complete and only when no file of that name exists, so a failed
// write leaves nothing behind and an existing file is never changed. False when the file exists
// already or anything fails.
bool CreateNewFile(const std::string& path, std::string_view bytes);
