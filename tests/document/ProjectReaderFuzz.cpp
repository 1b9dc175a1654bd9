// libFuzzer target for the project reader: whatever bytes a user opens, the document's own read
// (which checks every element as it is read and lays its thermal bridges) ends cleanly or in an
// archive error, never in a crash, a hang, another exception or a huge allocation. What was read
// is then dumped as --dump shows it, laid out for printing as an open does, and, up to a couple
// of hundred elements, checked and corrected as the next save would.
//
// `--write-seeds DIR` writes the corpus to start from: the sample house, a project of every
// schema 1 to 5, and a project holding an element of every schema 1 to 7.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "document/ProjectJson.h"
#include "document/ProjectRecords.h"
#include "framework/ConsoleUiServices.h"
#include "framework/Report.h"
#include "model/ElementTestSupport.h"

namespace {

// The check before saving compares pairs of elements; beyond this many the fuzzer would spend its
// time on a few large inputs.
constexpr std::size_t kMostElementsChecked = 200;

void WriteSeed(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A project of schema 1 (text and levels only) whose one level holds `element` written as a
// program writing element schema `schema` wrote it.
std::string ProjectWithElementOfSchema(const CBuildingElement& element, std::uint32_t schema) {
    // Index 1 is the level's class, 2 the level, 3 the element's class, 4 the element.
    return ArStr("CTamselCadDoc") + ArU32(1) + ArStr("メモ") + ArU16(1) +
           ElementRecordWriter::NewClass("CLevelCollection", CLevelCollection::kSchema) +
           ArStr("CLevelCollection") + ArU32(CLevelCollection::kSchema) + ArI32(0) + ArStr("１階") +
           ArF64(2.5) + ArI32(1) + ArU16(1) +
           ElementRecordWriter::NewClass("CBuildingElement", static_cast<std::uint16_t>(schema)) +
           ElementRecordWriter().Write(element, schema, 5) + ArU16(0);
}

void WriteSeeds(const std::string& folder) {
    std::ifstream sample(std::string(TAMSEL_EXAMPLES) + "/sample.tam", std::ios::binary);
    WriteSeed(folder + "/sample.tam", std::string(std::istreambuf_iterator<char>(sample), {}));
    CTamselCadDoc project;
    FillProject(project);
    for (std::uint32_t schema = 1; schema <= CTamselCadDoc::kSchema; ++schema) {
        WriteSeed(folder + "/project-schema" + std::to_string(schema) + ".tam",
                  ProjectRecordOfSchema(project, schema));
    }
    CBuildingElement element;
    FillEveryField(element);
    for (std::uint32_t schema = 1; schema <= CBuildingElement::kSchema; ++schema) {
        WriteSeed(folder + "/element-schema" + std::to_string(schema) + ".tam",
                  ProjectWithElementOfSchema(element, schema));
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
    // Nothing to show, nothing to log: a report is part of reading a damaged file.
    static CConsoleUiServices silent(nullptr);
    CScopedUiServices scope(silent);
    ScopedErrorReportSink reports([](const ErrorReport&) {});
    CTamselCadDoc doc;
    try {
        CArchive ar(CArchive::load, std::string_view(reinterpret_cast<const char*>(data), size));
        ar.SetFileName("fuzzed.tam");
        doc.Serialize(ar);
    } catch (const CArchiveException&) {
        // The one acceptable way for damaged data to end.
        return 0;
    }
    const std::string dump = JsonText(ProjectToJson(doc));
    doc.RecalcPrintLayout();
    std::size_t elements = 0;
    for (int level = 0; level < doc.GetLevelCount(); ++level)
        elements += doc.GetLevel(level)->m_elements.size();
    if (elements <= kMostElementsChecked)
        doc.CheckAndCorrectBuilding(MessageBoxOwner::none);
    return dump.empty() ? 1 : 0;
}
