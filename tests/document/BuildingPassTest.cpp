// The check and correction of the whole building before saving, phase by phase and on a whole
// small house.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>

#include "document/EditingTestSupport.h"
#include "support/TempDirectory.h"

namespace {

constexpr double kPi = std::numbers::pi;

class BuildingPass : public ::testing::Test {
protected:
    CLevelCollection& Level(int i) { return *doc.GetLevel(i); }

    CTamselCadDoc doc;
    CScriptedUiServices ui;
    CScopedUiServices scope{ui};
};

TEST_F(BuildingPass, CrossingNewWallsBecomeFourWhileAnEstablishedWallStaysWhole) {
    AddLevel(doc, 2.5);
    AddWall(doc, 0, -5.0, 0.0, 5.0, 0.0);
    AddWall(doc, 0, 0.0, -5.0, 0.0, 5.0);
    EXPECT_EQ(doc.SplitNewWalls(0), 2);
    ASSERT_EQ(Level(0).m_elements.size(), 4u);
    for (const auto& wall : Level(0).m_elements) {
        EXPECT_NEAR(wall->m_dArea, 5.0 * 2.5, 1e-9) << wall->m_strName;
        EXPECT_EQ(wall->m_strError, "");
    }
    EXPECT_EQ(Level(0).m_elements[2]->m_strName, "壁・基礎#0003");

    AddLevel(doc, 2.5);
    CBuildingElement& established =
        AddWall(doc, 1, -5.0, 10.0, 5.0, 10.0, ELEMENT_EDIT_ESTABLISHED);
    AddWall(doc, 1, 0.0, 5.0, 0.0, 15.0);
    EXPECT_EQ(doc.SplitNewWalls(1), 1);  // only the new wall is cut
    EXPECT_EQ(Level(1).m_elements.size(), 3u);
    EXPECT_NEAR(established.m_polygon.Area(), 10.0 * 2.5, 1e-9);
}

// New walls drawn on one level 2.5 high, in the order given, and the walls one save leaves,
// worked out by hand: a cut wall keeps the piece at its start, the piece beyond the crossing is
// appended with the smallest free ID, and the pieces cross whatever they still cross.
struct DrawnWall {
    double x0, y0, x1, y1;
};
struct SavedWall {
    int id;
    double x0, y0, x1, y1;
};
struct CrossingLayout {
    const char* title;
    std::vector<DrawnWall> drawn;
    std::vector<SavedWall> saved;  // in list order
};

void PrintTo(const CrossingLayout& layout, std::ostream* out) {
    *out << layout.title;
}

const CrossingLayout kCrossingLayouts[] = {
    {"an X of diagonals",
     {{0, 0, 4, 4}, {0, 4, 4, 0}},
     {{1, 0, 0, 2, 2}, {2, 0, 4, 2, 2}, {3, 2, 2, 4, 4}, {4, 2, 2, 4, 0}}},
    {"a wall across two parallel walls",
     {{0, 2, 6, 2}, {2, 0, 2, 4}, {4, 0, 4, 4}},
     {{1, 0, 2, 2, 2},
      {2, 2, 0, 2, 2},
      {3, 4, 0, 4, 2},
      {4, 2, 2, 4, 2},
      {5, 2, 2, 2, 4},
      {6, 4, 2, 4, 4},
      {7, 4, 2, 6, 2}}},
    {"a wall drawn last across three parallel walls",
     {{2, 0, 2, 4}, {4, 0, 4, 4}, {6, 0, 6, 4}, {0, 2, 8, 2}},
     {{1, 2, 0, 2, 2},
      {2, 4, 0, 4, 2},
      {3, 6, 0, 6, 2},
      {4, 0, 2, 2, 2},
      {5, 2, 2, 2, 4},
      {6, 2, 2, 4, 2},
      {7, 4, 2, 4, 4},
      {8, 4, 2, 6, 2},
      {9, 6, 2, 6, 4},
      {10, 6, 2, 8, 2}}},
    {"two by two crossing walls",
     {{0, 1, 3, 1}, {0, 2, 3, 2}, {1, 0, 1, 3}, {2, 0, 2, 3}},
     {{1, 0, 1, 1, 1},
      {2, 0, 2, 1, 2},
      {3, 1, 0, 1, 1},
      {4, 2, 0, 2, 1},
      {5, 1, 1, 2, 1},
      {6, 1, 1, 1, 2},
      {7, 2, 2, 3, 2},
      {8, 2, 2, 2, 3},
      {9, 1, 2, 2, 2},
      {10, 1, 2, 1, 3},
      {11, 2, 1, 2, 2},
      {12, 2, 1, 3, 1}}},
};

// Rounded to a micrometre, without a sign on zero, so that a comparison shows the whole wall.
std::string Coordinate(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(v * 1e6) / 1e6 + 0.0);
    return text;
}

std::string Describe(int id, const std::string& name, double x0, double y0, double x1, double y1,
                     double low, double high) {
    return std::to_string(id) + " " + name + " (" + Coordinate(x0) + "," + Coordinate(y0) + ")-(" +
           Coordinate(x1) + "," + Coordinate(y1) + ") " + Coordinate(low) + ".." + Coordinate(high);
}

std::vector<std::string> DescribeWalls(const CLevelCollection& level) {
    std::vector<std::string> walls;
    for (const auto& e : level.m_elements) {
        C3DLine base;
        EXPECT_EQ(e->GetBaseLine(base), 1) << e->m_strName;
        const auto [low, high] = e->GetHeightRange();
        walls.push_back(Describe(e->m_nId, e->m_strName, base.m_start.x, base.m_start.y,
                                 base.m_end.x, base.m_end.y, low, high));
    }
    return walls;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class CrossingNewWalls : public BuildingPass,
                         public ::testing::WithParamInterface<CrossingLayout> {};

TEST_P(CrossingNewWalls, OneSaveCutsEveryCrossingAndASecondSaveChangesNothing) {
    const CrossingLayout& layout = GetParam();
    AddLevel(doc, 2.5);
    for (const DrawnWall& w : layout.drawn)
        AddWall(doc, 0, w.x0, w.y0, w.x1, w.y1);
    std::vector<std::string> expected;
    for (const SavedWall& w : layout.saved) {
        char name[32];
        std::snprintf(name, sizeof name, "壁・基礎#%04d", w.id);
        expected.push_back(Describe(w.id, name, w.x0, w.y0, w.x1, w.y1, 0.0, 2.5));
    }

    // The save: the pass, then the project file, read back as the next session opens it.
    CTempDirectory dir;
    ASSERT_EQ(doc.CheckAndCorrectBuilding(MessageBoxOwner::mainWindow), 1)
        << ::testing::PrintToString(BoxTexts(ui));
    ASSERT_TRUE(doc.WriteProjectFile(dir / "first.tam"));
    CTamselCadDoc saved;
    ASSERT_TRUE(saved.ReadProjectFile(dir / "first.tam"));
    ASSERT_EQ(saved.GetLevelCount(), 1);
    EXPECT_EQ(DescribeWalls(*saved.GetLevel(0)), expected);
    for (const auto& wall : saved.GetLevel(0)->m_elements) {
        EXPECT_EQ(wall->m_nSplitState, ELEMENT_SPLIT_NONE) << wall->m_strName;
        EXPECT_EQ(wall->m_strError, "") << wall->m_strName;
    }

    // Saving the saved project again finds nothing left to cut and writes what it read.
    ASSERT_TRUE(saved.WriteProjectFile(dir / "read.tam"));
    EXPECT_EQ(saved.SplitNewWalls(0), 0);
    ASSERT_EQ(saved.CheckAndCorrectBuilding(MessageBoxOwner::mainWindow), 1)
        << ::testing::PrintToString(BoxTexts(ui));
    ASSERT_TRUE(saved.WriteProjectFile(dir / "second.tam"));
    EXPECT_EQ(DescribeWalls(*saved.GetLevel(0)), expected);
    EXPECT_TRUE(FileBytes(dir / "second.tam") == FileBytes(dir / "read.tam"))
        << "the second save wrote a different project";
}

INSTANTIATE_TEST_SUITE_P(Layouts, CrossingNewWalls, ::testing::ValuesIn(kCrossingLayouts),
                         [](const ::testing::TestParamInfo<CrossingLayout>& info) {
                             std::string name;
                             for (const char* c = info.param.title; *c != 0; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                                 else if (*c == ' ')
                                     name += '_';
                             return name;
                         });

TEST_F(BuildingPass, RoofMeetingANewWallCutsItIntoPiecesUnderAndAboveTheRoof) {
    AddLevel(doc, 2.5);
    CBuildingElement& wall = AddWall(doc, 0, 0.0, 0.0, 4.0, 0.0);
    // A lean-to against the wall, 2.0 high there and falling 1 m over 3 m: z = 2 + y / 3.
    AddRoof(doc, 0, {{0, 0, 2.0}, {4, 0, 2.0}, {4, -3, 1.0}, {0, -3, 1.0}});
    EXPECT_EQ(doc.GenerateWallPieces(0), 2);
    EXPECT_EQ(wall.m_nSplitState, ELEMENT_SPLIT_PARENT);
    EXPECT_NEAR(wall.m_dArea, 10.0, 1e-9);  // the parent keeps its whole outline
    ASSERT_EQ(Level(0).m_elements.size(), 4u);
    double total = 0.0;
    for (int i : {2, 3}) {
        const CBuildingElement& piece = *Level(0).m_elements[i];
        EXPECT_EQ(piece.m_nSplitState, ELEMENT_SPLIT_CHILD);
        EXPECT_EQ(piece.m_nSplitParentId, wall.m_nId);
        EXPECT_EQ(piece.m_strError, "");
        const auto [low, high] = piece.GetHeightRange();
        // 4 m wide: below the roof line 0 ... 2 (8 m²), above it 2 ... 2.5 (2 m²).
        EXPECT_NEAR(piece.m_dArea, 4.0 * (high - low), 1e-9);
        EXPECT_TRUE(std::fabs(high - 2.0) < 1e-9 || std::fabs(low - 2.0) < 1e-9);
        total += piece.m_dArea;
    }
    EXPECT_NEAR(total, 10.0, 1e-9);
}

TEST_F(BuildingPass, FloorAcrossTwoSpacesIsCutIntoOnePiecePerSpace) {
    AddLevel(doc, 2.5);
    AddSpace(doc, 0, 0.0, 0.0, 3.0, 4.0);
    AddSpace(doc, 0, 3.0, 0.0, 6.0, 4.0);
    CBuildingElement& floor = AddFloor(doc, 0, ELEMENT_KIND_FLOOR, 0.0, 0.0, 6.0, 4.0);
    EXPECT_EQ(doc.GenerateFloorPieces(0), 2);
    EXPECT_EQ(floor.m_nSplitState, ELEMENT_SPLIT_PARENT);
    ASSERT_EQ(Level(0).m_elements.size(), 5u);
    for (int i : {3, 4}) {
        const CBuildingElement& piece = *Level(0).m_elements[i];
        EXPECT_EQ(piece.m_nSplitParentId, floor.m_nId);
        EXPECT_NEAR(piece.m_dArea, 12.0, 1e-9);
        EXPECT_EQ(piece.m_strError, "");
    }

    // The whole pass keeps the cut: each piece lies in its space, and the parent that spans
    // both stops nothing.
    EXPECT_EQ(doc.CheckAndCorrectBuilding(MessageBoxOwner::mainWindow), 1)
        << testing::PrintToString(BoxTexts(ui));
    EXPECT_EQ(Level(0).m_elements[3]->m_nSpaceId1, Level(0).m_elements[0]->m_nId);
    EXPECT_EQ(Level(0).m_elements[4]->m_nSpaceId1, Level(0).m_elements[1]->m_nId);
    EXPECT_EQ(floor.m_nSpaceId1, 0);
}

TEST_F(BuildingPass, SpaceWithNothingAboveHoldsItsOutlineTimesTheLevelHeight) {
    AddLevel(doc, 2.5);
    CBuildingElement& space = AddSpace(doc, 0, 0.0, 0.0, 10.0, 5.0);
    EXPECT_EQ(doc.ComputeAirVolume(0, &space, MessageBoxOwner::mainWindow), 1);
    EXPECT_DOUBLE_EQ(space.m_dVolume, 125.0);
    EXPECT_EQ(doc.ComputeAirVolume(0, nullptr, MessageBoxOwner::mainWindow), 0);
}

TEST_F(BuildingPass, FloorAboveItsLevelBaseStopsTheSave) {
    AddLevel(doc, 2.5);
    AddFloor(doc, 0, ELEMENT_KIND_FLOOR, 0.0, 0.0, 4.0, 3.0, 0.01);
    EXPECT_EQ(doc.CheckAndCorrectBuilding(MessageBoxOwner::mainWindow), 0);
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"床・天井(ID:1,LEVEL:0) はその層に対して高さ"
                                                     "を持っています。"});
    EXPECT_EQ(ui.MessageBoxes()[0].request.icon, MessageBoxIcon::stop);
    EXPECT_EQ(ui.OpenProgressWindows(), 0);
    EXPECT_EQ(ui.WaitCursorDepth(), 0);
}

TEST_F(BuildingPass, WithdrawnElementsDoNotStopLaterSaves) {
    AddLevel(doc, 2.5);
    AddLevel(doc, 2.5);
    // As read back from a file: a withdrawn wall without an outline, a withdrawn earth floor on
    // an upper level. Their own checks would fail (no base line; earth floor off level 0).
    CBuildingElement& wall = AddWall(doc, 0, 0.0, 0.0, 4.0, 0.0, ELEMENT_EDIT_WITHDRAWN);
    wall.m_polygon.Reset();
    AddFloor(doc, 1, ELEMENT_KIND_EARTH_FLOOR, 0.0, 0.0, 4.0, 3.0).m_nEditState =
        ELEMENT_EDIT_WITHDRAWN;
    EXPECT_EQ(doc.CheckAndCorrectBuilding(MessageBoxOwner::mainWindow), 1)
        << ::testing::PrintToString(BoxTexts(ui));
    EXPECT_TRUE(ui.MessageBoxes().empty());
}

// A house of two levels:
//   level 0, 2.5 high: room A (0,0)-(4,3), its four walls drawn anticlockwise (the room lies
//     to the left of each), an earth floor under it, a 1 m x 1 m window in the south wall;
//   level 1, 2.0 high: the ceiling over A, an attic B over the same outline, and a lean-to
//     roof over B rising from 1.0 at y = 0 to 2.0 at y = 3.
class SmallHouse : public BuildingPass {
protected:
    SmallHouse() {
        AddLevel(doc, 2.5);
        AddLevel(doc, 2.0);
        room = &AddSpace(doc, 0, 0.0, 0.0, 4.0, 3.0);
        south = &AddWall(doc, 0, 0.0, 0.0, 4.0, 0.0);
        east = &AddWall(doc, 0, 4.0, 0.0, 4.0, 3.0);
        AddWall(doc, 0, 4.0, 3.0, 0.0, 3.0);
        AddWall(doc, 0, 0.0, 3.0, 0.0, 0.0);
        earth = &AddFloor(doc, 0, ELEMENT_KIND_EARTH_FLOOR, 0.0, 0.0, 4.0, 3.0);
        auto w = NewWallWindow(doc, 1.0, 0.0, 2.0, 0.0, 1.0, 2.0);
        w->m_nDependId = south->m_nId;
        window = &Place(doc, 0, std::move(w));
        ceiling = &AddFloor(doc, 1, ELEMENT_KIND_FLOOR, 0.0, 0.0, 4.0, 3.0);
        ceiling->m_nSubKind = FLOOR_TYPE_CEILING;
        attic = &AddSpace(doc, 1, 0.0, 0.0, 4.0, 3.0, SPACE_TYPE_ATTIC);
        roof = &AddRoof(doc, 1, {{0, 0, 1.0}, {4, 0, 1.0}, {4, 3, 2.0}, {0, 3, 2.0}});
    }
    CBuildingElement* room = nullptr;
    CBuildingElement* south = nullptr;
    CBuildingElement* east = nullptr;
    CBuildingElement* earth = nullptr;
    CBuildingElement* window = nullptr;
    CBuildingElement* ceiling = nullptr;
    CBuildingElement* attic = nullptr;
    CBuildingElement* roof = nullptr;
};

TEST_F(SmallHouse, PassesWithItsSpacesVolumesAndAreasWorkedOut) {
    ASSERT_EQ(doc.CheckAndCorrectBuilding(MessageBoxOwner::mainWindow), 1)
        << ::testing::PrintToString(BoxTexts(ui));
    // Corners only touch: nothing was cut.
    EXPECT_EQ(Level(0).m_elements.size(), 7u);
    EXPECT_EQ(Level(1).m_elements.size(), 3u);

    // A: 4 x 3 x 2.5; the earth floor under it and the ceiling over it lie at their levels'
    // bases and take nothing.
    EXPECT_NEAR(room->m_dVolume, 30.0, 1e-9);
    // B: 4 x 3 x 2.0 less the part above the roof, (2.0 - 1.5) x 12 with the roof's centroid
    // at 1.5: 24 - 6 = 18, the average roof height 1.5 times 12.
    EXPECT_NEAR(attic->m_dVolume, 18.0, 1e-9);

    // Every wall has the room on its first (left) side and nothing on the other; the room is
    // indoor, so each faces away from it: the south wall due south.
    for (int i = 1; i <= 4; ++i) {
        const CBuildingElement& wall = *Level(0).m_elements[i];
        EXPECT_EQ(wall.m_nSpaceId1, room->m_nId) << wall.m_strName;
        EXPECT_EQ(wall.m_nSpaceId2, 0) << wall.m_strName;
    }
    EXPECT_NEAR(std::fabs(south->m_dFacingAngle), kPi, 1e-12);
    EXPECT_NEAR(east->m_dFacingAngle, kPi / 2, 1e-12);

    // The earth floor has the room above it; the ceiling the attic above and the room below.
    EXPECT_EQ(earth->m_nSpaceId1, room->m_nId);
    EXPECT_EQ(earth->m_nSpaceId2, 0);
    EXPECT_EQ(ceiling->m_nSpaceId1, attic->m_nId);
    EXPECT_EQ(ceiling->m_nSpaceId2, room->m_nId);
    EXPECT_EQ(roof->m_nSpaceId2, attic->m_nId);
    for (CBuildingElement* e : {room, earth, ceiling, attic, roof})
        EXPECT_EQ(e->m_nLevel, e == room || e == earth ? 0 : 1);

    // The south wall, 4 x 2.5, less its 1 x 1 window; the window takes the wall's orientation.
    EXPECT_EQ(window->m_nDependId, south->m_nId);
    EXPECT_NEAR(window->m_dArea, 1.0, 1e-9);
    EXPECT_NEAR(south->m_dArea, 9.0, 1e-9);
    EXPECT_NEAR(east->m_dArea, 7.5, 1e-9);
    EXPECT_DOUBLE_EQ(window->m_dAzimuth, south->m_dAzimuth);
    EXPECT_DOUBLE_EQ(window->m_dFacingAngle, south->m_dFacingAngle);

    // Every phase showed its heading; the window is closed and the cursor normal again.
    std::vector<std::string> headings;
    for (const auto& line : ui.ProgressLines())
        if (line.line == 0)
            headings.push_back(line.text);
    EXPECT_EQ(headings, (std::vector<std::string>{"新規壁の分割", "新規子壁の生成",
                                                  "新規子床の生成", "建物要素の単独検査",
                                                  "建物要素の関連検査", "壁・基礎と屋根の関連検査",
                                                  "空間の気積", "依存関係による相互補正"}));
    EXPECT_EQ(ui.OpenProgressWindows(), 0);
    EXPECT_EQ(ui.WaitCursorDepth(), 0);
}

TEST_F(SmallHouse, WallThatNoLongerBoundsItsSpaceStopsThePass) {
    // Phase 6 on its own: the wall claims the room on its second side, where the room is not.
    doc.CheckAndCorrectBuilding(MessageBoxOwner::mainWindow);
    south->m_nSpaceId1 = 0;
    south->m_nSpaceId2 = room->m_nId;
    EXPECT_EQ(doc.CheckWallAgainstRoofs(0, south, MessageBoxOwner::mainWindow), 0);
    EXPECT_EQ(BoxTexts(ui).back(),
              "壁・基礎(ID:1,LEVEL:0)は、空間(ID:1,LEVEL:0)との関係が異常"
              "です。");
}

TEST_F(SmallHouse, WallTallerThanItsLevelIsAskedAbout) {
    SetUpright(*east, 4.0, 0.0, 4.0, 3.0, 0.0, 3.0);
    ui.AnswerMessageBox(MessageBoxResult::no);
    EXPECT_EQ(doc.CheckAndCorrectBuilding(MessageBoxOwner::mainWindow), 0);
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(
        ui.MessageBoxes()[0].request.text,
        "壁・基礎(ID:2,LEVEL:0) はその層に収まりきりません。\r\nこの 壁・基礎 は有効ですか？");
    EXPECT_EQ(ui.MessageBoxes()[0].request.buttons, MessageBoxButtons::yesNo);
}

}  // namespace
