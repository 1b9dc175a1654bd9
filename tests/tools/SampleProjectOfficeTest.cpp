// The sample project (examples/sample.tam, drawn by tools/make_sample_project) saved with the real
// program into a copy of the sample workbook on LibreOffice: what the blocks hold, checked
// against quantities worked out by hand from the drawing; a second save; and a damaged copy
// whose save stops before anything is written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/ProgramRunner.h"
#include "document/TamselCadDoc.h"
#include "framework/ConsoleUiServices.h"
#include "framework/UiServices.h"
#include "support/spreadsheet/CellBlock.h"
#include "support/spreadsheet/OfficeTestSupport.h"
#include "support/spreadsheet/UnoWorkbookAutomation.h"

namespace {

const std::string kProgram = TAMSEL_PROGRAM;
const std::string kExamples = TAMSEL_EXAMPLES;

// An expected cell: a number, a text, empty, or not looked at (a line the drawing does not fix).
struct Skip {};
using Expected = std::variant<std::monostate, double, const char*, Skip>;
constexpr Skip kAny{};
const Expected kEmpty = std::monostate{};

struct CBlockSpec {
    const char* sheet;
    const char* topLeft;
    int rows;
    int columns;
};

// The output blocks, in the order the program writes them.
const CBlockSpec kBlocks[] = {
    {"屋根面積", "A7", 100, 10},
    {"天井面積", "A7", 100, 10},
    {"外壁面積", "A7", 100, 9},
    {"開口部（窓）面積", "A7", 100, 14},
    {"開口部（ドア）面積", "A7", 100, 10},
    {"床面積", "A7", 100, 10},
    {"基礎等", "A7", 100, 9},
    {"熱橋長", "A7", 1000, 10},
    {"建物概要と計算結果", "B34", 4, 1},
};

struct CSavedBlocks {
    std::vector<CCellBlock> blocks;  // as kBlocks
    double envelopeArea = 0.0;       // the workbook's own total, B20 of the summary sheet
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsEmptyCell(const CellValue& value) {
    return std::holds_alternative<std::monostate>(value) ||
           (std::holds_alternative<std::string>(value) && std::get<std::string>(value).empty());
}

// What is wrong with one cell, or nothing.
std::string CellMismatch(const CellValue& actual, const Expected& expected) {
    if (std::holds_alternative<Skip>(expected))
        return {};
    if (std::holds_alternative<std::monostate>(expected))
        return IsEmptyCell(actual) ? std::string() : "not empty: " + VariantToString(actual);
    if (const double* number = std::get_if<double>(&expected)) {
        if (IsEmptyCell(actual) || std::holds_alternative<std::string>(actual))
            return "no number: \"" + VariantToString(actual) + "\"";
        return std::fabs(VariantToDouble(actual) - *number) <= 1e-6
                   ? std::string()
                   : VariantToString(actual) + " instead of " + std::to_string(*number);
    }
    const char* text = std::get<const char*>(expected);
    const std::string* actualText = std::get_if<std::string>(&actual);
    return actualText && *actualText == text
               ? std::string()
               : "\"" + VariantToString(actual) + "\" instead of \"" + text + "\"";
}

// The rows of the block equal `expected`, and every row after them is empty. One failure a row,
// naming the columns that differ.
void ExpectRows(const CCellBlock& block, const std::vector<std::vector<Expected>>& expected,
                const char* sheet) {
    for (int r = 0; r < block.Rows(); ++r) {
        std::string mismatches;
        for (int c = 0; c < block.Columns(); ++c) {
            const Expected want =
                r < static_cast<int>(expected.size()) && c < static_cast<int>(expected[r].size())
                    ? expected[r][c]
                    : kEmpty;
            const std::string mismatch = CellMismatch(block.At(r, c), want);
            if (!mismatch.empty())
                mismatches += " [column " + std::to_string(c + 1) + ": " + mismatch + "]";
        }
        EXPECT_EQ(mismatches, "") << sheet << " row " << r + 1;
    }
}

// The area a row stands for: height × width (mm), times the area ratio where the sheet has one.
double RowArea(const CCellBlock& block, int row, int ratioColumn, int heightColumn,
               int widthColumn) {
    double area = VariantToDouble(block.At(row, heightColumn)) *
                  VariantToDouble(block.At(row, widthColumn)) / 1e6;
    return ratioColumn < 0 ? area : area * VariantToDouble(block.At(row, ratioColumn));
}

bool ReadBlocks(CUnoWorkbookAutomation& office, const std::string& path, CSavedBlocks& saved) {
    if ((!office.IsAttached() && !office.Attach()) || !office.OpenWorkbook(path))
        return false;
    saved.blocks.clear();
    bool read = true;
    for (const CBlockSpec& spec : kBlocks) {
        CCellBlock block(spec.rows, spec.columns);
        read = read && office.SelectSheet(spec.sheet) && office.ReadRange(block, spec.topLeft);
        saved.blocks.push_back(std::move(block));
    }
    CCellBlock total(1, 1);
    read = read && office.SelectSheet("建物概要と計算結果") && office.ReadRange(total, "B20");
    saved.envelopeArea = VariantToDouble(total.At(0, 0));
    office.CloseWorkbook();
    return read;
}

bool SameBlocks(const CSavedBlocks& a, const CSavedBlocks& b) {
    if (a.blocks.size() != b.blocks.size())
        return false;
    for (std::size_t i = 0; i < a.blocks.size(); ++i)
        for (int r = 0; r < a.blocks[i].Rows(); ++r)
            for (int c = 0; c < a.blocks[i].Columns(); ++c)
                if (a.blocks[i].At(r, c) != b.blocks[i].At(r, c))
                    return false;
    return true;
}

// One save of the sample into a copy of the sample workbook, then a second save of its result:
// the program's runs are the slow part, so the cases share them.
class SampleProjectSave : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = std::make_unique<CScratchFolder>();
        const std::string project = *s_folder / "sample.tam";
        const std::string workbook = *s_folder / "book.xls";
        std::filesystem::copy_file(kExamples + "/sample.tam", project);
        std::filesystem::copy_file(kExamples + "/HullPerformanceBook.xls", workbook);
        s_first = RunProgramCapturing(kProgram, {"--save", project, "--workbook", workbook},
                                      s_folder->Path());
        s_firstRead = ReadBlocks(Office(), workbook, s_firstBlocks);
        s_second = RunProgramCapturing(kProgram, {"--save", project, "--workbook", workbook},
                                       s_folder->Path());
        s_secondRead = ReadBlocks(Office(), workbook, s_secondBlocks);
    }
    static void TearDownTestSuite() {
        Office().Detach();
        s_folder.reset();
    }

    static CUnoWorkbookAutomation& Office() {
        static CUnoWorkbookAutomation office;
        return office;
    }
    const CCellBlock& Block(const char* sheet) const {
        for (std::size_t i = 0; i < std::size(kBlocks); ++i)
            if (std::string(kBlocks[i].sheet) == sheet)
                return s_firstBlocks.blocks.at(i);
        throw std::logic_error(sheet);
    }
    void SetUp() override {
        ASSERT_EQ(s_first.exitCode, 0) << s_first.err;
        ASSERT_TRUE(s_firstRead);
    }

    static inline std::unique_ptr<CScratchFolder> s_folder;
    static inline ProgramRun s_first;
    static inline ProgramRun s_second;
    static inline CSavedBlocks s_firstBlocks;
    static inline CSavedBlocks s_secondBlocks;
    static inline bool s_firstRead = false;
    static inline bool s_secondRead = false;
};

// The house (tools/SampleHouse.h): 8 m (x, east) by 6 m (y, north), levels 床下 0.5 m, 1階
// 2.9 m, 2階 2.7 m, 小屋裏 2.25 m. Elements are numbered per kind in the order they are drawn:
// level by level, spaces first, then walls, floors, openings. Walls face away from the indoor
// space beside them; north is +y, so a wall on y = 0 faces 南, on x = 8 東 and so on.
// Lengths are written in millimetres.
TEST_F(SampleProjectSave, WallsFoundationsAndOpeningsAreTheDrawnOnes) {
    // Exterior walls, spec 1 of 外壁 on all of them. 1階 (walls 9-15, 2900 high): the hall's
    // south 3 m, the living room's south 5 m, east 6 m, north 5 m, the Japanese room's north
    // 3 m, its west 3 m, the hall's west 3 m. The partitions 16-18 lie between indoor rooms and
    // write nothing. 2階 (walls 19-26, 2700 high): the same ring with the east side cut at the
    // bedroom partition (3 m + 3 m); partitions 27-30 write nothing. 小屋裏 (2250 high at the
    // ridge): the vaulted hall's gable end (31, west, to the outside) and its two walls to the
    // attic (32 east, 33 north), which carry the attic as their outer side; the attic's own
    // gable ends (34, 35) lie outside the envelope. A wall row carries the wall's mean height,
    // its area over its width: the triangles 31 and 32 (3 m wide, 2.25 m at the ridge) 1125.
    ExpectRows(Block("外壁面積"),
               {
                   {9.0, "南", "1階", "壁・基礎#0009", 1.0, 2900.0, 3000.0, "外部"},
                   {10.0, "南", "1階", "壁・基礎#0010", 1.0, 2900.0, 5000.0, "外部"},
                   {11.0, "東", "1階", "壁・基礎#0011", 1.0, 2900.0, 6000.0, "外部"},
                   {12.0, "北", "1階", "壁・基礎#0012", 1.0, 2900.0, 5000.0, "外部"},
                   {13.0, "北", "1階", "壁・基礎#0013", 1.0, 2900.0, 3000.0, "外部"},
                   {14.0, "西", "1階", "壁・基礎#0014", 1.0, 2900.0, 3000.0, "外部"},
                   {15.0, "西", "1階", "壁・基礎#0015", 1.0, 2900.0, 3000.0, "外部"},
                   {19.0, "南", "2階", "壁・基礎#0019", 1.0, 2700.0, 3000.0, "外部"},
                   {20.0, "南", "2階", "壁・基礎#0020", 1.0, 2700.0, 5000.0, "外部"},
                   {21.0, "東", "2階", "壁・基礎#0021", 1.0, 2700.0, 3000.0, "外部"},
                   {22.0, "東", "2階", "壁・基礎#0022", 1.0, 2700.0, 3000.0, "外部"},
                   {23.0, "北", "2階", "壁・基礎#0023", 1.0, 2700.0, 5000.0, "外部"},
                   {24.0, "北", "2階", "壁・基礎#0024", 1.0, 2700.0, 3000.0, "外部"},
                   {25.0, "西", "2階", "壁・基礎#0025", 1.0, 2700.0, 3000.0, "外部"},
                   {26.0, "西", "2階", "壁・基礎#0026", 1.0, 2700.0, 3000.0, "外部"},
                   {31.0, "西", "小屋裏", "壁・基礎#0031", 1.0, 1125.0, 3000.0, "外部"},
                   {32.0, "東", "小屋裏", "壁・基礎#0032", 1.0, 1125.0, 3000.0, "小屋裏等"},
                   {33.0, "北", "小屋裏", "壁・基礎#0033", 1.0, 2250.0, 3000.0, "小屋裏等"},
               },
               "外壁面積");
    // The entrance (x 0-2, y 0-2 on 床下) is closed by foundations 1-4, 500 high, spec 2 of
    // 基礎: south and west to the outside, east and north to the underfloor space. The
    // underfloor space's own perimeter (5-8) lies between two spaces that are not indoor.
    ExpectRows(Block("基礎等"),
               {
                   {1.0, "南", "床下", "壁・基礎#0001", 2.0, 500.0, 2000.0, "外部"},
                   {2.0, "西", "床下", "壁・基礎#0002", 2.0, 500.0, 2000.0, "外部"},
                   {3.0, "東", "床下", "壁・基礎#0003", 2.0, 500.0, 2000.0, "床下等"},
                   {4.0, "北", "床下", "壁・基礎#0004", 2.0, 500.0, 2000.0, "床下等"},
               },
               "基礎等");
    // Windows: host category and ID, spec, height, width (mm), outer side, the canopy twice.
    // 1 living room south on wall 10, 1 m from its start: 2.0 × 2.0 with a canopy 0.9 out and
    // 0.3 above; 2 living room east on wall 11: 1.1 high, 1.6 wide; 3 Japanese room west on
    // wall 14: 1.1 × 1.6; 4 south bedroom on wall 20: 1.1 × 2.0; 5 north-west bedroom on wall
    // 24: 1.0 × 1.2 (no canopy: zeros); 6 the roof window on roof 1 over the vaulted hall: 1 m
    // wide, and 0.8 m of run up a 7.5-in-10 slope is 1.0 m (3-4-5).
    ExpectRows(
        Block("開口部（窓）面積"),
        {
            {1.0, "1階", "窓#0001", "外壁", 10.0, 6.0, 2000.0, 2000.0, "外部", 900.0, 300.0, 900.0,
             300.0},
            {2.0, "1階", "窓#0002", "外壁", 11.0, 6.0, 1100.0, 1600.0, "外部", 0.0, 0.0, 0.0, 0.0},
            {3.0, "1階", "窓#0003", "外壁", 14.0, 4.0, 1100.0, 1600.0, "外部", 0.0, 0.0, 0.0, 0.0},
            {4.0, "2階", "窓#0004", "外壁", 20.0, 7.0, 1100.0, 2000.0, "外部", 0.0, 0.0, 0.0, 0.0},
            {5.0, "2階", "窓#0005", "外壁", 24.0, 4.0, 1000.0, 1200.0, "外部", 0.0, 0.0, 0.0, 0.0},
            {6.0, "小屋裏", "窓#0006", "屋根", 1.0, 10.0, 1000.0, 1000.0, "外部", 0.0, 0.0, 0.0,
             0.0},
        },
        "開口部（窓）面積");
    // The front door in the hall's south wall (9): 2.0 high, 1.0 wide, spec 3 of ドア.
    ExpectRows(Block("開口部（ドア）面積"),
               {{1.0, "1階", "扉#0001", "外壁", 9.0, 3.0, 2000.0, 1000.0, "外部"}},
               "開口部（ドア）面積");
}

TEST_F(SampleProjectSave, FloorsCeilingsAndTheRoofAreTheDrawnOnes) {
    // Which rows, and with what; the two measured lines depend on how the outline is read, so
    // their product with the area ratio is checked against the drawn area below.
    // 1階 floors 1-3 lie over the underfloor space (spec 2 of 床); 2階 floors 4-7 lie between
    // rooms and write no row.
    ExpectRows(Block("床面積"),
               {
                   {1.0, "1階", "床・天井#0001", "床", 2.0, kAny, kAny, kAny, "床下等"},
                   {2.0, "1階", "床・天井#0002", "床", 2.0, kAny, kAny, kAny, "床下等"},
                   {3.0, "1階", "床・天井#0003", "床", 2.0, kAny, kAny, kAny, "床下等"},
               },
               "床面積");
    // Ceilings 8-10 under the attic (spec 2 of 天井), flat: slope 0.
    ExpectRows(Block("天井面積"),
               {
                   {8.0, "小屋裏", "床・天井#0008", 2.0, kAny, 0.0, kAny, kAny, "小屋裏等"},
                   {9.0, "小屋裏", "床・天井#0009", 2.0, kAny, 0.0, kAny, kAny, "小屋裏等"},
                   {10.0, "小屋裏", "床・天井#0010", 2.0, kAny, 0.0, kAny, kAny, "小屋裏等"},
               },
               "天井面積");
    // Only roof 1 covers an indoor space (the vaulted hall); 2 and 3 lie over the attic. The
    // slope rises 2.25 m over 3 m: 7.5 in 10.
    ExpectRows(Block("屋根面積"),
               {{1.0, "小屋裏", "屋根#0001", 1.0, kAny, 7.5, kAny, kAny, "外部"}}, "屋根面積");

    // Plan areas: the hall's floor is its 3 × 3 less the entrance's 2 × 2; the Japanese room
    // 3 × 3; the living room 5 × 6; ceilings 3 × 3, 5 × 3, 5 × 3; the roof over the hall 3 × 3.
    const CCellBlock& floors = Block("床面積");
    const double floorAreas[] = {5.0, 9.0, 30.0};
    for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(RowArea(floors, r, 5, 6, 7), floorAreas[r], 1e-6) << "floor row " << r + 1;
    const CCellBlock& ceilings = Block("天井面積");
    const double ceilingAreas[] = {9.0, 15.0, 15.0};
    for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(RowArea(ceilings, r, 4, 6, 7), ceilingAreas[r], 1e-6)
            << "ceiling row " << r + 1;
    EXPECT_NEAR(RowArea(Block("屋根面積"), 0, 4, 6, 7), 9.0, 1e-6);

    // The workbook's total envelope area from these rows: walls 2.9 × 28 + 2.7 × 28 + 3 × 1.125
    // × 2 + 3 × 2.25 = 170.3 less the openings in them (4.0 + 1.76 + 1.76 + 2.2 + 1.2 + door
    // 2.0 = 12.92); foundations 4 × 1.0; floors 44; ceilings 39; the roof 9 × 1.25 = 11.25 less
    // its window 1.0; windows 11.92; the door 2.0. Together 268.55.
    EXPECT_NEAR(s_firstBlocks.envelopeArea, 268.55, 1e-6);
}

TEST_F(SampleProjectSave, BridgesAndRoomAreasAreTheDrawnOnes) {
    // Levels upwards, elements in drawing order: the living room's south wall (10) along its
    // 5 m foot, master RC 2; its east wall (11) with two vertical furring bars the full 2.9 m
    // high, S 2: 5.8 m; the living room's floor (3) along its 5 m south edge, RC 1 at factor
    // 0.5; the south bedroom's wall (20) along its 5 m foot, RC 2.
    ExpectRows(Block("熱橋長"),
               {
                   {1.0, "南", "1階", "壁・基礎#0010", "RC", 2.0, 1.0, 5000.0, "外部"},
                   {2.0, "東", "1階", "壁・基礎#0011", "S", 2.0, 1.0, 5800.0, "外部"},
                   {3.0, "下面", "1階", "床・天井#0003", "RC", 1.0, 0.5, 5000.0, "床下等"},
                   {4.0, "南", "2階", "壁・基礎#0020", "RC", 2.0, 1.0, 5000.0, "外部"},
               },
               "熱橋長");
    // Floor areas by room type, from the floors under rooms: 主たる居室 the living room's 30;
    // その他の居室 the Japanese room's 9 and the bedrooms' 9 + 15 + 15; 非居室 the hall's 5
    // (the entrance's earth floor is no floor of this kind) and the upper hall's 9.
    ExpectRows(Block("建物概要と計算結果"), {{30.0}, {48.0}, {14.0}, {92.0}}, "B34:B37");
}

TEST_F(SampleProjectSave, SavingAgainWritesTheSameBlocks) {
    ASSERT_EQ(s_second.exitCode, 0) << s_second.err;
    ASSERT_TRUE(s_secondRead);
    EXPECT_TRUE(SameBlocks(s_firstBlocks, s_secondBlocks));
}

// A copy of the sample with the living room's floor raised 0.01 above its level's base: the save
// stops with the check's message, and neither the project file nor the workbook changes.
TEST(SampleProjectDamaged, FloorAboveItsLevelStopsTheSaveAndWritesNothing) {
    CScratchFolder folder;
    const std::string project = folder / "raised.tam";
    const std::string workbook = folder / "book.xls";
    std::filesystem::copy_file(kExamples + "/HullPerformanceBook.xls", workbook);
    {
        CConsoleUiServices quiet;
        CScopedUiServices services(quiet);
        CTamselCadDoc doc;
        ASSERT_TRUE(doc.ReadProjectFile(kExamples + "/sample.tam"));
        CBuildingElement* floor = doc.FindElementById(ELEMENT_KIND_FLOOR, 3);
        ASSERT_NE(floor, nullptr);
        ASSERT_EQ(floor->m_nLevel, 1);
        floor->m_polygon.Translate(C3DVector(0.0, 0.0, 0.01));
        ASSERT_TRUE(doc.WriteProjectFile(project));
    }
    const std::string projectBefore = ReadAll(project);
    const std::string workbookBefore = ReadAll(workbook);

    ProgramRun run =
        RunProgramCapturing(kProgram, {"--save", project, "--workbook", workbook}, folder.Path());

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("床・天井(ID:3,LEVEL:1) はその層に対して高さを持っています。"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(ReadAll(project) == projectBefore);
    EXPECT_TRUE(ReadAll(workbook) == workbookBefore);
}

}  // namespace
