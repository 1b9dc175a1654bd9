// The grid's values: defaults, repair, validity, snapping and its archive record.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/ArchiveTestSupport.h"
#include "geometry/3DPoint.h"
#include "model/Grid.h"

namespace {

// Damaged values for the repair, validity and archive tests.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Covers the twelve fields that Schema2Record writes. m_extent and m_rcPixels are not part of the
// record; in the drawing tests they come from Draw.
void ExpectSameStoredFields(const CGrid& actual, const CGrid& expected) {
    EXPECT_EQ(actual.m_bShow, expected.m_bShow);
    EXPECT_EQ(actual.m_bShowXAxis, expected.m_bShowXAxis);
    EXPECT_EQ(actual.m_bShowYAxis, expected.m_bShowYAxis);
    EXPECT_EQ(actual.m_nStyle, expected.m_nStyle);
    EXPECT_EQ(actual.m_origin, expected.m_origin);
    EXPECT_EQ(actual.m_pitch, expected.m_pitch);
    EXPECT_EQ(actual.m_nDivX, expected.m_nDivX);
    EXPECT_EQ(actual.m_nDivY, expected.m_nDivY);
    EXPECT_EQ(actual.m_nRadius, expected.m_nRadius);
    EXPECT_EQ(actual.m_crGrid, expected.m_crGrid);
    EXPECT_EQ(actual.m_crXAxis, expected.m_crXAxis);
    EXPECT_EQ(actual.m_crYAxis, expected.m_crYAxis);
}

// A grid of pitch 0.5 x 0.25 with 2 divisions each: every line lies on a binary fraction, so
// halfway cases are exact.
CGrid ExactGrid(CRealPoint origin = CRealPoint()) {
    CGrid grid;
    grid.m_origin = origin;
    grid.m_pitch = CRealSize(0.5, 0.25);
    grid.m_nDivX = 2;
    grid.m_nDivY = 2;
    return grid;
}

// Reset zeroes every field, including the extent and pixel rectangle, which leaves an invalid
// grid. SetDefaults brings the stored fields back to the constructor's values.
TEST(Grid, DefaultsResetAndStyles) {
    CGrid grid;
    EXPECT_EQ(grid.m_bShow, 1);
    EXPECT_EQ(grid.m_bShowXAxis, 1);
    EXPECT_EQ(grid.m_bShowYAxis, 1);
    EXPECT_EQ(grid.m_nStyle, 2);
    EXPECT_EQ(grid.m_origin, CRealPoint(0.0, 0.0));
    EXPECT_EQ(grid.m_pitch, CRealSize(0.455, 0.455));
    EXPECT_EQ(grid.m_nDivX, 10);
    EXPECT_EQ(grid.m_nDivY, 10);
    EXPECT_EQ(grid.m_nRadius, 3);
    EXPECT_EQ(grid.m_crGrid, 0x02C0C0C0u);
    EXPECT_EQ(grid.m_crXAxis, 0x02FF0000u);
    EXPECT_EQ(grid.m_crYAxis, 0x02FF0000u);
    EXPECT_EQ(grid.m_extent, CRealRect(-10, -10, 10, 10));
    EXPECT_EQ(grid.m_rcPixels, CRect(0, 0, 100, 100));
    EXPECT_TRUE(grid.IsValid());

    grid.Reset();
    EXPECT_EQ(grid.m_bShow + grid.m_bShowXAxis + grid.m_bShowYAxis + grid.m_nStyle, 0);
    EXPECT_EQ(grid.m_origin, CRealPoint());
    EXPECT_EQ(grid.m_pitch, CRealSize());
    EXPECT_EQ(grid.m_nDivX + grid.m_nDivY + grid.m_nRadius, 0);
    EXPECT_EQ(grid.m_crGrid | grid.m_crXAxis | grid.m_crYAxis, 0u);
    EXPECT_EQ(grid.m_extent, CRealRect());
    EXPECT_TRUE(grid.m_rcPixels.IsRectEmpty());
    EXPECT_FALSE(grid.IsValid());
    grid.SetDefaults();
    ExpectSameStoredFields(grid, CGrid());

    // Style codes are not contiguous: indices 0 to 4 map to codes 0, 1, 2, 7, 8. An index outside
    // that range gives -1, and a code outside the set gives an empty name.
    ASSERT_EQ(CGrid::StyleCount(), 5);
    const std::int32_t codes[] = {0, 1, 2, 7, 8};
    const char* names[] = {"なし", "点", "線", "矩形", "丸"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CGrid::StyleCode(i), codes[i]);
        EXPECT_EQ(CGrid::StyleName(codes[i]), names[i]);
    }
    EXPECT_EQ(CGrid::StyleCode(-1), -1);
    EXPECT_EQ(CGrid::StyleCode(5), -1);
    for (std::int32_t code : {3, 4, 5, 6, 9, -1})
        EXPECT_TRUE(CGrid::StyleName(code).empty()) << code;
}

// Repair takes magnitudes and turns a zero (also -0.0) or NaN pitch into 1.0 and zero divisions
// into 1. INT_MIN becomes INT_MAX instead of overflowing on negation, and -infinity becomes
// +infinity. Values that are only too large, such as 250 or 1000, stay for IsValid to reject.
TEST(Grid, RepairValues) {
    struct Row {
        double pitch;
        double repairedPitch;
        std::int32_t divisions;
        std::int32_t repairedDivisions;
    };
    const Row rows[] = {
        {0.455, 0.455, 10, 10},
        {0.0, 1.0, 0, 1},
        {-0.0, 1.0, 1, 1},
        {-0.9, 0.9, -5, 5},
        {kNaN, 1.0, INT_MIN, INT_MAX},  // damaged values: no NaN, no overflow
        {-kInf, kInf, -100, 100},
        {250.0, 250.0, 1000, 1000},  // out of range values are left to IsValid
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.pitch << " / " << row.divisions);
        CGrid grid;
        grid.m_pitch = CRealSize(row.pitch, row.pitch);
        grid.m_nDivX = grid.m_nDivY = row.divisions;
        grid.RepairValues();
        EXPECT_EQ(grid.m_pitch, CRealSize(row.repairedPitch, row.repairedPitch));
        EXPECT_EQ(grid.m_nDivX, row.repairedDivisions);
        EXPECT_EQ(grid.m_nDivY, row.repairedDivisions);
    }

    // A copy takes every field and is repaired.
    CGrid broken;
    broken.m_nStyle = 8;
    broken.m_origin = CRealPoint(1.5, -2.0);
    broken.m_pitch = CRealSize(-0.3, 0.0);
    broken.m_nDivX = 0;
    broken.m_nDivY = -4;
    broken.m_crGrid = 0x02123456;
    broken.m_extent = CRealRect(1, 2, 3, 4);
    broken.m_rcPixels = CRect(5, 6, 7, 8);
    CGrid copy;
    copy.CopyFrom(broken);
    broken.RepairValues();
    ExpectSameStoredFields(copy, broken);
    EXPECT_EQ(copy.m_pitch, CRealSize(0.3, 1.0));
    EXPECT_EQ(copy.m_extent, broken.m_extent);
    EXPECT_EQ(copy.m_rcPixels, broken.m_rcPixels);
}

// The rows pin the ranges: style one of the five codes; each pitch finite, above 0 and below 100
// (1e-12 passes, 100 fails); each division count 1 to 100.
TEST(Grid, Validity) {
    struct Row {
        const char* what;
        void (*change)(CGrid&);
        bool valid;
    };
    const Row rows[] = {
        {"defaults", [](CGrid&) {}, true},
        {"every style code", [](CGrid& g) { g.m_nStyle = 8; }, true},
        {"style 0 is a named style", [](CGrid& g) { g.m_nStyle = 0; }, true},
        {"style 3", [](CGrid& g) { g.m_nStyle = 3; }, false},
        {"pitch x 100", [](CGrid& g) { g.m_pitch.cx = 100.0; }, false},
        {"pitch y just below 100", [](CGrid& g) { g.m_pitch.cy = 99.999; }, true},
        {"pitch y 0", [](CGrid& g) { g.m_pitch.cy = 0.0; }, false},
        {"pitch x negative", [](CGrid& g) { g.m_pitch.cx = -0.455; }, false},
        {"pitch x NaN", [](CGrid& g) { g.m_pitch.cx = kNaN; }, false},
        {"pitch y infinite", [](CGrid& g) { g.m_pitch.cy = kInf; }, false},
        {"tiny pitch", [](CGrid& g) { g.m_pitch = CRealSize(1e-12, 1e-12); }, true},
        {"divisions 1 and 100", [](CGrid& g) { g.m_nDivX = 1, g.m_nDivY = 100; }, true},
        {"divisions x 0", [](CGrid& g) { g.m_nDivX = 0; }, false},
        {"divisions y 101", [](CGrid& g) { g.m_nDivY = 101; }, false},
        {"divisions y negative", [](CGrid& g) { g.m_nDivY = -10; }, false},
    };
    for (const Row& row : rows) {
        CGrid grid;
        row.change(grid);
        EXPECT_EQ(grid.IsValid(), row.valid) << row.what;
    }
}

TEST(Grid, SnapsToTheNearestLine) {
    // The default grid: pitch 0.455, fine step 0.0455.
    CGrid grid;
    // Coarse: 1.0 / 0.455 ≈ 2.198 rounds to 2, giving 0.91. Fine: 1.0 / 0.0455 ≈ 21.98 rounds to
    // 22, giving 1.001.
    double x = 1.0;
    ASSERT_TRUE(grid.SnapX(x));
    EXPECT_NEAR(x, 0.91, 1e-12);
    x = 1.0;
    ASSERT_TRUE(grid.SnapXFine(x));
    EXPECT_NEAR(x, 1.001, 1e-12);
    EXPECT_NEAR(grid.GetStep().cx, 0.0455, 1e-15);

    // Coarse and fine snapping on an exact grid: halfway goes up, negative values go to the
    // nearest line below zero too.
    struct Row {
        double value;
        double coarseX, coarseY;  // lines 0.125 + 0.5 k and 0.25 k
        double fineX, fineY;      // steps 0.25 and 0.125
    };
    // Worked row -0.2: the x lines at -0.375 and 0.125 are 0.175 and 0.325 away, so x goes to
    // -0.375. On y, -0.25 is 0.05 away against 0.2 for 0, so y goes to -0.25.
    const Row rows[] = {
        {0.125, 0.125, 0.25, 0.125, 0.125},  // halfway between y lines goes up
        {0.375, 0.625, 0.5, 0.375, 0.375},   // halfway on both axes
        {0.3749, 0.125, 0.25, 0.375, 0.375},
        {-0.125, 0.125, 0.0, -0.125, -0.125},  // halfway below zero goes up too
        {-0.2, -0.375, -0.25, -0.125, -0.25},
        {-3.125, -2.875, -3.0, -3.125, -3.125},  // halfway on both axes
        {1000.3, 1000.125, 1000.25, 1000.375, 1000.25},
    };
    // The y origin -1 is a multiple of 0.25, so the y lines fall at 0.25 k as if the origin were
    // 0; only x is offset.
    CGrid exact = ExactGrid(CRealPoint(0.125, -1.0));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        double vx = row.value, vy = row.value;
        ASSERT_TRUE(exact.SnapX(vx));
        ASSERT_TRUE(exact.SnapY(vy));
        EXPECT_NEAR(vx, row.coarseX, 1e-12);
        EXPECT_NEAR(vy, row.coarseY, 1e-12);
        vx = vy = row.value;
        ASSERT_TRUE(exact.SnapXFine(vx));
        ASSERT_TRUE(exact.SnapYFine(vy));
        EXPECT_NEAR(vx, row.fineX, 1e-12);
        EXPECT_NEAR(vy, row.fineY, 1e-12);
    }

    // Only x and y move, each on its fine step. x: 0.33 lies between 0.125 and 0.375 and is nearer
    // 0.375. y: -0.94 is 0.06 from -1.0 and 0.065 from -0.875. z and the tag stay as they were.
    C3DPoint point(0.33, -0.94, 2.7, 5, "p");
    ASSERT_TRUE(exact.SnapPointFine(point));
    EXPECT_NEAR(point.x, 0.375, 1e-12);
    EXPECT_NEAR(point.y, -1.0, 1e-12);
    EXPECT_EQ(point.z, 2.7);
    EXPECT_EQ(point.m_nTag, 5);
}

TEST(Grid, InvalidGridDoesNotSnap) {
    // The unary + turns each captureless lambda into a function pointer, so all four share one
    // type in the braced list.
    for (auto change : {+[](CGrid& g) { g.m_pitch.cx = 100.0; }, +[](CGrid& g) { g.m_nStyle = 3; },
                        +[](CGrid& g) { g.m_nDivY = 0; }, +[](CGrid& g) { g.Reset(); }}) {
        CGrid grid;
        change(grid);
        double x = 1.234, y = -5.678;
        EXPECT_FALSE(grid.SnapX(x));
        EXPECT_FALSE(grid.SnapY(y));
        EXPECT_FALSE(grid.SnapXFine(x));
        EXPECT_FALSE(grid.SnapYFine(y));
        C3DPoint point(x, y, 1.0);
        EXPECT_FALSE(grid.SnapPointFine(point));
        EXPECT_EQ(x, 1.234);
        EXPECT_EQ(y, -5.678);
        EXPECT_EQ(point.x, 1.234);
        EXPECT_EQ(point.y, -5.678);
        // Each change makes the grid invalid. Every snap then returns false and leaves its value
        // alone, and GetStep falls back to 1 x 1.
        EXPECT_EQ(grid.GetStep(), CRealSize(1.0, 1.0));
    }
}

// The schema 2 record of a grid: header, four flags, base point and pitch with their own
// headers, divisions, radius, colours.
std::string Schema2Record(const CGrid& g) {
    // The fields follow here in the order the stored record must keep, so reordering them in
    // Serialize shows up as a byte mismatch.
    return ArStr("CGrid") + ArU32(2) + ArI32(g.m_bShow) + ArI32(g.m_bShowXAxis) +
           ArI32(g.m_bShowYAxis) + ArI32(g.m_nStyle) + ArStr("CRealPoint") + ArU32(1) +
           ArF64(g.m_origin.x) + ArF64(g.m_origin.y) + ArStr("CRealSize") + ArU32(1) +
           ArF64(g.m_pitch.cx) + ArF64(g.m_pitch.cy) + ArI32(g.m_nDivX) + ArI32(g.m_nDivY) +
           ArI32(g.m_nRadius) + ArU32(g.m_crGrid) + ArU32(g.m_crXAxis) + ArU32(g.m_crYAxis);
}

// Schema 1 has no origin and no point or size headers. After the four flags come two bare doubles
// for the pitch and one integer, which is read as the radius (4 in the expectations), then the
// three colours.
std::string Schema1Record(double pitchX, double pitchY) {
    return ArStr("CGrid") + ArU32(1) + ArI32(1) + ArI32(0) + ArI32(1) + ArI32(7) + ArF64(pitchX) +
           ArF64(pitchY) + ArI32(4) + ArU32(0x02112233) + ArU32(0x020000FF) + ArU32(0x0200FF00);
}

TEST(GridArchive, Schema2IsByteExactAndRoundTrips) {
    CGrid grid;
    // The default grid is written byte for byte as schema 2.
    EXPECT_EQ(Hex(StoreRecord(grid)), Hex(Schema2Record(grid)));

    CGrid changed = ExactGrid(CRealPoint(-1.5, 2.25));
    changed.m_bShow = 0;
    changed.m_bShowYAxis = 0;
    changed.m_nStyle = 8;
    changed.m_nRadius = 7;
    changed.m_crGrid = 0x01000010;
    changed.m_crXAxis = 0x02010203;
    changed.m_crYAxis = 0x02040506;
    std::string bytes = StoreRecord(changed);
    EXPECT_EQ(Hex(bytes), Hex(Schema2Record(changed)));
    CGrid read;
    LoadRecord(read, bytes);
    ExpectSameStoredFields(read, changed);
}

// A schema 1 read starts from a reset grid, so the origin stays zero and both division counts end
// up as 1; the result passes IsValid.
TEST(GridArchive, ReadsSchema1AndRepairsDamagedPitches) {
    CGrid read;
    LoadRecord(read, Schema1Record(0.91, 1.82));
    CGrid expected;
    expected.Reset();
    expected.m_bShow = 1;
    expected.m_bShowYAxis = 1;
    expected.m_nStyle = 7;
    expected.m_pitch = CRealSize(0.91, 1.82);
    expected.m_nDivX = expected.m_nDivY = 1;  // the record has none
    expected.m_nRadius = 4;
    expected.m_crGrid = 0x02112233;
    expected.m_crXAxis = 0x020000FF;
    expected.m_crYAxis = 0x0200FF00;
    ExpectSameStoredFields(read, expected);
    EXPECT_TRUE(read.IsValid());

    struct Row {
        double stored;
        double read;
    };
    // Both schemas repair after reading. A stored pitch of -0.9, 0 or NaN comes back as 0.9, 1.0
    // or 1.0, and divisions of -3 as 3.
    for (Row row : {Row{-0.9, 0.9}, Row{0.0, 1.0}, Row{kNaN, 1.0}}) {
        CGrid damaged;
        LoadRecord(damaged, Schema1Record(row.stored, 0.5));
        EXPECT_EQ(damaged.m_pitch, CRealSize(row.read, 0.5)) << row.stored;

        CGrid stored = ExactGrid();
        stored.m_pitch.cy = row.stored;
        stored.m_nDivX = -3;
        LoadRecord(damaged, Schema2Record(stored));
        EXPECT_EQ(damaged.m_pitch, CRealSize(0.5, row.read)) << row.stored;
        EXPECT_EQ(damaged.m_nDivX, 3);
    }
}

// A wrong class name fails before anything changes. A wrong schema, or a schema 1 header with
// nothing after it, leaves the grid reset. A failure inside the fields keeps what was read so far,
// seen as the origin no longer being (3, 4).
TEST(GridArchive, BadRecords) {
    const std::string body = Schema2Record(CGrid()).substr(10);  // after "CGrid" and schema
    enum After { unchanged, reset, partlyRead };
    struct Case {
        const char* what;
        std::string bytes;
        int cause;
        After after;
    };
    const std::vector<Case> cases = {
        {"another name", ArStr("CGrids") + ArU32(2) + body, CArchiveException::badClass, unchanged},
        {"schema 3", ArStr("CGrid") + ArU32(3) + body, CArchiveException::badSchema, reset},
        {"schema 0", ArStr("CGrid") + ArU32(0) + body, CArchiveException::badSchema, reset},
        {"base point with a wrong header",
         ArStr("CGrid") + ArU32(2) + body.substr(0, 16) + ArStr("CRealSize") + body.substr(27),
         CArchiveException::badClass, partlyRead},
        {"cut in the colours", Schema2Record(CGrid()).substr(0, 100), CArchiveException::endOfFile,
         partlyRead},
        {"header only", ArStr("CGrid") + ArU32(1), CArchiveException::endOfFile, reset},
    };
    CGrid resetGrid;
    resetGrid.Reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGrid grid = ExactGrid(CRealPoint(3, 4));
        ExpectArchiveError(
            [&] {
                CArchive ar(CArchive::load, c.bytes);
                grid.Serialize(ar);
            },
            c.cause);
        if (c.after == unchanged)
            ExpectSameStoredFields(grid, ExactGrid(CRealPoint(3, 4)));
        else if (c.after == reset)
            ExpectSameStoredFields(grid, resetGrid);
        else
            EXPECT_NE(grid.m_origin, CRealPoint(3, 4));
    }
}

}  // namespace
