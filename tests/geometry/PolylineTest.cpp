// Polylines: point handling, segments, extents, transformations, chaining and drawing.
#include <gtest/gtest.h>

#include <numbers>

#include "GeometryTestSupport.h"
#include "ShapeTestSupport.h"
#include "framework/RecordingDrawContext.h"
#include "geometry/3DPolyline.h"

namespace {

TEST(Polyline, PointHandlingKeepsTagsAndLabels) {
    C3DPolyline line;
    C3DPoint* first = line.AddPoint(1, 2, 3, 7, "a");
    ASSERT_NE(first, nullptr);
    line.AddPoint(C3DPoint(4, 5, 6, 8, "b"));
    // Inserting at index 1 puts "mid" between the two added points, giving the order a, mid, b and
    // a count of 3.
    line.InsertPoint(1, C3DPoint(9, 9, 9, 1, "mid"));
    ASSERT_EQ(line.GetCount(), 3);
    EXPECT_EQ(line.GetPoint(0), first);  // points stay where they are as the list grows
    EXPECT_EQ(line.GetPoint(1)->m_strLabel, "mid");
    EXPECT_EQ(line.GetPoint(2)->m_nTag, 8);
    // Index 3 equals the count and -1 is below zero, so both fall outside 0 to count-1 and give
    // null.
    EXPECT_EQ(line.GetPoint(3), nullptr);
    EXPECT_EQ(line.GetPoint(-1), nullptr);
    // Index 5 is past the count of 3, so the insert is refused and nothing is added.
    EXPECT_EQ(line.InsertPoint(5, C3DPoint()), nullptr);
    EXPECT_TRUE(line.RemovePoint(1));
    // After the removal the count is 2, so index 2 is already past the end.
    EXPECT_FALSE(line.RemovePoint(2));
    ExpectVertices(line, {{1, 2, 3}, {4, 5, 6}}, "after removal");

    const C3DPoint points[] = {C3DPoint(0, 0, 0, 3, "p"), C3DPoint(1, 0, 0)};
    line.m_nTag = 4;
    // The two given points replace the whole list, and each keeps its own tag and label.
    EXPECT_TRUE(line.SetPoints(points, 2));
    EXPECT_EQ(line.m_nTag, 0);  // set points starts afresh
    EXPECT_EQ(line.GetPoint(0)->m_strLabel, "p");

    ReportCapture capture;
    // A null array with a nonzero count is refused and reported, not read.
    EXPECT_FALSE(line.SetPoints(nullptr, 2));
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"Invalid Arguments."});
    EXPECT_EQ(line.GetCount(), 2);  // refused, unchanged
}

TEST(Polyline, SegmentsHaveNoClosingSegment) {
    C3DPolyline line = MakeShape<C3DPolyline>({{0, 0}, {1, 0}, {1, 1}});
    C3DLine segment;
    // Three points give segments 0 and 1 only; index 2 would be the closing segment from (1,1)
    // back to (0,0).
    EXPECT_TRUE(line.GetSegment(0, &segment));
    EXPECT_TRUE(line.GetSegment(1, &segment));
    ExpectSegment(segment, {1, 0}, {1, 1}, "segment 1");
    EXPECT_FALSE(line.GetSegment(2, &segment));
    EXPECT_FALSE(line.GetSegment(-1, &segment));
    ReportCapture capture;
    EXPECT_FALSE(line.GetSegment(0, nullptr));
    EXPECT_EQ(capture.Messages().size(), 1u);
}

TEST(Polyline, CopiesAreDeepAndCompareWithinTheTolerance) {
    C3DPolyline line = MakeShape<C3DPolyline>({{0, 0, 1}, {2, -1, 3}, {1, 4, 0}});
    line.m_nTag = 5;
    line.m_strLabel = "path";
    C3DPolyline copy(line);
    // A difference of 1e-10 is below the comparison tolerance, so the two still compare equal.
    copy.GetPoint(0)->x = 1e-10;
    EXPECT_EQ(line.GetPoint(0)->x, 0);  // a copy has its own points
    EXPECT_TRUE(line.IsEqual(copy));
    // A shift of 1e-8 is beyond it, so the tolerance lies between these two sizes.
    copy.GetPoint(1)->y += 1e-8;
    EXPECT_FALSE(line.IsEqual(copy));
    copy = line;
    EXPECT_EQ(copy.m_strLabel, "path");
    EXPECT_EQ(copy.m_nTag, 5);
    copy.AddPoint(0, 0, 0);
    EXPECT_FALSE(line.IsEqual(copy));

    // The rectangle takes the least and greatest x and y of (0,0), (2,-1) and (1,4); z plays no
    // part here, while the box below spans z from 0 to 3.
    EXPECT_EQ(line.Bounds2D(), CRealRect(0, -1, 2, 4));
    C3DBox box = line.Bounds();
    ExpectPointNear(box.GetMin(), C3DPoint(0, -1, 0), "box min");
    ExpectPointNear(box.GetMax(), C3DPoint(2, 4, 3), "box max");
    EXPECT_EQ(C3DPolyline().Bounds2D(), CRealRect());

    line.Reset();
    EXPECT_EQ(line.GetCount(), 0);
    EXPECT_EQ(line.m_nTag, 0);
    EXPECT_TRUE(line.m_strLabel.empty());
}

TEST(Polyline, TransformationsMoveEveryPoint) {
    C3DPolyline line = MakeShape<C3DPolyline>({{1, 0, 0}, {2, 0, 1}});
    line += C3DVector(1, 1, 1);
    ExpectVertices(line, {{2, 1, 1}, {3, 1, 2}}, "plus");
    line -= C3DVector(1, 1, 1);
    ExpectVertices(line, {{1, 0, 0}, {2, 0, 1}}, "minus");
    // A quarter turn about the vertical through (1,0,0) turns the offset (1,0) of (2,0,1) into
    // (0,1), giving (1,1,1) with z unchanged.
    line.RotateAboutVertical(C3DPoint(1, 0, 0), std::numbers::pi / 2);
    ExpectVertices(line, {{1, 0, 0}, {1, 1, 1}}, "about the vertical", 1e-12);
    // A half turn about Z negates x and y, so (1,1,1) becomes (-1,-1,1).
    line.RotateAboutAxis(C3DVector::Z, std::numbers::pi);
    ExpectVertices(line, {{-1, 0, 0}, {-1, -1, 1}}, "about an axis", 1e-12);
    C3DMatrix scale;
    // The matrix doubles each coordinate and the 1 in its bottom row then adds 1 to x, so x -1
    // becomes -2 then -1, and (-1,-1,1) becomes (-1,-2,2).
    scale.Set({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1});
    line.Transform(scale);
    ExpectVertices(line, {{-1, 0, 0}, {-1, -2, 2}}, "transformed", 1e-12);
}

TEST(Polyline, ChainLinesJoinsTouchingSegments) {
    C3DLineList lines;
    auto add = [&](XYZ a, XYZ b) { lines.push_back(std::make_unique<C3DLine>(Line(a, b))); };
    add({0, 0}, {1, 0});
    add({1, 0}, {1, 1});
    add({5, 5}, {6, 5});
    add({0, 1}, {1, 1});          // turned round to join the first chain
    add({6, 5 + 1e-10}, {7, 7});  // within the tolerance of the second chain's end
    C3DPolylineList chains;
    chains.push_back(std::make_unique<C3DPolyline>());  // what the list held stays, untouched
    // New chains are appended after whatever the output list already held.
    ASSERT_TRUE(C3DPolyline::ChainLines(&lines, &chains));
    ASSERT_EQ(chains.size(), 3u);
    EXPECT_EQ(chains[0]->GetCount(), 0);
    // (0,0)-(1,0) and (1,0)-(1,1) join end to end, then (0,1)-(1,1) is taken reversed so that its
    // (1,1) end meets the chain.
    ExpectVertices(*chains[1], {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, "first chain");
    // The line starting 1e-10 above (6,5) still joins (5,5)-(6,5), since that gap lies within the
    // join tolerance.
    ExpectVertices(*chains[2], {{5, 5}, {6, 5}, {7, 7}}, "second chain");

    C3DLineList two;
    two.push_back(std::make_unique<C3DLine>(Line({0, 0}, {1, 0})));
    two.push_back(std::make_unique<C3DLine>(Line({1, 0}, {1, 1})));
    C3DPolylineList one;
    C3DPolyline::ChainLines(&two, &one);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->GetCount(), 3);

    ReportCapture capture;
    // Each null list is refused and reported once, giving two messages for the two calls.
    EXPECT_FALSE(C3DPolyline::ChainLines(nullptr, &one));
    EXPECT_FALSE(C3DPolyline::ChainLines(&two, nullptr));
    EXPECT_EQ(capture.Messages().size(), 2u);
}

TEST(Polyline, DrawsTheOpenChainAndRestores) {
    const CRect device(0, 0, 100, 100);
    const CRealRect world(-0.5, -0.5, 99.5, 99.5);
    C3DPolyline line = MakeShape<C3DPolyline>({{10, 10}, {20, 10}, {20, 30}});
    CRecordingDrawContext dc;
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_DASH, 1, PALETTERGB(0, 255, 0)));
    // The world rectangle is 100 units wide over 100 pixels, so one unit spans one pixel.
    line.Draw(&dc, &pen, R2_XORPEN, device, world);
    // World y 10 lands at device y 89 and world y 30 at 69 below, so y runs downward on the
    // device.
    EXPECT_EQ(dc.RecordsOf(DrawCall::moveTo).at(0).points, (std::vector<CPoint>{{10, 89}}));
    std::vector<CDrawRecord> strokes = dc.RecordsOf(DrawCall::lineTo);
    ASSERT_EQ(strokes.size(), 2u);  // no closing stroke
    EXPECT_EQ(strokes[1].points, (std::vector<CPoint>{{20, 89}, {20, 69}}));
    EXPECT_EQ(strokes[1].state.pen, pen.GetSafeHandle());
    EXPECT_EQ(strokes[1].state.rop2, R2_XORPEN);
    // After drawing, the context is back to its default pen and copy mode, so the pen and XOR mode
    // passed in do not stay selected.
    EXPECT_EQ(dc.GetState().pen, CDrawState().pen);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);

    dc.ClearRecords();
    // A single point has no segment, so nothing at all is recorded.
    MakeShape<C3DPolyline>({{1, 1}}).Draw(&dc, &pen, R2_COPYPEN, device, world);
    EXPECT_TRUE(dc.Records().empty());
    ReportCapture capture;
    line.Draw(nullptr, &pen, R2_COPYPEN, device, world);
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"Invalid Arguments."});
}

}  // namespace
