// The export of a project that fills every block of the envelope workbook (100 rows on each
// element sheet, 1,000 thermal bridges) into a copy of the sample workbook on LibreOffice, next
// to what LibreOffice itself needs to open and save the same workbook: the difference is the
// export's own cost on every save. The office starts once, outside the timings.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include "document/TamselCadDoc.h"
#include "framework/UiServices.h"
#include "model/BuildingElement.h"
#include "model/LevelCollection.h"
#include "support/spreadsheet/OfficeProcess.h"
#include "support/spreadsheet/UnoWorkbookAutomation.h"
#include "workbook/ExportRows.h"
#include "workbook/WorkbookExport.h"

namespace {

// Walls are given a facing angle of pi radians in Add(); every other kind faces at 0.
constexpr double kPi = std::numbers::pi;

// No windows, no pauses: the timings are the export's.
class CSilentUiServices : public CUiServices {
public:
    // Prints the question on standard error and answers No, so a question raised during an export
    // is declined without waiting for anyone.
    MessageBoxResult MessageBox(const CMessageBoxRequest& request) override {
        std::fprintf(stderr, "%s\n", request.text.c_str());
        return MessageBoxResult::no;
    }
    // No file is ever chosen, so a file dialog behaves as if it were cancelled.
    std::optional<std::string> ChooseFile(const CFileDialogRequest&) override { return {}; }
    // No progress window is opened; the caller gets nullptr instead.
    std::unique_ptr<CProgressWindow> OpenProgress(int, int) override { return nullptr; }
    void Pause(int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

// Builds a project on one level, "1階", with spaces 1 to 3 (main room, underfloor, attic) and 100
// each of walls, foundations, roofs, ceilings, floors, windows and doors. That makes 3 + 7 × 100 =
// 703 elements, sized so that every block of the workbook's element sheets is full.
class CFullProject {
public:
    CFullProject() {
        auto level = std::make_unique<CLevelCollection>();
        level->m_strName = "1階";
        // Keeps a raw pointer to the level before ownership moves into m_doc, so Add() can append
        // to it. The pointer stays valid for as long as m_doc holds the level.
        m_pLevel = level.get();
        m_doc.m_levels.push_back(std::move(level));
        Add(ELEMENT_KIND_SPACE, 1, SPACE_TYPE_MAIN_ROOM, Flat(0));
        Add(ELEMENT_KIND_SPACE, 2, SPACE_TYPE_UNDERFLOOR, Flat(0));
        Add(ELEMENT_KIND_SPACE, 3, SPACE_TYPE_ATTIC, Flat(0));
        // Walls use ids 1 to 100 and foundations 101 to 200, as ceilings and floors do, so ids
        // never repeat within one element kind.
        for (int i = 1; i <= 100; ++i) {
            // Walls, roofs and the first half of the ceilings carry four complete bridges each.
            Add(ELEMENT_KIND_WALL, i, WALL_TYPE_WALL, Upright(0, 2.7), 1, 0, true);
            Add(ELEMENT_KIND_WALL, 100 + i, WALL_TYPE_FOUNDATION, Upright(0, 0.4), 1, 0, false);
            Add(ELEMENT_KIND_ROOF, i, 0, Sloped(), 1, 0, true);
            // Ceilings lie between space 1 and space 3, and floors between space 1 and space 2.
            // Only ceilings 1 to 50 get bridges, so half of them carry bridges.
            Add(ELEMENT_KIND_FLOOR, i, FLOOR_TYPE_CEILING, Flat(2.7), 1, 3, i <= 50);
            Add(ELEMENT_KIND_FLOOR, 100 + i, FLOOR_TYPE_FLOOR, Flat(0.5), 1, 2, false);
            // Each window sits on wall i, from x = 1.0 to 2.65 and z = 0.9 to 2.1, which is inside
            // the wall's 0 to 8 by 0 to 2.7 outline.
            CBuildingElement& window =
                Add(ELEMENT_KIND_WINDOW, i, 0, Upright(0.9, 2.1, 1.0, 2.65), 0, 0, false);
            window.m_nDependKind = ELEMENT_KIND_WALL;
            window.m_nDependId = i;
            window.m_dCanopyY1 = 0.45;
            CBuildingElement& door =
                Add(ELEMENT_KIND_DOOR, i, 0, Upright(0.0, 2.0, 4.0, 4.9), 0, 0, false);
            door.m_nDependKind = ELEMENT_KIND_WALL;
            door.m_nDependId = i;
        }
    }

    CTamselCadDoc& Doc() { return m_doc; }

private:
    // Four corners, given as parallel x, y and z arrays in the order they are added to the
    // polygon.
    struct COutline {
        double x[4], y[4], z[4];
    };
    // An 8 by 5 rectangle lying flat at height z.
    static COutline Flat(double z) { return {{0, 0, 8, 8}, {0, 5, 5, 0}, {z, z, z, z}}; }
    // A vertical rectangle in the plane y = 0, running from x0 to x1 and from z0 to z1.
    static COutline Upright(double z0, double z1, double x0 = 0.0, double x1 = 8.0) {
        return {{x0, x1, x1, x0}, {0, 0, 0, 0}, {z0, z0, z1, z1}};
    }
    // An 8 by 5 rectangle that rises from z = 5.4 at y = 0 to z = 7.4 at y = 5.
    static COutline Sloped() { return {{0, 0, 8, 8}, {0, 5, 5, 0}, {5.4, 7.4, 7.4, 5.4}}; }

    // Bridge settings are applied only after Validate(), to whatever m_heatBridges holds at that
    // point. The returned reference stays valid after later push_backs because each element lives
    // in its own unique_ptr.
    CBuildingElement& Add(int kind, int id, int type, const COutline& outline, int space1 = 0,
                          int space2 = 0, bool bridges = false) {
        auto e = std::make_unique<CBuildingElement>();
        e->InitKind(kind);
        e->m_nLevel = 0;
        e->m_nId = id;
        e->m_nSubKind = type;
        e->m_nEditState = ELEMENT_EDIT_ESTABLISHED;
        // The name is the kind's name, then "#", then the id.
        e->m_strName = std::string(CBuildingElement::KindName(kind)) + "#" + std::to_string(id);
        e->m_polygon.Reset();
        for (int k = 0; k < 4; ++k)
            e->m_polygon.AddPoint(outline.x[k], outline.y[k], outline.z[k]);
        e->m_dFacingAngle = kind == ELEMENT_KIND_WALL ? kPi : 0.0;
        e->m_nSpaceId1 = space1;
        e->m_nSpaceId2 = space2;
        e->m_thermal.m_nSpecNo = 1;
        e->Validate();
        if (bridges) {
            for (auto& bridge : e->m_heatBridges) {
                bridge->m_nStructure = HEAT_BRIDGE_STRUCTURE_RC;
                bridge->m_nMasterNo = 1;
            }
        }
        m_pLevel->m_elements.push_back(std::move(e));
        return *m_pLevel->m_elements.back();
    }

    CTamselCadDoc m_doc;
    CLevelCollection* m_pLevel = nullptr;
};

// A copy of the sample workbook in a scratch folder.
class CScratchWorkbook {
public:
    // mkdtemp fills in the XXXXXX of the pattern in place, which is why the writable buffer of
    // pattern is passed. If it fails, m_bReady stays false and the folder stays empty.
    CScratchWorkbook() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tamsel-export-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        m_strFolder = pattern;
        m_strPath = m_strFolder + "/HullPerformanceBook.xls";
        std::error_code error;
        // Uses the error_code overload so that a failed copy clears m_bReady instead of throwing.
        std::filesystem::copy_file(TAMSEL_SAMPLE_WORKBOOK, m_strPath, error);
        m_bReady = !error;
    }
    ~CScratchWorkbook() {
        std::error_code ignored;
        std::filesystem::remove_all(m_strFolder, ignored);
    }

    std::string m_strFolder;
    std::string m_strPath;
    bool m_bReady = false;
};

// Created on the first call to Ready() and shared by both benchmarks. When the export benchmark
// runs first, the open and save benchmark works on the workbook the export has filled.
std::unique_ptr<CScratchWorkbook> g_workbook;
CSilentUiServices g_ui;

// Creates the scratch copy on first use and marks the benchmark skipped when no copy could be
// made.
bool Ready(benchmark::State& state) {
    if (!g_workbook)
        g_workbook = std::make_unique<CScratchWorkbook>();
    if (!g_workbook->m_bReady)
        state.SkipWithError("no copy of the sample workbook");
    return g_workbook->m_bReady;
}

// Before any timing, every block before kSummaryBlock must need exactly the rows its layout holds;
// otherwise the benchmark is skipped with that sheet's name. The first export is untimed so that
// the office's start-up stays out of the measurement.
void BM_ExportFullProject(benchmark::State& state) {
    if (!Ready(state))
        return;
    CScopedUiServices uiScope(g_ui);
    CFullProject project;
    project.Doc().m_strWorkbookPath = g_workbook->m_strPath;
    CExportRows rows;
    CollectExportRows(project.Doc(), rows);
    for (int i = 0; i < kSummaryBlock; ++i) {
        if (rows.RowsNeeded(i) != ExportBlockLayouts()[i].rows) {
            state.SkipWithError(
                (std::string("the project does not fill ") + ExportBlockLayouts()[i].sheet)
                    .c_str());
            return;
        }
    }
    // The office starts here, outside the timings.
    if (!ExportWorkbook(project.Doc())) {
        state.SkipWithError("the export failed");
        return;
    }
    // Each iteration runs a complete export into the same workbook path.
    for (auto _ : state) {
        if (!ExportWorkbook(project.Doc())) {
            state.SkipWithError("the export failed");
            return;
        }
    }
}
BENCHMARK(BM_ExportFullProject)->Unit(benchmark::kMillisecond);

// What LibreOffice itself needs for the same workbook: open, save, close.
void BM_OpenSaveSameWorkbook(benchmark::State& state) {
    if (!Ready(state))
        return;
    // Attaches once, outside the loop, so that only opening, saving and closing are timed.
    CUnoWorkbookAutomation workbook;
    if (!workbook.Attach()) {
        state.SkipWithError(workbook.LastErrorDetail().c_str());
        return;
    }
    for (auto _ : state) {
        if (!workbook.OpenWorkbook(g_workbook->m_strPath) || !workbook.SaveWorkbook()) {
            state.SkipWithError(workbook.LastErrorDetail().c_str());
            return;
        }
        // Closing in every iteration makes the next OpenWorkbook load the file afresh.
        workbook.CloseWorkbook();
    }
}
BENCHMARK(BM_OpenSaveSameWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The scratch folder is removed after the benchmarks and before the shared office is shut
    // down.
    g_workbook.reset();
    // The office ends while UNO calls are still safe, before the static destruction.
    COfficeProcess::ShutdownShared();
    return 0;
}
