#include "SampleWorkbook.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/spreadsheet/CellBlock.h"
#include "support/spreadsheet/CellReference.h"
#include "support/spreadsheet/UnoWorkbookAutomation.h"

namespace {

// Formulas are written in the office's own grammar: English function names, ";" between
// arguments, "$'sheet'.A1" for a cell of another sheet.
std::string On(const std::string& sheet) {
    return "$'" + sheet + "'.";
}

const std::string kSummary = "建物概要と計算結果";
const std::string kRoofs = "屋根面積";
const std::string kCeilings = "天井面積";
const std::string kWalls = "外壁面積";
const std::string kWindows = "開口部（窓）面積";
const std::string kDoors = "開口部（ドア）面積";
const std::string kFloors = "床面積";
const std::string kFoundations = "基礎等";
const std::string kBridges = "熱橋長";
const std::string kWindowSpecs = "窓Uη";
const std::string kPartSpecs = "U一覧";
const std::string kBridgeMasters = "熱橋リスト";

// Every element and bridge sheet has its block from row 7, with the headings in row 6.
constexpr int kBlockFirstRow = 7;

// `text` with every "{r}" replaced by `row`.
std::string ForRow(const std::string& text, int row) {
    std::string result;
    std::string number = std::to_string(row);
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "{r}") == 0) {
            result += number;
            i += 3;
        } else {
            result += text[i++];
        }
    }
    return result;
}

// The temperature-difference factor H of the outer side in `column`: the summary sheet's table,
// 1 (outside air) for a side that the table does not name.
std::string FactorOf(const std::string& column) {
    std::string lookup = "VLOOKUP($" + column + "{r};" + On(kSummary) + "$A$5:$B$8;2;0)";
    return "IF(ISERROR(" + lookup + ");1;" + lookup + ")";
}

// U of the thermal-spec number in `column` among the specs of `part` in "U一覧"; 0
// when the row names none.
std::string PartUOf(const std::string& part, const std::string& column) {
    const std::string list = On(kPartSpecs);
    return "IF($" + column + "{r}=\"\";0;SUMPRODUCT((" + list + "$A$6:$A$105=\"" + part + "\")*(" +
           list + "$B$6:$B$105=$" + column + "{r})*" + list + "$C$6:$C$105))";
}

// The area of the windows and doors that a host of category `part` with the ID in column A
// carries; they are written with their host's category and ID.
std::string OpeningsOf(const std::string& part) {
    std::string key = "\"" + part + "#\"&$A{r}";
    return "SUMIF(" + On(kWindows) + "$T$7:$T$106;" + key + ";" + On(kWindows) +
           "$O$7:$O$106)+SUMIF(" + On(kDoors) + "$O$7:$O$106;" + key + ";" + On(kDoors) +
           "$K$7:$K$106)";
}

// Only rows that TamselCAD has filled (their first column holds an ID) are calculated.
std::string IfFilled(const std::string& formula) {
    return "=IF($A{r}=\"\";\"\";" + formula + ")";
}

struct CColumn {
    std::string heading;
    std::string formula;  // one a row, with "{r}" standing for the row number
};

struct COutputSheet {
    std::string name;
    int rows;                          // of the block
    std::vector<std::string> block;    // the headings of the block's columns
    std::vector<CColumn> calculation;  // the columns right of the block
    std::string areaTotal;             // the totals above the block
    std::string lossTotal;
};

std::vector<COutputSheet> OutputSheets() {
    // Roofs and ceilings: A ID, B level, C name, D spec, E area ratio, F slope (rise
    // per 10), G height (mm), H width (mm), I outer side, J empty. Height × width × ratio is the
    // plan area; a roof's own area is larger by its slope.
    auto roofLike = [](const std::string& sheet, const std::string& part, bool sloped) {
        std::string plan = "$G{r}*$H{r}/1000000*$E{r}";
        std::string area = sloped ? plan + "*SQRT(1+($F{r}/10)^2)" : plan;
        return COutputSheet{sheet,
                            100,
                            {"ID", "階", "要素名", "仕様番号", "面積比", "勾配（寸）", "長さ（mm）",
                             "幅（mm）", "外側", "備考"},
                            {{"面積（m²）", IfFilled(area + "-(" + OpeningsOf(part) + ")")},
                             {"U値", IfFilled(PartUOf(part, "D"))},
                             {"温度差係数", IfFilled(FactorOf("I"))},
                             {"熱損失量（W/K）", IfFilled("$K{r}*$L{r}*$M{r}")}},
                            "=SUM(K7:K106)",
                            "=SUM(N7:N106)"};
    };
    // Walls and foundations: A ID, B direction, C level, D name, E spec, F height (mm),
    // G width (mm), H outer side, I empty.
    auto wallLike = [](const std::string& sheet, const std::string& part) {
        return COutputSheet{
            sheet,
            100,
            {"ID", "方位", "階", "要素名", "仕様番号", "高さ（mm）", "幅（mm）", "外側", "備考"},
            {{"面積（m²）", IfFilled("$F{r}*$G{r}/1000000-(" + OpeningsOf(part) + ")")},
             {"U値", IfFilled(PartUOf(part, "E"))},
             {"温度差係数", IfFilled(FactorOf("H"))},
             {"熱損失量（W/K）", IfFilled("$J{r}*$K{r}*$L{r}")}},
            "=SUM(J7:J106)",
            "=SUM(M7:M106)"};
    };

    const std::string windowList = On(kWindowSpecs) + "$A$5:$C$104";
    auto windowValue = [&](int column) {
        std::string lookup = "VLOOKUP($F{r};" + windowList + ";" + std::to_string(column) + ";0)";
        return "IF(ISERROR(" + lookup + ");0;" + lookup + ")";
    };
    const std::string bridgeList = On(kBridgeMasters);

    return {
        roofLike(kRoofs, "屋根", true),
        roofLike(kCeilings, "天井", false),
        wallLike(kWalls, "外壁"),
        // Windows: A ID, B level, C name, D host category, E host ID, F spec, G height,
        // H width (mm), I outer side, J-K canopy Y1 and Z, L-M the same again, N empty.
        {kWindows,
         100,
         {"ID", "階", "要素名", "取付部位", "取付部位ID", "仕様番号", "高さ（mm）", "幅（mm）",
          "外側", "付庇 Y1（mm）", "付庇 Z（mm）", "庇 Y1（mm）", "庇 Z（mm）", "備考"},
         {{"面積（m²）", IfFilled("$G{r}*$H{r}/1000000")},
          {"U値", IfFilled(windowValue(2))},
          {"η値", IfFilled(windowValue(3))},
          {"温度差係数", IfFilled(FactorOf("I"))},
          {"熱損失量（W/K）", IfFilled("$O{r}*$P{r}*$R{r}")},
          {"取付先", IfFilled("$D{r}&\"#\"&$E{r}")}},
         "=SUM(O7:O106)",
         "=SUM(S7:S106)"},
        // Doors: A ID, B level, C name, D host category, E host ID, F spec, G height,
        // H width (mm), I outer side, J empty.
        {kDoors,
         100,
         {"ID", "階", "要素名", "取付部位", "取付部位ID", "仕様番号", "高さ（mm）", "幅（mm）",
          "外側", "備考"},
         {{"面積（m²）", IfFilled("$G{r}*$H{r}/1000000")},
          {"U値", IfFilled(PartUOf("ドア", "F"))},
          {"温度差係数", IfFilled(FactorOf("I"))},
          {"熱損失量（W/K）", IfFilled("$K{r}*$L{r}*$M{r}")},
          {"取付先", IfFilled("$D{r}&\"#\"&$E{r}")}},
         "=SUM(K7:K106)",
         "=SUM(N7:N106)"},
        // Floors: A ID, B level, C name, D floor type, E spec, F area ratio, G height,
        // H width (mm), I outer side, J empty.
        {kFloors,
         100,
         {"ID", "階", "要素名", "床種別", "仕様番号", "面積比", "長さ（mm）", "幅（mm）", "外側",
          "備考"},
         {{"面積（m²）", IfFilled("$G{r}*$H{r}/1000000*$F{r}-(" + OpeningsOf("床") + ")")},
          {"U値", IfFilled(PartUOf("床", "E"))},
          {"温度差係数", IfFilled(FactorOf("I"))},
          {"熱損失量（W/K）", IfFilled("$K{r}*$L{r}*$M{r}")}},
         "=SUM(K7:K106)",
         "=SUM(N7:N106)"},
        wallLike(kFoundations, "基礎"),
        // Thermal bridges: A running number, B face, C level, D name, E structure, F master
        // number, G length factor, H length (mm), I outer side, J empty.
        {kBridges,
         1000,
         {"No.", "面", "階", "要素名", "構造", "熱橋番号", "長さ係数", "長さ（mm）", "外側",
          "備考"},
         {{"ψ値", IfFilled("SUMPRODUCT((" + bridgeList + "$A$6:$A$105=$E{r})*(" + bridgeList +
                           "$B$6:$B$105=$F{r})*" + bridgeList + "$C$6:$C$105)")},
          {"温度差係数", IfFilled(FactorOf("I"))},
          {"熱損失量（W/K）", IfFilled("$K{r}*$G{r}*$H{r}/1000*$L{r}")}},
         "=SUM(H7:H1006)/1000",
         "=SUM(M7:M1006)"},
    };
}

class CWriter {
public:
    CWriter(CUnoWorkbookAutomation& workbook, std::string& error)
        : m_workbook(workbook), m_error(error) {}

    bool Select(const std::string& sheet) {
        return m_workbook.SelectSheet(sheet) || Fail("no sheet " + sheet);
    }
    // Cells as a user types them, from `topLeft` on; every row as long as the longest.
    bool Typed(const std::string& topLeft, const std::vector<std::vector<std::string>>& rows) {
        std::size_t columns = 0;
        for (const auto& row : rows)
            columns = std::max(columns, row.size());
        CCellBlock block(static_cast<int>(rows.size()), static_cast<int>(columns));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].empty())
                    block.At(static_cast<int>(r), static_cast<int>(c)) = rows[r][c];
        return m_workbook.WriteFormulas(block, topLeft) || Fail("writing at " + topLeft);
    }
    bool Formulas(const std::string& topLeft, const CCellBlock& block) {
        return m_workbook.WriteFormulas(block, topLeft) || Fail("writing formulas at " + topLeft);
    }
    bool Values(const std::string& topLeft, const CCellBlock& block) {
        return m_workbook.WriteRange(block, topLeft) || Fail("writing values at " + topLeft);
    }
    bool Fail(const std::string& what) {
        m_error = what + ": " + m_workbook.LastErrorDetail();
        return false;
    }

private:
    CUnoWorkbookAutomation& m_workbook;
    std::string& m_error;
};

bool WriteOutputSheet(CWriter& writer, const COutputSheet& sheet) {
    const int blockColumns = static_cast<int>(sheet.block.size());
    const std::string blockEnd =
        CellReference(blockColumns - 1, kBlockFirstRow - 1 + sheet.rows - 1);
    std::vector<std::string> headings = sheet.block;
    for (const auto& column : sheet.calculation)
        headings.push_back(column.heading);
    if (!writer.Select(sheet.name) ||
        !writer.Typed(
            "A1",
            {{sheet.name},
             {"A7:" + blockEnd + " は TamselCAD が保存のたびに書き換えます。右の列で計算します。"},
             {sheet.name == kBridges ? "熱橋長の合計（m）" : "面積の合計（m²）", sheet.areaTotal},
             {"熱損失量の合計（W/K）", sheet.lossTotal},
             {},
             headings}))
        return false;
    CCellBlock formulas(sheet.rows, static_cast<int>(sheet.calculation.size()));
    for (int r = 0; r < sheet.rows; ++r)
        for (std::size_t c = 0; c < sheet.calculation.size(); ++c)
            formulas.At(r, static_cast<int>(c)) =
                ForRow(sheet.calculation[c].formula, kBlockFirstRow + r);
    return writer.Formulas(CellReference(blockColumns, kBlockFirstRow - 1), formulas);
}

bool WriteSummarySheet(CWriter& writer) {
    auto total = [](const std::string& sheet, const char* cell) { return "=" + On(sheet) + cell; };
    return writer.Select(kSummary) &&
           writer.Typed("A1",
                        {
                            {kSummary},
                            {"外皮の面積と熱損失量は各シートの右の列で計算し、ここで集計します。"},
                            {"温度差係数 H"},
                            {"外側の空間", "H"},
                            {"外部", "1"},
                            {"小屋裏等", "0.7"},
                            {"床下等", "0.7"},
                            {"住戸等", "0.15"},
                            {},
                            {"部位", "面積（m²）", "熱損失量（W/K）"},
                            {"屋根", total(kRoofs, "B3"), total(kRoofs, "B4")},
                            {"天井", total(kCeilings, "B3"), total(kCeilings, "B4")},
                            {"外壁", total(kWalls, "B3"), total(kWalls, "B4")},
                            {"基礎等", total(kFoundations, "B3"), total(kFoundations, "B4")},
                            {"床", total(kFloors, "B3"), total(kFloors, "B4")},
                            {"開口部（窓）", total(kWindows, "B3"), total(kWindows, "B4")},
                            {"開口部（ドア）", total(kDoors, "B3"), total(kDoors, "B4")},
                            {"熱橋", "", total(kBridges, "B4")},
                            {},
                            {"外皮面積の合計 ΣA（m²）", "=SUM(B11:B17)"},
                            {"総熱損失量 q（W/K）", "=SUM(C11:C18)"},
                            {"外皮平均熱貫流率 UA（W/(m²K)）", "=IF(B20>0;B21/B20;0)"},
                        }) &&
           writer.Typed("A33", {{"床面積（m²）", "床面積（m²）"},
                                {"主たる居室"},
                                {"その他の居室"},
                                {"非居室"},
                                {"合計"}});
}

// A list sheet: its title and a note, the headings in the row above `topLeft`, the rows from
// `topLeft` on.
bool WriteListSheet(CWriter& writer, const std::string& sheet, const std::string& note,
                    const std::vector<std::string>& headings, const std::string& topLeft,
                    const CCellBlock& rows) {
    CellPosition first = ParseCellReference(topLeft);
    std::vector<std::vector<std::string>> top(static_cast<std::size_t>(first.row));
    top[0] = {sheet};
    top[1] = {note};
    top.back() = headings;
    return writer.Select(sheet) && writer.Typed("A1", top) && writer.Values(topLeft, rows);
}

CellValue Text(const char* text) {
    return std::string(text);
}

CCellBlock Rows(const std::vector<std::vector<CellValue>>& rows) {
    CCellBlock block(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            block.At(static_cast<int>(r), static_cast<int>(c)) = rows[r][c];
    return block;
}

bool WriteListSheets(CWriter& writer) {
    using N = std::int32_t;
    const CCellBlock windows = Rows({
        {N(1), 4.65, 0.79, Text("アルミサッシ 単板ガラス")},
        {N(2), 4.07, 0.79, Text("アルミサッシ 複層ガラス（空気層 6mm）")},
        {N(3), 3.49, 0.79, Text("アルミサッシ 複層ガラス（空気層 12mm）")},
        {N(4), 2.33, 0.64, Text("アルミ樹脂複合サッシ Low-E 複層ガラス（日射取得型）")},
        {N(5), 2.33, 0.40, Text("アルミ樹脂複合サッシ Low-E 複層ガラス（日射遮蔽型）")},
        {N(6), 1.90, 0.62, Text("樹脂サッシ Low-E 複層ガラス アルゴン（日射取得型）")},
        {N(7), 1.90, 0.40, Text("樹脂サッシ Low-E 複層ガラス アルゴン（日射遮蔽型）")},
        {N(8), 1.30, 0.47, Text("樹脂サッシ Low-E 三層複層ガラス アルゴン")},
        {N(9), 1.60, 0.45, Text("木製サッシ Low-E 複層ガラス")},
        {N(10), 2.91, 0.51, Text("天窓 Low-E 複層ガラス")},
    });
    const CCellBlock parts = Rows({
        {Text("外壁"), N(1), 0.53, Text("木造 充填断熱"), Text("高性能グラスウール 16K 105mm")},
        {Text("外壁"), N(2), 0.31, Text("木造 充填断熱＋付加断熱"),
         Text("高性能グラスウール 16K 105mm＋フェノールフォーム 25mm")},
        {Text("外壁"), N(3), 0.49, Text("RC 造 内断熱"), Text("硬質ウレタンフォーム吹付 30mm")},
        {Text("外壁"), N(4), 0.60, Text("S 造 外張断熱"),
         Text("押出法ポリスチレンフォーム 3 種 25mm")},
        {Text("基礎"), N(1), 0.53, Text("基礎断熱 内側"),
         Text("押出法ポリスチレンフォーム 3 種 50mm")},
        {Text("基礎"), N(2), 0.37, Text("基礎断熱 内外両側"),
         Text("押出法ポリスチレンフォーム 3 種 50mm＋50mm")},
        {Text("床"), N(1), 0.48, Text("床断熱 根太間"),
         Text("押出法ポリスチレンフォーム 3 種 65mm")},
        {Text("床"), N(2), 0.34, Text("床断熱 大引間"),
         Text("押出法ポリスチレンフォーム 3 種 100mm")},
        {Text("屋根"), N(1), 0.24, Text("屋根断熱 垂木間"), Text("高性能グラスウール 16K 210mm")},
        {Text("屋根"), N(2), 0.32, Text("屋根断熱 外張"), Text("フェノールフォーム 90mm")},
        {Text("天井"), N(1), 0.24, Text("天井断熱"), Text("吹込み用グラスウール 200mm")},
        {Text("天井"), N(2), 0.17, Text("天井断熱"), Text("吹込み用グラスウール 300mm")},
        {Text("ドア"), N(1), 4.65, Text("アルミ製 フラッシュ戸"), Text("")},
        {Text("ドア"), N(2), 2.33, Text("断熱ドア"), Text("ハニカムフラッシュ構造")},
        {Text("ドア"), N(3), 1.75, Text("高断熱ドア"), Text("ポリスチレンフォーム充填")},
    });
    const CCellBlock bridges = Rows({
        {Text("RC"), N(1), 0.60, Text("外壁と床スラブの取合い"), Text("内断熱 補強なし")},
        {Text("RC"), N(2), 0.30, Text("外壁と床スラブの取合い"), Text("内断熱 折返し補強")},
        {Text("RC"), N(3), 0.45, Text("外壁と屋根スラブの取合い"), Text("内断熱")},
        {Text("RC"), N(4), 0.55, Text("外壁と間仕切壁の取合い"), Text("内断熱")},
        {Text("RC"), N(5), 0.15, Text("外壁の出隅"), Text("外断熱")},
        {Text("S"), N(1), 0.40, Text("柱と梁の取合い"), Text("外張断熱")},
        {Text("S"), N(2), 0.25, Text("胴縁"), Text("外張断熱")},
        {Text("S"), N(3), 0.55, Text("床スラブと外壁の取合い"), Text("充填断熱")},
    });
    return WriteListSheet(writer, kWindowSpecs,
                          "5 行目から 104 行目まで。仕様番号・U値・η値のない行で一覧は終わります。",
                          {"仕様番号", "U値（W/(m²K)）", "η値", "仕様"}, "A5", windows) &&
           WriteListSheet(writer, kPartSpecs,
                          "6 行目から 105 行目まで。部位は 外壁・基礎・床・屋根・天井・窓・ドア。"
                          "部位・仕様番号・U値のない行で一覧は終わります。",
                          {"部位", "仕様番号", "U値（W/(m²K)）", "仕様", "断熱材"}, "A6", parts) &&
           WriteListSheet(writer, kBridgeMasters,
                          "6 行目から 105 行目まで。構造は RC または S。熱橋番号・ψ値のない行で"
                          "一覧は終わります。",
                          {"構造", "熱橋番号", "ψ値（W/(mK)）", "部位", "断熱仕様"}, "A6", bridges);
}

}  // namespace

bool WriteSampleWorkbook(CUnoWorkbookAutomation& workbook, const std::string& strPath,
                         std::string& strError) {
    CWriter writer(workbook, strError);
    if (!workbook.Attach())
        return writer.Fail("no office");
    const std::vector<COutputSheet> outputs = OutputSheets();
    std::vector<std::string> sheets = {kSummary};
    for (const auto& sheet : outputs)
        sheets.push_back(sheet.name);
    sheets.insert(sheets.end(), {kWindowSpecs, kPartSpecs, kBridgeMasters});
    if (!workbook.CreateWorkbook(strPath, sheets))
        return writer.Fail("creating " + strPath);
    if (!WriteListSheets(writer) || !WriteSummarySheet(writer))
        return false;
    for (const auto& sheet : outputs)
        if (!WriteOutputSheet(writer, sheet))
            return false;
    if (!workbook.SaveWorkbook())
        return writer.Fail("saving " + strPath);
    workbook.Detach();
    return true;
}
