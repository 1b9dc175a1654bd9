// Moving blocks through LibreOffice: the export writes nine blocks into an .xls workbook on every
// save, so the cost of those writes (and of LibreOffice's own open and save, for comparison)
// matters. The blocks are the export's own, from its layout table. The office starts once,
// outside the timings.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/spreadsheet/OfficeProcess.h"
#include "support/spreadsheet/UnoWorkbookAutomation.h"
#include "workbook/ExportRows.h"

namespace {

std::vector<std::string> ExportSheets() {
    std::vector<std::string> sheets;
    for (const CExportBlockLayout& layout : ExportBlockLayouts())
        sheets.emplace_back(layout.sheet);
    return sheets;
}

// A block like the export's: IDs, names, lengths in millimetres, and an empty last column where
// there are several (a single column holds room areas).
CCellBlock ExportLikeBlock(int rows, int columns) {
    CCellBlock block(rows, columns);
    if (columns == 1) {
        for (int r = 0; r < rows; ++r)
            block.At(r, 0) = 20.5 + r;
        return block;
    }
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

CCellBlock ExportLikeBlock(const CExportBlockLayout& layout) {
    return ExportLikeBlock(layout.rows, layout.columns);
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
        if (!m_wrapper.Attach() || !m_wrapper.CreateWorkbook(m_strPath, ExportSheets()))
            return;
        for (const CExportBlockLayout& layout : ExportBlockLayouts()) {
            if (!m_wrapper.SelectSheet(layout.sheet) ||
                !m_wrapper.WriteRange(ExportLikeBlock(layout), layout.topLeft))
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

// Every block of the export at its sheet, first cell and size: what a save writes.
void BM_WriteExportBlocks(benchmark::State& state) {
    CBenchWorkbook& book = Workbook();
    if (!book.Ready(state))
        return;
    std::vector<CCellBlock> blocks;
    std::int64_t cells = 0;
    for (const CExportBlockLayout& layout : ExportBlockLayouts()) {
        blocks.push_back(ExportLikeBlock(layout));
        cells += std::int64_t{layout.rows} * layout.columns;
    }
    for (auto _ : state) {
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const CExportBlockLayout& layout = ExportBlockLayouts()[b];
            if (!book.m_wrapper.SelectSheet(layout.sheet) ||
                !book.m_wrapper.WriteRange(blocks[b], layout.topLeft)) {
                state.SkipWithError(book.m_wrapper.LastErrorDetail().c_str());
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_WriteExportBlocks)->Unit(benchmark::kMillisecond);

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
