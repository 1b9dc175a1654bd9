// The plan palette's model: the tool list with the three palette-only tools, the comment per
// kind, the cursor text in both units, the grid fields checked as the grid dialog checks them,
// and the north direction wrapped into its range.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dialogs/PlanPaletteModel.h"
#include "document/DocumentTestSupport.h"
#include "document/TamselCadDoc.h"

namespace {

TEST(PlanPalette, ToolsCommentsAndCursor) {
    // The list must hold 16 entries, and the first one is what position 0 hands back.
    const auto& tools = CPlanPaletteModel::ToolItems();
    ASSERT_EQ(tools.size(), 16u);
    EXPECT_EQ(CPlanPaletteModel::ToolAt(0), 25600u);  // "なし" puts the tool down
    std::vector<unsigned> ids;
    for (const auto& item : tools)
        ids.push_back(item.id);
    // Only the presence of these three ids is checked, not where they sit in the list.
    for (unsigned paletteOnly : {25612u, 25613u, 25614u})
        EXPECT_NE(std::find(ids.begin(), ids.end(), paletteOnly), ids.end()) << paletteOnly;

    CBuildingElement wall;
    wall.m_nKind = ELEMENT_KIND_WALL;
    wall.m_nId = 7;
    wall.m_widthLine.Set(0, 0, 0, 3.64, 0, 0);
    wall.m_heightLine.Set(0, 0, 0, 0, 0, 2.5);
    wall.m_dArea = 9.1;
    // Unit mode -3 shows lengths in millimetres with two decimals, so the 3.64 m width line reads
    // 3640.00, while the area keeps its value 9.1 and gets four decimals. Mode 0 keeps metres and
    // gives every value five decimals.
    EXPECT_EQ(CPlanPaletteModel::CommentText(wall, -3),
              "ID    7\r\n幅    3640.00\r\n高さ  2500.00\r\n面積  9.1000");
    EXPECT_EQ(CPlanPaletteModel::CommentText(wall, 0),
              "ID    7\r\n幅    3.64000\r\n高さ  2.50000\r\n面積  9.10000");
    // The lines depend on the kind. A space shows its name and a three-decimal area in place of
    // width and height, and a roof shows only its ID and area.
    CBuildingElement space;
    space.m_nKind = ELEMENT_KIND_SPACE;
    space.m_nId = 2;
    space.m_strName = "居間";
    space.m_dArea = 16.5;
    EXPECT_EQ(CPlanPaletteModel::CommentText(space, 0), "ID    2\r\n名称  居間\r\n面積  16.500");
    CBuildingElement roof;
    roof.m_nKind = ELEMENT_KIND_ROOF;
    roof.m_nId = 1;
    roof.m_dArea = 80.25;
    EXPECT_EQ(CPlanPaletteModel::CommentText(roof, 0), "ID    1\r\n面積  80.250");
    // Both axes are scaled the same way and keep their sign: 1.5 m reads 1500.00 in millimetres
    // and 1.50000 in metres, and -0.25 m reads -250.00 and -0.25000.
    EXPECT_EQ(CPlanPaletteModel::CursorText(CRealPoint(1.5, -0.25), -3), "X:1500.00, Y:-250.00");
    EXPECT_EQ(CPlanPaletteModel::CursorText(CRealPoint(1.5, -0.25), 0), "X:1.50000, Y:-0.25000");
}

TEST(PlanPalette, GridFieldsAreCheckedBeforeTheGridGoes) {
    CTamselCadDoc doc;
    AddLevel(doc, 2.8, "1階");
    doc.m_nUnitMode = -3;
    doc.m_grid.SetDefaults();  // 455 mm
    CPlanPaletteModel model;
    // After a refresh the pitch is shown in the document's unit, so 455 mm reads 455.00, and no
    // edits are pending yet.
    model.Refresh(&doc, 0, 25601, nullptr);
    EXPECT_EQ(model.Form().Text(IDC_PLAN_PITCH_X), "455.00");
    EXPECT_FALSE(model.HasPendingEdits());

    // The pitch is read in millimetres, so 910 becomes 0.91 m. The range in the message is also in
    // millimetres, and its top value 100000 is refused just like 0.5 below the bottom. Divisions
    // run from 0 to 100. A pitch that is no number gives nothing, not a refusal.
    struct Case {
        const char* pitch;
        const char* divisions;
        CPlanPaletteModel::Outcome outcome;
        const char* message;
    } cases[] = {
        {"910", "4", CPlanPaletteModel::Outcome::apply, ""},
        {"100000", "4", CPlanPaletteModel::Outcome::refuse,
         "Ｘピッチを正しく入力してください\n(1.000000～100000.000000)"},
        {"0.5", "4", CPlanPaletteModel::Outcome::refuse,
         "Ｘピッチを正しく入力してください\n(1.000000～100000.000000)"},
        {"910", "101", CPlanPaletteModel::Outcome::refuse,
         "Ｘ分割数を正しく入力してください\n(0～100)"},
        {"abc", "4", CPlanPaletteModel::Outcome::nothing, ""},
    };
    // One model serves every case, so each case sets both fields and calls GridEdited again to
    // mark the edits as pending before ApplyGrid.
    for (const Case& c : cases) {
        model.Form().SetText(IDC_PLAN_PITCH_X, c.pitch);
        model.Form().SetText(IDC_PLAN_DIVISIONS, c.divisions);
        model.GridEdited();
        EXPECT_TRUE(model.HasPendingEdits());
        const auto result = model.ApplyGrid();
        EXPECT_EQ(result.outcome, c.outcome) << c.pitch << " " << c.divisions;
        if (c.outcome == CPlanPaletteModel::Outcome::refuse) {
            EXPECT_EQ(result.refusal.text, c.message);
        }
        if (c.outcome == CPlanPaletteModel::Outcome::apply) {
            EXPECT_DOUBLE_EQ(result.grid.m_pitch.cx, 0.91);  // 910 mm
            EXPECT_EQ(result.grid.m_nDivX, 4);
            EXPECT_EQ(result.grid.m_nDivY, 4);
        }
    }
}

TEST(PlanPalette, NorthWrapsIntoItsRange) {
    CPlanPaletteModel model;
    // Inputs wrap into -180 to 180, and both ends are kept. 190 becomes 190 - 360 = -170, -540
    // lands on -180 rather than 180, and 180 and -180 stay as given.
    struct Case {
        double in;
        const char* shown;
        double degrees;
    } cases[] = {{90.0, "90.00", 90.0},
                 {190.0, "-170.00", -170.0},
                 {-540.0, "-180.00", -180.0},
                 {180.0, "180.00", 180.0},
                 {-180.0, "-180.00", -180.0}};
    for (const Case& c : cases) {
        const double radians = model.SetNorthDegrees(c.in);
        EXPECT_EQ(model.Form().Text(IDC_PLAN_NORTH), c.shown) << c.in;
        EXPECT_NEAR(radians, c.degrees * std::numbers::pi / 180.0, 1e-12) << c.in;
        // The spin position counts hundredths of a degree, so -170 degrees is -17000. The return
        // value is the same angle in radians.
        EXPECT_EQ(model.NorthSpinPosition(), static_cast<int>(c.degrees * 100)) << c.in;
    }
}

}  // namespace
