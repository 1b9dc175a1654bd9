/*
 * Keeps a pointer to the registered record; before one is set, or after null is set, readers get a
 * static record with every field empty.
 */
#include "ModuleInfo.h"

namespace {

const tmcFileInfo*& Registered() {
    static const tmcFileInfo* info = nullptr;
    return info;
}

}  // namespace

const tmcFileInfo& GetModuleInfo() {
    static const tmcFileInfo empty;
    const tmcFileInfo* info = Registered();
    return info != nullptr ? *info : empty;
}

const tmcFileInfo* SetModuleInfo(const tmcFileInfo* info) {
    const tmcFileInfo* previous = Registered();
    Registered() = info;
    return previous;
}
