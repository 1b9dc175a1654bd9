// The single-instance mutex: an exclusive flock on a lock file named after the mutex, in
// ${XDG_RUNTIME_DIR:-/tmp}. The kernel releases it when the process ends, however it ends.
#pragma once

#include <string>

enum class MutexOpenResult {
    created,         // this instance holds the mutex
    alreadyRunning,  // another instance holds it; this one goes on without
    failed,          // the lock file could not be opened
};

// The lock file that stands for the mutex `name`.
std::string MutexLockPath(const std::string& name);

// Takes the mutex `name` without waiting. On `created`, `handle` is the descriptor that holds it
// (close it with CloseSingleInstanceMutex); otherwise -1.
MutexOpenResult OpenSingleInstanceMutex(const std::string& name, int& handle);

void CloseSingleInstanceMutex(int& handle);
