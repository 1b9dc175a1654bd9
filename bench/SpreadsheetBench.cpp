// Moving blocks through LibreOffice: the export writes nine blocks into an .xls workbook on every
// save, so the cost of a block write (and of LibreOffice's own open and save, for comparison)
// matters. The office starts once, outside the timings.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/spreadsheet/OfficeProcess.h"
#include "support/spreadsheet/UnoWorkbookAutomation.h"

namespace {

const std::vector<std::string> kSheets = {
    "屋根面積", "天井面積", "外壁面積", "開口部（窓）面積",   "開口部（ドア）面積",
    "床面積",   "基礎等",   "熱橋長",   "建物概要と計算結果",
};

// A block like the export's: IDs, names, lengths in millimetres, empty cells.
CCellBlock ExportLikeBlock(int rows, int columns) {
    CCellBlock block(rows, columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            switch (c % 4) {
                case 0:
                    block.At(r, c) = std::int32_t(r + 1);
                    break;
                case 1:
                    block.At(r, c) = std::string("外壁#") + std::to_string(r + 1);
                    break;
                case 2:
                    block.At(r, c) = 2730.0 + r;
                    break;
                default:
                    block.At(r, c) = 0.87;
                    break;
            }
        }
    }
    return block;
}

// The workbook all benchmarks use, with every sheet, created once in a scratch folder.
class CBenchWorkbook {
public:
    CBenchWorkbook() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tamsel-bench-XXXXXX");
        if (!mkdtemp(pattern.data()))
            return;
        m_strFolder = pattern;
        m_strPath = m_strFolder + "/HullPerformanceBook.xls";
        if (!m_wrapper.Attach() || !m_wrapper.CreateWorkbook(m_strPath, kSheets))
            return;
        for (const auto& sheet : kSheets) {
            if (!m_wrapper.SelectSheet(sheet) ||
                !m_wrapper.WriteRange(ExportLikeBlock(sheet == "熱橋長" ? 1000 : 100, 14), "A7"))
                return;
        }
        m_bReady = m_wrapper.SaveWorkbook();
    }
    ~CBenchWorkbook() {
        m_wrapper.Detach();
        std::error_code ignored;
        std::filesystem::remove_all(m_strFolder, ignored);
    }

    bool Ready(benchmark::State& state) {
        if (!m_bReady)
            state.SkipWithError(("no workbook: " + m_wrapper.LastErrorDetail()).c_str());
        return m_bReady;
    }

    CUnoWorkbookAutomation m_wrapper;
    std::string m_strFolder;
    std::string m_strPath;
    bool m_bReady = false;
};

std::unique_ptr<CBenchWorkbook> g_workbook;

CBenchWorkbook& Workbook() {
    if (!g_workbook)
        g_workbook = std::make_unique<CBenchWorkbook>();
    return *g_workbook;
}

// One block of rows x columns per sheet, for `sheets` sheets: what a save of the export writes.
void BM_WriteBlocks(benchmark::State& state) {
    CBenchWorkbook& book = Workbook();
    if (!book.Ready(state))
        return;
    const int sheets = static_cast<int>(state.range(0));
    const CCellBlock block =
        ExportLikeBlock(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    for (auto _ : state) {
        for (int s = 0; s < sheets; ++s) {
            if (!book.m_wrapper.SelectSheet(kSheets[s]) ||
                !book.m_wrapper.WriteRange(block, "A7")) {
                state.SkipWithError(book.m_wrapper.LastErrorDetail().c_str());
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * sheets * block.Rows() * block.Columns());
}
BENCHMARK(BM_WriteBlocks)
    ->ArgNames({"sheets", "rows", "columns"})
    ->Args({9, 100, 20})
    ->Args({1, 1000, 10})
    ->Unit(benchmark::kMillisecond);

void BM_ReadBlock(benchmark::State& state) {
    CBenchWorkbook& book = Workbook();
    if (!book.Ready(state) || !book.m_wrapper.SelectSheet("熱橋長"))
        return;
    CCellBlock block(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        if (!book.m_wrapper.ReadRange(block, "A7")) {
            state.SkipWithError(book.m_wrapper.LastErrorDetail().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * block.Rows() * block.Columns());
}
BENCHMARK(BM_ReadBlock)
    ->ArgNames({"rows", "columns"})
    ->Args({1000, 10})
    ->Unit(benchmark::kMillisecond);

// What LibreOffice itself needs around the blocks: open the filled workbook, save it, close it.
void BM_OpenSaveClose(benchmark::State& state) {
    CBenchWorkbook& book = Workbook();
    if (!book.Ready(state))
        return;
    book.m_wrapper.CloseWorkbook();
    for (auto _ : state) {
        if (!book.m_wrapper.OpenWorkbook(book.m_strPath) || !book.m_wrapper.SaveWorkbook()) {
            state.SkipWithError(book.m_wrapper.LastErrorDetail().c_str());
            return;
        }
        book.m_wrapper.CloseWorkbook();
    }
    book.m_wrapper.OpenWorkbook(book.m_strPath);
}
BENCHMARK(BM_OpenSaveClose)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The office ends while UNO calls are still safe, before the static destruction.
    g_workbook.reset();
    COfficeProcess::ShutdownShared();
    return 0;
}
