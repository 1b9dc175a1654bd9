/*
 * Holds texts in one static map by id; a later set replaces an earlier one for the same id.
 */
#include "StringTable.h"

#include <map>

namespace {

std::map<unsigned, std::string>& Table() {
    static std::map<unsigned, std::string> table;
    return table;
}

}  // namespace

void SetStringResource(unsigned id, std::string text) {
    Table()[id] = std::move(text);
}

std::string LoadStringResource(unsigned id) {
    auto found = Table().find(id);
    return found != Table().end() ? found->second : std::string();
}

std::string LoadPromptString(unsigned id) {
    std::string text = LoadStringResource(id);
    // Without a line break, find gives npos and the whole text is kept.
    return text.substr(0, text.find('\n'));
}
