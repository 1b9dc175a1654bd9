/*
 * Exercises CheckRelation and CheckSpaceRelation of CBuildingElement on small hand-built geometry:
 * rectangles in plan, upright faces standing on a plan segment, and windows in the plane y = 0.
 * Each test builds elements with the helpers below, runs a check on one element against another,
 * then reads back the returned code, m_strError and the fields the check writes (space IDs, facing
 * angle, tilt, host ID). Many pairs are checked from both sides, showing that one kind hands the
 * pair to the other's check and the caller's m_strError then holds a message naming the other
 * element first. Expected messages are built from Describe() through D, so they follow any change
 * to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "ElementTestSupport.h"
#include "model/BuildingElement.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Shared first step of every builder below; ID and level are written only after InitKind has run,
// and callers still give the outline through SetOutline.
void Init(CBuildingElement& e, std::int32_t kind, std::int32_t id, std::int32_t level) {
    e.InitKind(kind);
    e.m_nId = id;
    e.m_nLevel = level;
}

// A horizontal rectangle, counter-clockwise in plan, at height z.
void MakeRect(CBuildingElement& e, std::int32_t kind, std::int32_t id, std::int32_t level,
              double x0, double y0, double x1, double y1, double z = 0.0) {
    Init(e, kind, id, level);
    // Corners go (x0,y0), (x1,y0), (x1,y1), (x0,y1); with x0 < x1 and y0 < y1 this is
    // counter-clockwise, e.g. 0, 0, 4, 3 gives the 4 by 3 space used throughout.
    SetOutline(e, {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
}

// A vertical face standing on the plan segment, `height` high.
void MakeUpright(CBuildingElement& e, std::int32_t kind, std::int32_t id, std::int32_t level,
                 double x0, double y0, double x1, double y1, double height = 2.5) {
    Init(e, kind, id, level);
    // The bottom edge runs from (x0,y0) to (x1,y1), so swapping the ends reverses the face; the
    // westwards case in WallAgainstSpace relies on this to move the space ID to the other side.
    SetOutline(e, {{x0, y0, 0}, {x1, y1, 0}, {x1, y1, height}, {x0, y0, height}});
}

// A window in the plane y = 0 from x0 to x1, at heights 1 to 2.
void MakeWindow(CBuildingElement& e, std::int32_t id, std::int32_t hostKind, double x0, double x1) {
    Init(e, ELEMENT_KIND_WINDOW, id, 0);
    // 99 is an ID no other element here carries, so a check that leaves m_nDependId at 99 is seen
    // not to have bound the window to the host it was checked against.
    e.m_nDependKind = hostKind;
    e.m_nDependId = 99;
    SetOutline(e, {{x0, 0, 1}, {x1, 0, 1}, {x1, 0, 2}, {x0, 0, 2}});
}

// Expected messages compare against Describe() output rather than fixed names, so only the wording
// around the descriptions is pinned.
std::string D(const CBuildingElement& e) {
    return e.Describe();
}

}  // namespace

TEST(ElementRelation, IdentityValidationAndWithdrawnElements) {
    CBuildingElement a;
    CBuildingElement b;
    MakeUpright(a, ELEMENT_KIND_WALL, 3, 0, 0, 0, 4, 0);
    MakeUpright(b, ELEMENT_KIND_WALL, 3, 0, 0, 5, 4, 5);
    // An element checked against itself gives -13; a different object with the same ID 3 gives
    // -15.
    EXPECT_EQ(a.CheckRelation(a), -13);
    EXPECT_EQ(a.m_strError, "二つの 壁・基礎 は実体が同一のものです。");
    EXPECT_EQ(a.CheckRelation(b), -15);
    EXPECT_EQ(a.m_strError, "二つの 壁・基礎 は同一のID(3)を持っています。");

    // ID 0 makes the pair uncheckable: -14, with a message built from both descriptions.
    b.m_nId = 0;
    EXPECT_EQ(a.CheckRelation(b), -14);
    EXPECT_EQ(a.m_strError, D(a) + " は " + D(b) + " との関係を検証できません。");

    // Once the other element is withdrawn the check returns 0 and clears the message left by the
    // previous call, so an empty m_strError goes with success.
    b.m_nEditState = ELEMENT_EDIT_WITHDRAWN;
    EXPECT_EQ(a.CheckRelation(b), 0);
    EXPECT_TRUE(a.m_strError.empty());
}

TEST(ElementRelation, SplitParentAndChildMustShareAPlane) {
    CBuildingElement parent;
    CBuildingElement child;
    MakeUpright(parent, ELEMENT_KIND_WALL, 1, 0, 0, 0, 4, 0);
    parent.m_nSplitState = ELEMENT_SPLIT_PARENT;
    // The child lies on the parent's segment at 1..3, in the same vertical plane y = 0; both
    // directions of the check accept it.
    MakeUpright(child, ELEMENT_KIND_WALL, 2, 0, 1, 0, 3, 0);
    child.m_nSplitState = ELEMENT_SPLIT_CHILD;
    child.m_nSplitParentId = 1;
    EXPECT_EQ(parent.CheckRelation(child), 0) << parent.m_strError;
    EXPECT_EQ(child.CheckRelation(parent), 0) << child.m_strError;

    // After the rebuild the split state and parent ID are set again; the new segment x = 2 stands
    // across the parent's plane, and the child's check gives -24.
    MakeUpright(child, ELEMENT_KIND_WALL, 2, 0, 2, -1, 2, 1);  // across the parent
    child.m_nSplitState = ELEMENT_SPLIT_CHILD;
    child.m_nSplitParentId = 1;
    EXPECT_EQ(child.CheckRelation(parent), -24);
    EXPECT_EQ(child.m_strError,
              "分割親" + D(parent) + " は 分割子" + D(child) + " と同一平面を構成していません。");
}

TEST(ElementRelation, WallAgainstSpace) {
    struct Case {
        const char* what;
        double x0, y0, x1, y1;
        std::int32_t spaceType;
        int code;
        std::int32_t space1, space2;
        double facing;
    };
    // Preset into the wall's facing angle, so a case expecting 0.5 shows the check did not write
    // it.
    const double untouched = 0.5;
    // Against the 4 by 3 space at the origin: a wall on the south edge eastwards fills m_nSpaceId2
    // with 7 and westwards m_nSpaceId1, so direction picks the side; the east edge sets facing
    // pi/2; an attic space fills the ID but leaves facing alone; a wall inside fills both IDs and
    // sets facing 0; crossing or running past the outline gives -18 with no IDs; a wall elsewhere
    // gives 0 and changes nothing.
    const Case cases[] = {
        {"along the south edge, eastwards", 0, 0, 4, 0, SPACE_TYPE_INDOOR, 0, 7, 0, kPi},
        {"along the south edge, westwards", 4, 0, 0, 0, SPACE_TYPE_INDOOR, 0, 0, 7, kPi},
        {"along the east edge", 4, 0, 4, 3, SPACE_TYPE_INDOOR, 0, 7, 0, kPi / 2},
        {"along the edge of an attic", 0, 0, 4, 0, SPACE_TYPE_ATTIC, 0, 7, 0, untouched},
        {"inside", 1, 1, 3, 1, SPACE_TYPE_INDOOR, 0, 7, 7, 0.0},
        {"across the outline", 2, 1, 2, 5, SPACE_TYPE_INDOOR, -18, 0, 0, untouched},
        {"along the edge and beyond", -2, 0, 2, 0, SPACE_TYPE_INDOOR, -18, 0, 0, untouched},
        {"outside", 0, 5, 4, 5, SPACE_TYPE_INDOOR, 0, 0, 0, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBuildingElement space;
        MakeRect(space, ELEMENT_KIND_SPACE, 7, 0, 0, 0, 4, 3);
        // Rebuilt each pass because the sub kind and the message differ per case.
        space.m_nSubKind = c.spaceType;
        CBuildingElement wall;
        MakeUpright(wall, ELEMENT_KIND_WALL, 1, 0, c.x0, c.y0, c.x1, c.y1);
        wall.m_dFacingAngle = untouched;
        EXPECT_EQ(wall.CheckRelation(space), c.code) << wall.m_strError;
        EXPECT_EQ(wall.m_nSpaceId1, c.space1);
        EXPECT_EQ(wall.m_nSpaceId2, c.space2);
        EXPECT_NEAR(wall.m_dFacingAngle, c.facing, 1e-12);
        if (c.code == -18) {
            EXPECT_EQ(wall.m_strError, D(wall) + " は " + D(space) +
                                           " と交差しています。\r\n壁・基礎 は 空間 "
                                           "の輪郭と交差してはなりません。");
        }
        // The space's side of the check leads to the same result.
        CBuildingElement wall2;
        // A fresh wall is needed because the first check already wrote space IDs and facing into
        // wall.
        MakeUpright(wall2, ELEMENT_KIND_WALL, 1, 0, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(space.CheckRelation(wall2), c.code);
        // Equal messages show the space hands the pair to the wall's check and takes back its
        // text.
        EXPECT_EQ(space.m_strError, wall2.m_strError);
    }
}

TEST(ElementRelation, WallsMeetOnlyAtTheirEnds) {
    struct Case {
        const char* what;
        double x0, y0, x1, y1;  // the second wall; the first runs from (0,0) to (4,0)
        bool established;
        int code;
    };
    // The first wall runs (0,0)-(4,0). A crossing away from the ends passes while both are new but
    // gives -17 once b is established; a T meeting mid-wall also gives -17, an L meeting at the
    // end point (4,0) gives 0. Collinear walls sharing 2..4 give -16 even when both are new.
    const Case cases[] = {
        {"X, both new", 2, -2, 2, 2, false, 0},
        {"X, one established", 2, -2, 2, 2, true, -17},
        {"T, established", 2, 0, 2, 3, true, -17},
        {"L, established", 4, 0, 4, 3, true, 0},
        {"apart, established", 0, 2, 4, 2, true, 0},
        {"overlapping in one plane", 2, 0, 6, 0, false, -16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBuildingElement a;
        CBuildingElement b;
        MakeUpright(a, ELEMENT_KIND_WALL, 1, 0, 0, 0, 4, 0);
        MakeUpright(b, ELEMENT_KIND_WALL, 2, 0, c.x0, c.y0, c.x1, c.y1);
        if (c.established)
            b.m_nEditState = ELEMENT_EDIT_ESTABLISHED;
        EXPECT_EQ(a.CheckRelation(b), c.code) << a.m_strError;
        if (c.code == -17) {
            EXPECT_EQ(a.m_strError, D(a) + " は " + D(b) +
                                        " と交差しています。\r\n壁・基礎 と 壁・基礎 "
                                        "の端点以外での接触は禁止です。");
        }
        if (c.code == -16) {
            EXPECT_EQ(a.m_strError, D(a) + " は " + D(b) +
                                        " と重合しています。\r\n壁・基礎 と 壁・基礎 "
                                        "の重合は禁止です。");
        }
        // On another level nothing is compared.
        b.m_nLevel = 1;
        EXPECT_EQ(a.CheckRelation(b), 0);
    }
}

TEST(ElementRelation, OpeningsOnTheirHosts) {
    CBuildingElement wall;
    MakeUpright(wall, ELEMENT_KIND_WALL, 5, 0, 0, 0, 4, 0);

    CBuildingElement window;
    // Window x 1..2 at heights 1..2 lies inside the wall's 0..4 by 0..2.5 in the same plane y = 0.
    MakeWindow(window, 1, ELEMENT_KIND_WALL, 1, 2);
    EXPECT_EQ(window.CheckRelation(wall), 0) << window.m_strError;
    EXPECT_EQ(window.m_nDependId, 5);  // the host it lies on

    // Recorded on a floor while lying on a wall: a warning.
    MakeWindow(window, 1, ELEMENT_KIND_FLOOR, 1, 2);
    // A recorded host kind that disagrees with the host found gives 1 rather than a negative code,
    // and the host ID stays as it was.
    EXPECT_EQ(window.CheckRelation(wall), 1);
    EXPECT_EQ(window.m_strError, D(window) + " は " + D(wall) +
                                     " に搭載されていますが、\r\nこの 窓 は 床・天井 "
                                     "に関連付けされています。");
    EXPECT_EQ(window.m_nDependId, 99);

    // On a split parent the host ID is left alone.
    MakeWindow(window, 1, ELEMENT_KIND_WALL, 1, 2);
    // Reset after this case because wall is reused below.
    wall.m_nSplitState = ELEMENT_SPLIT_PARENT;
    EXPECT_EQ(window.CheckRelation(wall), 0);
    EXPECT_EQ(window.m_nDependId, 99);
    wall.m_nSplitState = ELEMENT_SPLIT_NONE;

    // Past the wall's end: the wall answers with the window's message.
    MakeWindow(window, 1, ELEMENT_KIND_WALL, 3, 5);
    const std::string outside = D(window) + " は " + D(wall) +
                                " の内部に収まりません。\r\n壁・基礎 の輪郭を貫く 窓 "
                                "は存在できません。";
    EXPECT_EQ(window.CheckRelation(wall), -18);
    EXPECT_EQ(window.m_strError, outside);
    // The wall's own check gives the same code and the identical text, naming the window first.
    EXPECT_EQ(wall.CheckRelation(window), -18);
    EXPECT_EQ(wall.m_strError, outside);

    // Through the wall's plane.
    Init(window, ELEMENT_KIND_WINDOW, 3, 0);
    window.m_nDependKind = ELEMENT_KIND_WALL;
    window.m_nDependId = 5;
    SetOutline(window, {{2, -0.5, 1}, {2, 0.5, 1}, {2, 0.5, 2}, {2, -0.5, 2}});
    EXPECT_EQ(window.CheckRelation(wall), -17);
    EXPECT_EQ(window.m_strError, D(window) + " は " + D(wall) +
                                     " と交差しています。\r\n壁・基礎 の平面を貫く 窓 "
                                     "は存在できません。");

    // Two openings on one spot.
    CBuildingElement a;
    CBuildingElement b;
    MakeWindow(a, 1, ELEMENT_KIND_WALL, 1, 2);
    MakeWindow(b, 2, ELEMENT_KIND_WALL, 1.5, 2.5);
    // a spans 1..2 and b 1.5..2.5 in one plane, overlapping on 1.5..2.
    EXPECT_EQ(a.CheckRelation(b), -16);
    EXPECT_EQ(b.CheckRelation(window), -18);  // one passes through the other
    EXPECT_EQ(b.m_strError, D(b) + " は " + D(window) +
                                " と干渉しています。\r\n窓 と 窓 は相互に干渉してはなりません。");
}

TEST(ElementRelation, FloorsAndRoofsAgainstSpaces) {
    CBuildingElement room;   // level 1
    CBuildingElement below;  // level 0
    // The room is level 1 at height 3, the space below level 0 at height 0, both covering 0..4 by
    // 0..3.
    MakeRect(room, ELEMENT_KIND_SPACE, 7, 1, 0, 0, 4, 3, 3.0);
    MakeRect(below, ELEMENT_KIND_SPACE, 8, 0, 0, 0, 4, 3, 0.0);

    CBuildingElement floor;
    MakeRect(floor, ELEMENT_KIND_FLOOR, 1, 1, 1, 1, 3, 2, 3.0);
    EXPECT_EQ(floor.CheckRelation(room), 0) << floor.m_strError;
    EXPECT_EQ(floor.m_nSpaceId1, 7);
    EXPECT_EQ(floor.m_dTilt, kPi);                                 // a space above and none below
    EXPECT_EQ(below.CheckRelation(floor), 0) << below.m_strError;  // redirected
    EXPECT_EQ(floor.m_nSpaceId2, 8);
    // Once a space lies on each side, tilt becomes 0.
    EXPECT_EQ(floor.m_dTilt, 0.0);

    // Across the room's outline.
    MakeRect(floor, ELEMENT_KIND_FLOOR, 1, 1, 3, 1, 6, 2, 3.0);
    const std::string across = D(floor) + " は " + D(room) +
                               " の境界線を跨いでいます。\r\n床・天井 は 空間 "
                               "の境界線を跨いではなりません。";
    EXPECT_EQ(floor.CheckRelation(room), -18);
    EXPECT_EQ(floor.m_strError, across);
    EXPECT_EQ(room.CheckRelation(floor), -18);
    EXPECT_EQ(room.m_strError, across);  // the space's caller sees the reason too

    // Split along the room's outline, the same floor is a parent whose pieces take the spaces:
    // the parent itself takes none and is no reason to stop.
    floor.m_nSplitState = ELEMENT_SPLIT_PARENT;
    // Zeroed first, so a 0 afterwards shows the parent was not given the room.
    floor.m_nSpaceId1 = 0;
    EXPECT_EQ(floor.CheckRelation(room), 0) << floor.m_strError;
    EXPECT_EQ(room.CheckRelation(floor), 0) << room.m_strError;
    EXPECT_EQ(floor.m_nSpaceId1, 0);
    floor.m_nSplitState = ELEMENT_SPLIT_NONE;

    // Floors on one level may not overlap.
    CBuildingElement other;
    // An earth floor on level 0 is not compared with the level-1 floor, although their plans
    // overlap on x 5..6.
    MakeRect(other, ELEMENT_KIND_EARTH_FLOOR, 2, 1, 5, 1, 7, 2, 3.0);
    other.m_nLevel = 0;
    EXPECT_EQ(floor.CheckRelation(other), 0);  // another level
    MakeRect(other, ELEMENT_KIND_FLOOR, 2, 1, 5, 1, 7, 2, 3.0);
    // Same kind and level, overlapping on x 5..6 by y 1..2.
    EXPECT_EQ(floor.CheckRelation(other), -16);

    // A roof within the room takes it as the space below it.
    CBuildingElement roof;
    Init(roof, ELEMENT_KIND_ROOF, 3, 1);
    // Sloped from z 5 at y = 0 to z 6 at y = 2, above the room's height 3 and within its plan.
    SetOutline(roof, {{0, 0, 5}, {4, 0, 5}, {4, 2, 6}, {0, 2, 6}});
    EXPECT_EQ(roof.CheckRelation(room), 0) << roof.m_strError;
    EXPECT_EQ(roof.m_nSpaceId2, 7);

    // A wall under the roof: the roof's caller gets the wall's message.
    CBuildingElement wall;
    MakeUpright(wall, ELEMENT_KIND_WALL, 4, 1, 1, 1, 3, 1);
    EXPECT_EQ(roof.CheckRelation(wall), -17);
    EXPECT_EQ(roof.m_strError, D(wall) + " は " + D(roof) +
                                   " と交差しています。\r\n壁・基礎 は 屋根 "
                                   "の内側には存在できません。");
}

TEST(ElementRelation, ParapetsEavesAndSpaces) {
    CBuildingElement space;
    MakeRect(space, ELEMENT_KIND_SPACE, 7, 0, 0, 0, 4, 3);
    CBuildingElement parapet;
    // The parapet runs along x = 2 from y 1 to 5, crossing the space's north edge at y = 3; the
    // eaves at 1..3 by 2..4 overlap the space on 1..3 by 2..3.
    MakeUpright(parapet, ELEMENT_KIND_PARAPET, 1, 0, 2, 1, 2, 5, 0.5);
    CBuildingElement eaves;
    MakeRect(eaves, ELEMENT_KIND_EAVES, 2, 0, 1, 2, 3, 4, 2.5);

    const std::string parapetAcross = D(space) + " は " + D(parapet) +
                                      " と交差しています。\r\nパラペット は 空間 "
                                      "の輪郭と交差してはなりません。";
    EXPECT_EQ(space.CheckRelation(parapet), -18);
    EXPECT_EQ(space.m_strError, parapetAcross);
    // Both entry points give the same code and message.
    EXPECT_EQ(space.CheckSpaceRelation(parapet), -18);
    EXPECT_EQ(space.m_strError, parapetAcross);
    // The parapet crosses the eaves along x = 2 between y 2 and 4.
    EXPECT_EQ(parapet.CheckRelation(eaves), -18);
    EXPECT_EQ(eaves.CheckRelation(parapet), -18);  // redirected

    EXPECT_EQ(space.CheckRelation(eaves), -16);
    EXPECT_EQ(space.CheckSpaceRelation(eaves), -16);
    EXPECT_EQ(space.m_strError, D(space) + " は " + D(eaves) +
                                    " と重合しています。\r\n空間 と 軒・庇 の重合は禁止です。");

    CBuildingElement otherEaves;
    MakeRect(otherEaves, ELEMENT_KIND_EAVES, 3, 0, 2, 3, 5, 5, 2.5);
    // otherEaves 2..5 by 3..5 overlaps eaves on 2..3 by 3..4.
    EXPECT_EQ(eaves.CheckRelation(otherEaves), -16);

    // Parapets meet like walls, and a parapet may not run along a wall.
    CBuildingElement parapet2;
    MakeUpright(parapet2, ELEMENT_KIND_PARAPET, 4, 0, 0, 3, 4, 3, 0.5);
    // These parapets cross at (2,3) while both are new and still give -17, unlike two new walls
    // crossing in an X.
    EXPECT_EQ(parapet.CheckRelation(parapet2), -17);
    CBuildingElement wall;
    MakeUpright(wall, ELEMENT_KIND_WALL, 5, 0, 1, 3, 3, 3);
    // parapet2 and the wall share the line y = 3 over x 1..3.
    EXPECT_EQ(parapet2.CheckRelation(wall), -16);  // redirected to the wall's check
}

TEST(ElementRelation, SpaceCheckAgainstOthers) {
    CBuildingElement wall;
    MakeUpright(wall, ELEMENT_KIND_WALL, 1, 0, 0, 0, 4, 0);
    // Called on an element that is no space: -12 with no message.
    EXPECT_EQ(wall.CheckSpaceRelation(wall), -12);
    EXPECT_TRUE(wall.m_strError.empty());

    CBuildingElement space;
    MakeRect(space, ELEMENT_KIND_SPACE, 7, 0, 0, 0, 4, 3);
    CBuildingElement next;
    MakeRect(next, ELEMENT_KIND_SPACE, 8, 0, 4, 0, 6, 3);
    // Touching along x = 4 is allowed; sharing x 3..4 is not.
    EXPECT_EQ(space.CheckSpaceRelation(next), 0);  // side by side
    MakeRect(next, ELEMENT_KIND_SPACE, 8, 0, 3, 0, 6, 3);
    EXPECT_EQ(space.CheckSpaceRelation(next), -16);
    next.m_nLevel = 1;
    EXPECT_EQ(space.CheckSpaceRelation(next), 0);

    // A roof across the space: the refusal carries the roof's reason in the space.
    CBuildingElement roof;
    Init(roof, ELEMENT_KIND_ROOF, 3, 0);
    SetOutline(roof, {{2, 0, 5}, {6, 0, 5}, {6, 2, 6}, {2, 2, 6}});
    // The roof spans x 2..6, across the space's east edge at 4; the message names the roof first.
    EXPECT_EQ(space.CheckSpaceRelation(roof), -18);
    EXPECT_EQ(space.m_strError, D(roof) + " は " + D(space) +
                                    " の境界線を跨いでいます。\r\n屋根 は 空間 "
                                    "の境界線を跨いではなりません。");
    // Walls are not this check's business.
    EXPECT_EQ(space.CheckSpaceRelation(wall), 0);
}
