// The view base: it renders only the visible part of its drawing (plus a margin), the picture is
// pixel for pixel the crop of a render of the whole drawing, a plain repaint renders nothing, and
// mouse and key events reach the interaction handler in order, with their world points.
#include <gtest/gtest.h>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/QtDrawContext.h"
#include "framework/QtTestApplication.h"
#include "framework/View.h"

namespace {

constexpr CSize kDrawing(900, 700);
const CRealRect kWorld(0.0, 0.0, 90.0, 70.0);

// A drawing whose figures cross every edge a partial render could cut: long diagonals, a
// polygon, circles, a palette colour and text, all placed in drawing pixels through the viewport.
void DrawPattern(CDrawContext& dc, const CViewport& viewport) {
    dc.FillSolidRect(viewport.GetDrawingRect(), PALETTERGB(250, 250, 240));
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, PALETTERGB(200, 0, 0));
    CSelectObjectScope selectPen(dc, pen.GetSafeHandle());
    for (int i = 0; i < 12; ++i) {
        dc.MoveTo(viewport.WorldToPixel(CRealPoint(i * 7.3, 0.0)));
        dc.LineTo(viewport.WorldToPixel(CRealPoint(90.0 - i * 3.1, 70.0)));
    }
    CBrush brush;
    brush.CreateSolidBrush(PALETTERGB(0, 0, 255));
    CSelectObjectScope selectBrush(dc, brush.GetSafeHandle());
    const CPoint polygon[] = {viewport.WorldToPixel(CRealPoint(5.5, 5.5)),
                              viewport.WorldToPixel(CRealPoint(80.2, 20.7)),
                              viewport.WorldToPixel(CRealPoint(44.4, 66.6))};
    dc.Polygon(polygon);
    for (int i = 0; i < 5; ++i) {
        const CPoint c = viewport.WorldToPixel(CRealPoint(10.0 + i * 17.0, 35.0));
        dc.Ellipse(CRect(c.x - 60, c.y - 45, c.x + 60, c.y + 45));
    }
    dc.SetBkMode(TRANSPARENT);
    const CPoint text = viewport.WorldToPixel(CRealPoint(30.0, 40.0));
    dc.TextOut(text.x, text.y, "平面計画 1階");
}

class CPatternView : public CView {
public:
    std::vector<std::string> m_events;

protected:
    void OnRender(CDrawContext& dc) override { DrawPattern(dc, GetViewport()); }
};

std::vector<COLORREF> GreyTable() {
    std::vector<COLORREF> table;
    for (int i = 0; i < 200; ++i)  // shorter than the view's table: padded
        table.push_back(RGB(i, i, i));
    table.push_back(RGB(250, 250, 240));
    table.push_back(RGB(200, 0, 0));
    table.push_back(RGB(0, 0, 255));
    return table;
}

QImage WholeRender(const std::vector<COLORREF>& table, const CViewport& viewport) {
    QImage whole(kDrawing.cx, kDrawing.cy, QImage::Format_RGB32);
    QPainter painter(&whole);
    CQtDrawContext dc(painter);
    dc.SelectPalette(table);
    DrawPattern(dc, viewport);
    return whole;
}

TEST(ViewRendering, TheVisiblePartIsTheCropOfTheWholeDrawing) {
    CPatternView view;
    view.resize(240, 180);
    ASSERT_TRUE(view.SetColorTable(GreyTable()));
    EXPECT_EQ(view.GetColorTable().size(), 256u);
    view.SetDrawing(kWorld, kDrawing);
    view.show();
    const QImage whole = WholeRender(view.GetColorTable(), view.GetViewport());
    const QSize client = view.viewport()->size();

    for (const CPoint scroll : {CPoint(0, 0), CPoint(37, 11), CPoint(333, 250), CPoint(900, 700)}) {
        view.ScrollToPosition(scroll);
        const CPoint at = view.GetScrollPosition();
        const QImage shown =
            view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = whole.copy(at.x, at.y, client.width(), client.height());
        EXPECT_EQ(shown, expected) << "scrolled to " << at.x << "," << at.y;
        // The image holds no more than the window and its margins, whatever the drawing's size.
        EXPECT_LE(view.GetOffscreen().width(), client.width() + 2 * CView::kRenderMargin);
        EXPECT_LE(view.GetOffscreen().height(), client.height() + 2 * CView::kRenderMargin);
    }
}

TEST(ViewRendering, OnlyChangesAndFarScrollsRenderAgain) {
    CPatternView view;
    view.resize(240, 180);
    view.SetDrawing(kWorld, kDrawing);
    view.show();
    view.viewport()->grab();  // paints as the screen would
    const int first = view.GetRenderCount();
    EXPECT_GE(first, 1);
    view.viewport()->grab();  // paints as the screen would
    EXPECT_EQ(view.GetRenderCount(), first) << "a plain repaint renders again";
    view.ScrollToPosition(CPoint(CView::kRenderMargin / 2, 0));  // still inside the margin
    view.viewport()->grab();                                     // paints as the screen would
    EXPECT_EQ(view.GetRenderCount(), first);
    view.ScrollToPosition(CPoint(600, 400));  // beyond what the image holds
    view.viewport()->grab();                  // paints as the screen would
    EXPECT_EQ(view.GetRenderCount(), first + 1);
    view.InvalidateDrawing();
    view.viewport()->grab();  // paints as the screen would
    EXPECT_EQ(view.GetRenderCount(), first + 2);
    EXPECT_FALSE(view.SetColorTable({}));  // an empty palette is refused
}

// A tool that writes down what it is fed and consumes clicks and escape only.
class CRecordingTool : public CInteractionHandler {
public:
    std::vector<std::string> events;

    bool HandleEvent(const CToolEvent& e) override {
        char line[96];
        std::snprintf(line, sizeof line, "%d at %d,%d world %.1f,%.1f key %u",
                      static_cast<int>(e.kind), e.point.x, e.point.y, e.world.x, e.world.y, e.key);
        events.push_back(line);
        return e.kind == ToolEventKind::leftDown || e.kind == ToolEventKind::leftUp ||
               (e.kind == ToolEventKind::character && e.key == 27);
    }
};

class CSeamView : public CView {
public:
    std::vector<std::string> order;
    int consumed = 0;

protected:
    void RelayToolTip(const CToolEvent&) override { order.push_back("tip"); }
    void OnEventConsumed(const CToolEvent&) override { ++consumed; }
};

TEST(ViewToolSeam, EventsGoToTheToolTipThenTheHandlerWithTheirWorldPoints) {
    CSeamView view;
    CRecordingTool tool;
    view.SetInteractionHandler(&tool);
    view.resize(240, 180);
    view.SetDrawing(kWorld, kDrawing);  // 0.1 m a pixel
    view.show();
    view.ScrollToPosition(CPoint(100, 500));

    // Driven without a window system: the seam itself.
    EXPECT_TRUE(
        view.DispatchToolEvent(view.MakeToolEvent(ToolEventKind::leftDown, CPoint(10, 20))));
    EXPECT_FALSE(
        view.DispatchToolEvent(view.MakeToolEvent(ToolEventKind::mouseMove, CPoint(11, 20))));
    ASSERT_EQ(tool.events.size(), 2u);
    // Window (10, 20) is drawing pixel (110, 520): x = 11.0, y = (700 - 520 - 1) × 0.1 = 17.9.
    EXPECT_EQ(tool.events[0], "1 at 10,20 world 11.0,17.9 key 0");
    EXPECT_EQ(view.order.size(), 2u);
    EXPECT_EQ(view.consumed, 1);

    // Real mouse and key events through the window.
    tool.events.clear();
    QWidget* area = view.viewport();
    QTest::mouseMove(area, QPoint(30, 40));
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseClick(area, Qt::RightButton, {}, QPoint(31, 41));
    QTest::keyClick(&view, Qt::Key_Escape);
    std::vector<int> kinds;
    for (const std::string& e : tool.events)
        kinds.push_back(std::stoi(e));
    using K = ToolEventKind;
    const std::vector<int> expected = {int(K::mouseMove), int(K::leftDown), int(K::leftUp),
                                       int(K::rightDown), int(K::rightUp),  int(K::keyDown),
                                       int(K::character), int(K::keyUp)};
    // A press may bring a move of its own first; what matters is the order of the rest.
    std::vector<int> withoutExtraMoves;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (i == 0 || kinds[i] != int(K::mouseMove))
            withoutExtraMoves.push_back(kinds[i]);
    EXPECT_EQ(withoutExtraMoves, expected) << ::testing::PrintToString(tool.events);
    EXPECT_NE(std::find(tool.events.begin(), tool.events.end(), "1 at 30,40 world 13.0,15.9 key 0"),
              tool.events.end());
    EXPECT_NE(
        std::find(tool.events.begin(), tool.events.end(), "7 at 31,41 world 13.1,15.8 key 27"),
        tool.events.end())
        << "the escape key follows the cursor's last position";
    EXPECT_EQ(view.consumed, 1 + 3);  // the left press and release, the escape character
}

}  // namespace
