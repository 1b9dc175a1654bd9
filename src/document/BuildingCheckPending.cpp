// TEMPORARY: the building check and correction before a save is being built; until it is in,
// the save goes on without it.
#include "TamselCadDoc.h"

int CTamselCadDoc::CheckAndCorrectBuilding(MessageBoxOwner /*owner*/) { return 1; }
