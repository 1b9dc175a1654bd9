#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "ElementTestSupport.h"
#include "geometry/GeometryTolerance.h"
#include "model/BuildingElement.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kArcSecond = kPi / 180.0 / 3600.0;

// A horizontal rectangle at height z, given clockwise so that its first normal points down.
void MakeFlat(CBuildingElement& e, std::int32_t kind, double z = 0.0) {
    e.InitKind(kind);
    e.m_nId = 1;
    SetOutline(e, {{0, 0, z}, {0, 3, z}, {2, 3, z}, {2, 0, z}});
}

// A wall on the x axis whose top leans over by `lean` radians towards +y.
void MakeLeaningWall(CBuildingElement& e, double lean) {
    e.InitKind(ELEMENT_KIND_WALL);
    e.m_nId = 1;
    double h = 2.5;
    double dy = h * std::tan(lean);
    SetOutline(e, {{0, 0, 0}, {2, 0, 0}, {2, dy, h}, {0, dy, h}});
}

// A window on a wall: a 1 x 1 opening in the wall's plane.
void MakeWindow(CBuildingElement& e, std::int32_t hostKind) {
    e.InitKind(ELEMENT_KIND_WINDOW);
    e.m_nId = 1;
    e.m_nDependKind = hostKind;
    e.m_nDependId = 1;
    SetOutline(e, {{0.5, 0, 1}, {1.5, 0, 1}, {1.5, 0, 2}, {0.5, 0, 2}});
}

struct CheckCase {
    const char* what;
    std::function<void(CBuildingElement&)> make;
    int code;
    const char* message;  // "" for success; %s is the element's description
};

void RunCases(const std::vector<CheckCase>& cases) {
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        CBuildingElement e;
        c.make(e);
        EXPECT_EQ(e.Validate(), c.code) << e.m_strError;
        std::string expected = c.message;
        if (auto at = expected.find("%s"); at != std::string::npos)
            expected.replace(at, 2, e.Describe());
        EXPECT_EQ(e.m_strError, expected);
    }
}

}  // namespace

TEST(ElementCheck, CommonChecksInTheirOrder) {
    RunCases({
        {"ID 0 before anything else",
         [](CBuildingElement& e) {
             MakeWall(e, 2, 2.5);
             e.m_nId = 0;
             e.m_nEditState = 7;
             e.m_polygon.Reset();
         },
         -14, "%s ID=0 の要素は存在できません。"},
        {"edit state above 2",
         [](CBuildingElement& e) {
             MakeWall(e, 2, 2.5);
             e.m_nEditState = 3;
         },
         -26, "%s は継続フラグの内容が異常です。"},
        {"withdrawn with an empty outline",
         [](CBuildingElement& e) {
             MakeFlat(e, ELEMENT_KIND_OTHER);
             e.m_polygon.Reset();
             e.m_nEditState = ELEMENT_EDIT_WITHDRAWN;
         },
         0, ""},
        {"whole element with a parent ID",
         [](CBuildingElement& e) {
             MakeWall(e, 2, 2.5);
             e.m_nSplitParentId = 4;
         },
         -23, "%s には分割親要素ＩＤは不要です。"},
        {"split parent with a parent ID",
         [](CBuildingElement& e) {
             MakeWall(e, 2, 2.5);
             e.m_nSplitState = ELEMENT_SPLIT_PARENT;
             e.m_nSplitParentId = 4;
         },
         -22, "%s には分割親要素ＩＤは不要です。"},
        {"split child without a parent ID",
         [](CBuildingElement& e) {
             MakeWall(e, 2, 2.5);
             e.m_nSplitState = ELEMENT_SPLIT_CHILD;
         },
         -21, "%s には分割親要素ＩＤが必要です。"},
        {"unknown split state",
         [](CBuildingElement& e) {
             MakeWall(e, 2, 2.5);
             e.m_nSplitState = 3;
         },
         -23, "%s は禁止された分割状態です。"},
        {"two vertices",
         [](CBuildingElement& e) {
             MakeWall(e, 2, 2.5);
             SetOutline(e, {{0, 0, 0}, {2, 0, 0}});
         },
         -1, "%s の多角形の形状が異常です。"},
        {"thin triangle",
         [](CBuildingElement& e) {
             MakeFlat(e, ELEMENT_KIND_OTHER);
             SetOutline(e, {{0, 0, 0}, {1, 0, 0}, {0.5, 1.5e-9, 0}});
         },
         -2, "%s の面積が小さすぎます。"},
    });
}

TEST(ElementCheck, KindChecks) {
    RunCases({
        {"wall 0.1 arc second off vertical",
         [](CBuildingElement& e) { MakeLeaningWall(e, 0.1 * kArcSecond); }, -7,
         "%s は垂直ではありません。"},
        {"wall 0.0005 arc second off vertical",
         [](CBuildingElement& e) { MakeLeaningWall(e, 0.0005 * kArcSecond); }, 0, ""},
        {"wall with a host",
         [](CBuildingElement& e) {
             MakeWall(e, 2, 2.5);
             e.m_nDependId = 2;
         },
         -19, "%s は禁止された要素に依存しています。"},
        {"floor that slopes",
         [](CBuildingElement& e) {
             MakeFlat(e, ELEMENT_KIND_FLOOR);
             e.m_polygon.GetPoint(1)->z = 0.1;
             e.m_polygon.GetPoint(2)->z = 0.1;
         },
         -8, "%s は水平ではありません。"},
        {"earth floor on level 1",
         [](CBuildingElement& e) {
             MakeFlat(e, ELEMENT_KIND_EARTH_FLOOR);
             e.m_nLevel = 1;
         },
         -25, "%s はその層には存在できません。"},
        {"earth floor on level 0",
         [](CBuildingElement& e) { MakeFlat(e, ELEMENT_KIND_EARTH_FLOOR); }, 0, ""},
        {"vertical roof",
         [](CBuildingElement& e) {
             MakeWall(e, 2, 2.5);
             e.m_nKind = ELEMENT_KIND_ROOF;
         },
         -9, "%s は垂直になっています。"},
        {"sloping roof",
         [](CBuildingElement& e) {
             MakeFlat(e, ELEMENT_KIND_ROOF);
             e.m_polygon.GetPoint(1)->z = 1.0;
             e.m_polygon.GetPoint(2)->z = 1.0;
         },
         0, ""},
        {"split space",
         [](CBuildingElement& e) {
             MakeFlat(e, ELEMENT_KIND_SPACE);
             e.m_nSplitState = ELEMENT_SPLIT_PARENT;
         },
         -23, "%s は分割禁止です。"},
        {"space with a host",
         [](CBuildingElement& e) {
             MakeFlat(e, ELEMENT_KIND_SPACE);
             e.m_nDependKind = ELEMENT_KIND_WALL;
         },
         -19, "%s は禁止された要素に依存しています。"},
        {"window without a host ID",
         [](CBuildingElement& e) {
             MakeWindow(e, ELEMENT_KIND_WALL);
             e.m_nDependId = 0;
         },
         -20, "%s には依存する要素がありません。"},
        {"window on a door", [](CBuildingElement& e) { MakeWindow(e, ELEMENT_KIND_DOOR); }, -19,
         "%s は 壁・基礎、床・天井、屋根 以外には依存できません。"},
        {"split window",
         [](CBuildingElement& e) {
             MakeWindow(e, ELEMENT_KIND_WALL);
             e.m_nSplitState = ELEMENT_SPLIT_PARENT;
         },
         -23, "%s は分割禁止です。"},
        {"window on a wall", [](CBuildingElement& e) { MakeWindow(e, ELEMENT_KIND_WALL); }, 0, ""},
        {"parapet that leans",
         [](CBuildingElement& e) {
             MakeLeaningWall(e, 0.1);
             e.m_nKind = ELEMENT_KIND_PARAPET;
         },
         -7, "%s は垂直ではありません。"},
        {"parapet",
         [](CBuildingElement& e) {
             MakeWall(e, 2, 0.5);
             e.m_nKind = ELEMENT_KIND_PARAPET;
         },
         0, ""},
        {"eaves that slope",
         [](CBuildingElement& e) {
             MakeFlat(e, ELEMENT_KIND_EAVES);
             e.m_polygon.GetPoint(1)->z = 0.5;
             e.m_polygon.GetPoint(2)->z = 0.5;
         },
         -8, "%s は水平ではありません。"},
        {"other structure, horizontal",
         [](CBuildingElement& e) { MakeFlat(e, ELEMENT_KIND_OTHER, 4.0); }, 0, ""},
        {"kind 0",
         [](CBuildingElement& e) {
             MakeFlat(e, ELEMENT_KIND_OTHER);
             e.m_nKind = ELEMENT_KIND_NONE;
         },
         -12, "%s は利用できません。"},
        {"unknown kind",
         [](CBuildingElement& e) {
             MakeFlat(e, ELEMENT_KIND_OTHER);
             e.m_nKind = 700;
         },
         -12, "%s は利用できません。"},
    });
}

TEST(ElementCheck, DerivedGeometryOfAFloorAndAWall) {
    CBuildingElement floor;
    MakeFlat(floor, ELEMENT_KIND_FLOOR, 1.0);
    floor.m_dVolume = 9.0;
    ASSERT_EQ(floor.Validate(), 0) << floor.m_strError;
    EXPECT_NEAR(std::fabs(floor.m_dArea), 6.0, 1e-12);
    EXPECT_NEAR(std::fabs(floor.m_dProjectedArea), 6.0, 1e-12);
    EXPECT_NEAR(floor.m_dPerimeter, 10.0, 1e-12);
    EXPECT_GT(floor.m_plane.c, 0.0);  // turned to face up
    EXPECT_EQ(floor.m_dTilt, 0.0);
    EXPECT_EQ(floor.m_dAzimuth, 0.0);
    EXPECT_NEAR(floor.m_centroid.x, 1.0, 1e-12);
    EXPECT_NEAR(floor.m_centroid.y, 1.5, 1e-12);
    EXPECT_NEAR(floor.m_centroid.z, 1.0, 1e-12);
    EXPECT_NEAR(floor.m_widthLine.Length(), 3.0, 1e-12);  // the longest plan edge
    EXPECT_NEAR(floor.m_heightLine.Length(), 2.0, 1e-12);  // the depth across it
    EXPECT_NEAR(floor.m_dAreaRatio, 1.0, 1e-12);
    EXPECT_EQ(floor.m_dVolume, 0.0);
    EXPECT_EQ(floor.m_drawOutline.GetCount(), 4);
    // One bridge per edge, measured.
    ASSERT_EQ(floor.m_heatBridges.size(), 4u);
    EXPECT_NEAR(floor.m_heatBridges[0]->m_dLength, 3.0, 1e-12);
    EXPECT_NEAR(floor.m_heatBridges[1]->m_dLength, 2.0, 1e-12);

    CBuildingElement wall;
    MakeWall(wall, 2, 2.5);
    ASSERT_EQ(wall.Validate(), 0) << wall.m_strError;
    EXPECT_NEAR(wall.m_dTilt, kPi / 2, 1e-12);
    EXPECT_NEAR(wall.m_dAzimuth, kPi, 1e-12);  // its outline faces south
    EXPECT_NEAR(wall.m_centreLine.Length(), 2.0, 1e-12);
    EXPECT_NEAR(wall.m_widthLine.Length(), 2.0, 1e-12);
    EXPECT_NEAR(wall.m_heightLine.Length(), 2.5, 1e-12);
    // The plan view draws the wall as a band 0.1 wide around its base line.
    ASSERT_EQ(wall.m_drawOutline.GetCount(), 4);
    EXPECT_NEAR(std::fabs(wall.m_drawOutline.Area2D()), 0.2, 1e-12);
    ASSERT_EQ(wall.m_heatBridges.size(), 4u);
    EXPECT_NEAR(wall.m_heatBridges[1]->m_dLength, 2.5, 1e-12);

    EXPECT_NEAR(wall.m_dAreaRatio, 0.0, 1e-12);  // a wall has no plan area

    // A gable end, 4 wide and 2 high at the ridge: its height line gives width x height its
    // area, 4 m², not the 8 m² of the rectangle around it.
    CBuildingElement gable;
    gable.InitKind(ELEMENT_KIND_WALL);
    gable.m_nId = 2;
    SetOutline(gable, {{0, 0, 0}, {4, 0, 0}, {2, 0, 2}});
    ASSERT_EQ(gable.Validate(), 0) << gable.m_strError;
    EXPECT_NEAR(gable.m_widthLine.Length(), 4.0, 1e-12);
    EXPECT_NEAR(gable.m_heightLine.Length(), 1.0, 1e-12);
    EXPECT_NEAR(gable.m_heightLine.m_start.z, 0.0, 1e-12);

    // Kinds that keep no bridges lose them.
    CBuildingElement earth;
    MakeFlat(earth, ELEMENT_KIND_EARTH_FLOOR);
    earth.m_heatBridges.push_back(Bridge(0));
    ASSERT_EQ(earth.Validate(), 0);
    EXPECT_TRUE(earth.m_heatBridges.empty());
}

// Plan-measured kinds: width along the longest plan edge, height across it, and the share of
// that frame the outline covers, so that width x height x ratio is the plan area.
TEST(ElementCheck, PlanFrameAndAreaRatio) {
    struct Case {
        const char* what;
        std::int32_t kind;
        std::vector<ElementPoint> outline;
        double width;
        double height;
        double ratio;
    };
    const Case cases[] = {
        // An L: 4 x 3 less a 2 x 1 corner; the longest edge is the 4 m one.
        {"L-shaped floor", ELEMENT_KIND_FLOOR,
         {{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {2, 1, 0}, {2, 3, 0}, {0, 3, 0}}, 4.0, 3.0, 8.0 / 12.0},
        // A roof plane rising from y = 0 to y = 3 by 2.25 m: measured on the plan, 5 x 3.
        {"sloping roof", ELEMENT_KIND_ROOF,
         {{0, 0, 2.5}, {5, 0, 2.5}, {5, 3, 4.75}, {0, 3, 4.75}}, 5.0, 3.0, 1.0},
        // A right triangle measured along its diagonal side: 5 wide, 2.4 deep, half its frame.
        {"triangle", ELEMENT_KIND_FLOOR, {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, 5.0, 2.4, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBuildingElement e;
        e.InitKind(c.kind);
        e.m_nId = 1;
        e.m_polygon.Reset();
        for (const ElementPoint& p : c.outline)
            e.m_polygon.AddPoint(p.x, p.y, p.z);
        ASSERT_EQ(e.Validate(), 0) << e.m_strError;
        EXPECT_NEAR(e.m_widthLine.Length(), c.width, 1e-9);
        EXPECT_NEAR(e.m_heightLine.Length(), c.height, 1e-9);
        EXPECT_NEAR(e.m_dAreaRatio, c.ratio, 1e-9);
        EXPECT_NEAR(e.m_heightLine.m_start.z, e.m_widthLine.m_start.z, 1e-12);
    }
}

TEST(ElementCheck, OpeningOnAWallIsDrawnAsANarrowBandWithItsCanopy) {
    CBuildingElement window;
    MakeWindow(window, ELEMENT_KIND_WALL);
    window.m_dCanopyY1 = 0.6;
    window.m_dCanopyZ = 2.2;
    window.m_dFacingAngle = kPi;  // south
    ASSERT_EQ(window.Validate(), 0) << window.m_strError;
    EXPECT_NEAR(window.m_widthLine.Length(), 1.0, 1e-12);
    EXPECT_NEAR(window.m_heightLine.Length(), 1.0, 1e-12);
    ASSERT_EQ(window.m_drawOutline.GetCount(), 4);
    EXPECT_NEAR(std::fabs(window.m_drawOutline.Area2D()), 0.08, 1e-12);
    ASSERT_EQ(window.m_drawOutline2.GetCount(), 4);
    EXPECT_NEAR(std::fabs(window.m_drawOutline2.Area2D()), 0.6, 1e-12);
    for (int i = 0; i < 4; ++i) {
        EXPECT_LE(window.m_drawOutline2.GetPoint(i)->y, 1e-12);  // out on the south side
        EXPECT_EQ(window.m_drawOutline2.GetPoint(i)->z, 2.2);
    }
}

// The bars of a wall are laid across the plane as it faces: a facing on the other side of the
// south direction's wrap must not turn the plane over.
TEST(ElementCheck, WallPlaneFollowsItsFacingAcrossDueSouth) {
    auto firstBarX = [](double facing) {
        CBuildingElement wall;
        MakeWall(wall, 3, 2.5);  // outline normal due south, azimuth pi
        wall.m_dFacingAngle = facing;
        wall.m_heatBridges.push_back(Bridge(CHeatBridge::kVerticalBars, 2));
        EXPECT_EQ(wall.Validate(), 0) << wall.m_strError;
        EXPECT_EQ(wall.m_verticalBars.GetCount(), 4);
        EXPECT_NEAR(CBuildingElement::LineSetLength(wall.m_verticalBars), 5.0, 1e-9);
        return wall.m_verticalBars.GetCount() > 0 ? wall.m_verticalBars.GetPoint(0)->x : -1.0;
    };
    const double asDrawn = firstBarX(kPi);
    const double turned = firstBarX(0.0);
    EXPECT_NE(asDrawn, turned);  // turning over is visible in the order of the bars
    EXPECT_EQ(firstBarX(-kPi + 0.5 * ANGLE_EPSILON), asDrawn);
    EXPECT_EQ(firstBarX(kPi - 0.5 * ANGLE_EPSILON), asDrawn);
}

TEST(ElementCheck, ReaderChecksTheElementItLoads) {
    CBuildingElement stored;
    MakeWall(stored, 2, 2.5);
    stored.m_dVolume = 4.0;
    CBuildingElement read;
    LoadRecord(read, StoreRecord(stored));
    EXPECT_NEAR(read.m_dArea, 5.0, 1e-12);
    EXPECT_EQ(read.m_heatBridges.size(), 4u);
    EXPECT_EQ(read.m_dVolume, 0.0);  // the document computes every volume again before saving
}
