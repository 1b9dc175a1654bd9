// Forming the module information at start-up and closing it at exit.
#pragma once

#include <string>

#include "framework/ModuleInfo.h"

// The version record of this build (1.4.0.0).
bool ReadFixedVersionInfo(CFixedFileInfo& version);

// Fills `info` for the executable at `modulePath` (empty: the running executable), in this order:
// the version; the path's parts; the module directory made the current directory; the settings
// paths; the log trimmed to its last 1,000,000 bytes; the begin banner, the versions and the paths
// written to the log; the single-instance mutex taken, unless another instance holds it. A step
// that fails ends the initialisation silently and leaves the later fields empty; false then.
bool InitModuleInfo(tmcFileInfo& info, const std::string& modulePath = {});

// Lets go of the mutex and writes the end banner.
void ShutdownModuleInfo(tmcFileInfo& info);
