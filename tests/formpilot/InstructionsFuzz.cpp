// libFuzzer target for formpilot's instruction-file reader: whatever the file holds, reading it
// ends in a verdict, never in a crash or a hang; a file accepted has a start address that names
// a service.
//
// `--write-seeds DIR` writes instruction files as the workbook writes them, and the pages the
// formpilot tests read as further bytes to start from.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "formpilot/Instructions.h"
#include "support/TextEncoding.h"

namespace {

void WriteSeeds(const std::string& folder) {
    const std::pair<const char*, const char*> seeds[] = {
        {"run.csv",
         "\"Norvid_V142_2024\",1,2,\"a\",\"b\",\"http://127.0.0.1:8000/Input\"\r\n"
         "0,\"atagJump\",\"http://127.0.0.1:8000/Help\",\"\"\r\n"
         "0,\"aTagClkjavaLike\",\"地域区分*\",\"\"\r\n"
         "0,\"clsAll\",\"\",\"\"\r\n"
         "0,\"inpText\",\"txtName\",\"山田邸, 二世帯\"\r\n"
         "1,\"inpText\",\"txtArea\",\"999\"\r\n"
         "0,\"pullDn\",\"selHeating\",\"floor\"\r\n"
         "0,\"rdioBtn\",\"region6\",\"\"\r\n"
         "0,\"btnJavPop\",\"保存\",\"\"\r\n"},
        {"old.csv", "\"Norvid__141\",1,2,\"a\",\"b\",\"http://example.com/\"\r\n"},
        {"quotes.csv",
         "\"Norvid_V150\",1,2,\"a\",\"b\",\"https://Service.example:8443/x?y#z\"\r\n"
         "0,inpText,\"two\r\nlines\",\"q\" tail\r\n\"never closed, at all"},
    };
    for (const auto& [name, text] : seeds)
        std::ofstream(folder + "/" + name, std::ios::binary) << Utf8ToCp932(text).text;
    std::error_code code;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(FORMPILOT_FIXTURES), code)) {
        std::filesystem::copy_file(entry.path(), folder + "/" + entry.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing, code);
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
    // As ReadInstructionFile takes the file: CP932 bytes, decoded, then parsed.
    const TextConversion text = Cp932ToUtf8(std::string(reinterpret_cast<const char*>(data), size));
    if (!text.ok())
        return 0;
    InstructionFile file;
    const InstructionReadResult result = ParseInstructions(text.text, file);
    std::string root;
    if (result.ok() && !ServiceRootOf(file.header.startAddress, root)) {
        std::fprintf(stderr, "instructions_fuzz: accepted a start address without a service\n");
        std::abort();
    }
    return 0;
}
