// One step of the edit history on a 5,000-element project beside opening that project from its
// file. An undo or a redo puts back the whole model from bytes the history holds; the open
// reads the file and starts the history. A step may cost at most what the open costs. The
// record of a step, which every edit pays once it is done, is measured too.
//
// Neither side counts the views drawing again or the workbook the open of the program reads.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GeneratedBuilding.h"
#include "RatioReporter.h"
#include "ScratchFolder.h"

namespace {

constexpr int kElements = 5000;

// The generated project written once into a scratch folder.
class CProjectFile {
public:
    CProjectFile() { m_written = GeneratedBuilding(kElements)->WriteProjectFile(Path()); }
    std::string Path() const { return m_folder.Project(); }
    bool Written() const { return m_written; }

private:
    CScratchFolder m_folder;
    bool m_written = false;
};

void BM_OpenProject(benchmark::State& state) {
    CProjectFile file;
    int elements = 0;
    for (auto _ : state) {
        CTamselCadDoc doc;
        if (!file.Written() || !doc.ReadProjectFile(file.Path())) {
            state.SkipWithError("the generated project was not read");
            break;
        }
        elements = ElementCount(doc);
    }
    state.counters["elements"] = elements;
}
BENCHMARK(BM_OpenProject)->MinTime(1.0)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The opened project with one step in its history: its last element deleted.
std::unique_ptr<CTamselCadDoc> ProjectWithOneStep(const CProjectFile& file) {
    auto doc = std::make_unique<CTamselCadDoc>();
    if (!file.Written() || !doc->ReadProjectFile(file.Path()))
        return nullptr;
    doc->GetLevel(0)->m_elements.pop_back();
    if (!doc->CommitEdit("削除"))
        return nullptr;
    return doc;
}

// Only the step `undo` says is timed; the other brings the project back for the next one.
void Step(benchmark::State& state, bool undo) {
    CProjectFile file;
    std::unique_ptr<CTamselCadDoc> doc = ProjectWithOneStep(file);
    if (!doc) {
        state.SkipWithError("the generated project was not read");
        return;
    }
    if (!undo)
        doc->UndoEdit();
    for (auto _ : state) {
        if (!(undo ? doc->UndoEdit() : doc->RedoEdit())) {
            state.SkipWithError("no step to take");
            break;
        }
        state.PauseTiming();
        undo ? doc->RedoEdit() : doc->UndoEdit();
        state.ResumeTiming();
    }
    state.counters["elements"] = ElementCount(*doc);
    state.counters["history_MiB"] =
        static_cast<double>(doc->GetEditHistory().BytesHeld()) / (1 << 20);
}

void BM_Undo(benchmark::State& state) {
    Step(state, true);
}
BENCHMARK(BM_Undo)->MinTime(1.0)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_Redo(benchmark::State& state) {
    Step(state, false);
}
BENCHMARK(BM_Redo)->MinTime(1.0)->Repetitions(3)->Unit(benchmark::kMillisecond);

// What an edit adds once it is done: the model written for its step and compared.
void BM_RecordStep(benchmark::State& state) {
    CProjectFile file;
    CTamselCadDoc doc;
    if (!file.Written() || !doc.ReadProjectFile(file.Path())) {
        state.SkipWithError("the generated project was not read");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc.GetLevel(0)->m_strName = "層" + std::to_string(++i);
        state.ResumeTiming();
        doc.CommitEdit("層のプロパティ");
    }
    state.counters["steps"] = static_cast<double>(doc.GetEditHistory().UndoCount());
}
BENCHMARK(BM_RecordStep)->MinTime(1.0)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    CRatioReporter reporter;
    if (!reporter.RunBenchmarks(&argc, argv))
        return 1;
    reporter.PrintRatio("undo of 5,000 elements beside opening them", "BM_Undo/", "BM_OpenProject/",
                        1.0, true);
    reporter.PrintRatio("redo of 5,000 elements beside opening them", "BM_Redo/", "BM_OpenProject/",
                        1.0, true);
    return 0;
}
