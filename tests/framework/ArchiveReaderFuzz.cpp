// libFuzzer target for the archive reader: whatever the bytes, reading ends cleanly or in an
// archive error. Run with --write-seeds DIR first to get a corpus of valid archives.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "ArchiveTestClasses.h"

namespace {

void WriteSeed(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void WriteSeeds(const std::string& folder) {
    CTestItem root;
    root.m_strName = "外壁～";
    root.m_nValue = 5;
    auto special = std::make_unique<CTestSpecialItem>();
    special->m_dExtra = 2.5;
    special->m_children.push_back(std::make_unique<CTestItem>());
    root.m_children.push_back(std::move(special));
    root.m_children.push_back(std::make_unique<CTestItem>());

    std::string tree;
    CArchive ar(CArchive::store, tree);
    ar << std::string("CTamselCadDoc") << std::uint32_t{5};
    ar.WriteCount(1);
    ar.WriteObject(&root);
    ar.WriteObject(&root);
    CTestOther other;
    ar.WriteObject(&other);
    WriteSeed(folder + "/tree.bin", tree);

    std::string texts;
    CArchive ar2(CArchive::store, texts);
    ar2 << std::string("CTamselCadDoc") << std::uint32_t{1} << std::string(300, 'x');
    ar2.WriteCount(0);
    WriteSeed(folder + "/texts.bin", texts);
}

// Reads the bytes the way the project reader does: a header, a text, then counted objects.
void ReadArchive(const std::uint8_t* data, std::size_t size) {
    CArchive ar(CArchive::load, std::string_view(reinterpret_cast<const char*>(data), size));
    std::string name;
    std::uint32_t schema = 0;
    ar >> name >> schema;
    if (schema == 1) {
        std::string text;
        ar >> text;
    }
    std::size_t count = ar.ReadCount(2);
    for (std::size_t i = 0; i < count; ++i) ar.ReadOwned<CTestItem>();
    while (!ar.AtEnd()) ar.ReadOwnedObject(nullptr);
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
    try {
        ReadArchive(data, size);
    } catch (const CArchiveException&) {
        // The one acceptable way for damaged data to end.
    }
    return 0;
}
