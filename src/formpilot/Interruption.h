// Ending a run early on SIGINT, SIGTERM or SIGHUP: the waits notice and the browser is ended
// as after any other failure.
#pragma once

void InstallInterruptionHandlers();
bool RunInterrupted();
