// libFuzzer target for the settings-file reader: whatever the file holds, reading keeps its bytes
// exactly, every lookup answers, and a value set (where the names allow it) reads back as set,
// in the same text and after reading the written text again; a removed key is gone.
//
// `--write-seeds DIR` writes settings files as the programs write and read them.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/IniFile.h"

namespace {

void WriteSeeds(const std::string& folder) {
    const std::pair<const char*, std::string> seeds[] = {
        {"formpilot.ini",
         "; formpilot\r\n[Settings]\r\nServiceRoot=http://127.0.0.1:8000\r\nHeadless=0\r\n"
         "WaitSeconds = 30 \r\nRunSeconds=\"600\"\r\nChromium=/usr/bin/chromium\r\n"},
        {"TamselCAD.ini",
         "[MRU Section]\r\nCAD_FILE_01=/home/user/\x89\xc6.tam\r\nHPB_FILE_01=/home/user/book.xls"
         "\r\n\r\n[Settings]\r\nWorkbook=/home/user/book.xls\r\n"},
        {"mixed.ini", "[a]\nk=v\rx\r\n[A]\nK=second\n=novalue\n[\x83\x5c]\nkey=\x83\x5c\nlast"},
    };
    for (const auto& [name, bytes] : seeds)
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "ini_file_fuzz: %s\n", what);
    std::abort();
}

// Sets the value and holds the file to it; nothing when the names or value are refused.
void SetAndReadBack(const CIniFile& file, const std::string& section, const std::string& key,
                    const std::string& value) {
    CIniFile changed = file;
    if (!changed.SetValue(section, key, value))
        return;
    if (changed.GetValue(section, key) != value)
        Fail("a value set does not read back");
    const CIniFile reread(changed.Bytes());
    if (reread.GetValue(section, key) != value)
        Fail("a value set does not read back from the written text");
    if (!changed.RemoveKey(section, key) || changed.GetValue(section, key).has_value())
        Fail("a key removed is still there");
}

// Names as the file spells them: sections in brackets, keys before "=".
void NamesIn(std::string_view text, std::vector<std::string>& sections,
             std::vector<std::string>& keys) {
    std::size_t start = 0;
    while (start < text.size() && sections.size() + keys.size() < 16) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.front() == '[') {
            sections.emplace_back(line.substr(1, line.find(']') == std::string_view::npos
                                                     ? std::string_view::npos
                                                     : line.find(']') - 1));
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            keys.emplace_back(line.substr(0, equals));
        }
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i + 1 < *argc; ++i) {
        if (std::strcmp((*argv)[i], "--write-seeds") == 0) {
            WriteSeeds((*argv)[i + 1]);
            std::exit(0);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CIniFile file(bytes);
    if (file.Bytes() != bytes)
        Fail("the text read is not kept byte for byte");
    std::vector<std::string> sections{"Settings"};
    std::vector<std::string> keys{"WaitSeconds"};
    NamesIn(bytes, sections, keys);
    for (const std::string& section : sections) {
        for (const std::string& key : keys)
            file.GetValue(section, key);
    }
    SetAndReadBack(file, "Settings", "WaitSeconds", "30");
    SetAndReadBack(file, sections.back(), keys.back(), "a value; with = and \"quotes\"");
    SetAndReadBack(file, sections.back(), keys.front(), "");
    return 0;
}
