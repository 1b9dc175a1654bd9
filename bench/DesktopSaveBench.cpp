// The save of a 1,000-element project in the desktop program beside the batch save of the same
// project: the desktop save shows its progress line by line in a window and lets the windows
// repaint after each line, which may cost at most a fifth more than the batch save's silence.
//
// Both run the document's own save: the check and correction before saving and the project
// file. The export into the workbook, which needs the office, is left out of both (a link that
// exports nothing stands in for it): it costs the two the same, and without it the difference
// shows the more. The desktop save runs on Qt's off-screen platform with the program's Qt UI
// services over a main window; a building that passes asks no questions.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "GeneratedBuilding.h"
#include "RatioReporter.h"
#include "ScratchFolder.h"
#include "document/ProjectWorkbookLink.h"
#include "framework/ConsoleUiServices.h"
#include "framework/ModuleInfo.h"
#include "framework/QtUiServices.h"

namespace {

constexpr int kElements = 1000;

class CNoExport : public CProjectWorkbookLink {
public:
    bool Choose(const std::string&, CWorkbookHost&, std::string&) override { return false; }
    bool Import(const std::string&, CThermalTransList&, CHeatBridgeMasterList&,
                CWorkbookHost&) override {
        return false;
    }
    bool Export(CTamselCadDoc&) override { return true; }
};

void Save(benchmark::State& state, CUiServices& ui) {
    CScratchFolder scratch;
    CNoExport link;
    CProjectWorkbookLink* previous = SetProjectWorkbookLink(&link);
    CScopedUiServices scope(ui);
    std::unique_ptr<CTamselCadDoc> doc = GeneratedBuilding(kElements);
    doc->m_strWorkbookPath = "/books/HullPerformanceBook.xls";  // as chosen at the open
    for (auto _ : state) {
        doc->SetModifiedFlag(true);
        if (!doc->OnSaveDocument(scratch.Project())) {
            state.SkipWithError("the generated project was not saved");
            break;
        }
    }
    SetProjectWorkbookLink(previous);
    state.counters["elements"] = ElementCount(*doc);
}

void BM_DesktopSave(benchmark::State& state) {
    QWidget mainWindow;
    mainWindow.resize(800, 600);
    mainWindow.show();
    CQtUiServices ui;
    ui.SetMainWindow(&mainWindow);
    Save(state, ui);
}
BENCHMARK(BM_DesktopSave)->MinTime(1.0)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_BatchSave(benchmark::State& state) {
    CConsoleUiServices silent(nullptr);
    Save(state, silent);
}
BENCHMARK(BM_BatchSave)->MinTime(1.0)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    CRatioReporter reporter;
    if (!reporter.RunBenchmarks(&argc, argv))
        return 1;
    // Real time: what the desktop save adds is waiting, which uses no processor time.
    reporter.PrintRatio("desktop save of 1,000 elements beside the batch save", "BM_DesktopSave/",
                        "BM_BatchSave/", 1.2, false);
    return 0;
}
