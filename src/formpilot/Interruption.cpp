/*
 * Signals SIGINT, SIGTERM and SIGHUP only set a flag here; RunInterrupted lets polling loops see
 * it and end the run themselves.
 */
#include "Interruption.h"

#include <signal.h>

#include <initializer_list>

namespace {

volatile sig_atomic_t g_interrupted = 0;

void NoteInterruption(int) {
    g_interrupted = 1;
}

}  // namespace

void InstallInterruptionHandlers() {
    struct sigaction action = {};
    action.sa_handler = NoteInterruption;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool RunInterrupted() {
    return g_interrupted != 0;
}
