// The plan's picture of a level, read back from a recording drawing context: for every tool the
// outlines it draws in order with their pen and brush, the markers at the wall ends, the number
// labels and their colours, the grid and the two sets of guide lines, and what lies outside the
// wanted area or the project.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/TamselCadDoc.h"
#include "framework/RecordingDrawContext.h"
#include "framework/Viewport.h"
#include "views/PlanLayers.h"
#include "views/PlanRender.h"

namespace {

// The colours by name, as the plan's colour table lists them (palette-relative).
const std::map<COLORREF, std::string> kColourNames{
    {PALETTERGB(0, 0, 0), "black"},           {PALETTERGB(255, 255, 255), "white"},
    {PALETTERGB(255, 0, 0), "red"},           {PALETTERGB(0, 255, 0), "green"},
    {PALETTERGB(0, 0, 255), "blue"},          {PALETTERGB(255, 255, 0), "yellow"},
    {PALETTERGB(192, 192, 255), "paleBlue"},  {PALETTERGB(160, 160, 255), "lightBlue"},
    {PALETTERGB(192, 255, 192), "paleGreen"}, {PALETTERGB(128, 255, 128), "midGreen"},
    {PALETTERGB(192, 192, 192), "grey"},      {PALETTERGB(255, 128, 192), "pink"},
};

std::string ColourName(COLORREF colour) {
    auto it = kColourNames.find(colour);
    return it != kColourNames.end() ? it->second : "?";
}

// One metre is ten pixels; the elements stand side by side on the row y = 5 m, the window
// symbols on the row y = 10 m.
const CRealRect kWorld(0.0, 0.0, 100.0, 50.0);
constexpr CSize kPixels(1000, 500);
constexpr double kOutlineRow = 5.0;
constexpr double kSymbolRow = 10.0;

struct Item {
    const char* name;
    int level;
    std::int32_t kind;
    std::int32_t host = 0;
    std::int32_t selected = 0;
    std::int32_t split = ELEMENT_SPLIT_NONE;
    std::int32_t edit = ELEMENT_EDIT_NEW;
    std::int32_t spec = 1;
    std::int32_t subKind = 0;
};

// Level 0 below, level 1 shown. Names: W wall, D door, N window, F floor, E earth floor, R roof,
// S space, P parapet, V eaves, O other; s selected, c split piece, x withdrawn; f/r on a floor or
// roof.
const std::vector<Item> kItems{
    {"W0", 0, ELEMENT_KIND_WALL},
    {"F0", 0, ELEMENT_KIND_FLOOR},
    {"W", 1, ELEMENT_KIND_WALL, 0, 0, 0, 0, 0},
    {"Ws", 1, ELEMENT_KIND_WALL, 0, 1},
    {"Wc", 1, ELEMENT_KIND_WALL, 0, 0, ELEMENT_SPLIT_CHILD},
    {"Wx", 1, ELEMENT_KIND_WALL, 0, 0, 0, ELEMENT_EDIT_WITHDRAWN},
    {"D", 1, ELEMENT_KIND_DOOR, ELEMENT_KIND_WALL, 0, 0, 0, 2},
    {"Ds", 1, ELEMENT_KIND_DOOR, ELEMENT_KIND_WALL, 1},
    {"N", 1, ELEMENT_KIND_WINDOW, ELEMENT_KIND_WALL},
    {"Ns", 1, ELEMENT_KIND_WINDOW, ELEMENT_KIND_WALL, 1},
    {"F", 1, ELEMENT_KIND_FLOOR},
    {"Fs", 1, ELEMENT_KIND_FLOOR, 0, 1},
    {"E", 1, ELEMENT_KIND_EARTH_FLOOR},
    {"Df", 1, ELEMENT_KIND_DOOR, ELEMENT_KIND_FLOOR},
    {"Nfs", 1, ELEMENT_KIND_WINDOW, ELEMENT_KIND_FLOOR, 1},
    {"R", 1, ELEMENT_KIND_ROOF},
    {"Rs", 1, ELEMENT_KIND_ROOF, 0, 1},
    {"Dr", 1, ELEMENT_KIND_DOOR, ELEMENT_KIND_ROOF},
    {"Nr", 1, ELEMENT_KIND_WINDOW, ELEMENT_KIND_ROOF},
    {"S", 1, ELEMENT_KIND_SPACE},
    {"Ss", 1, ELEMENT_KIND_SPACE, 0, 1},
    {"P", 1, ELEMENT_KIND_PARAPET},
    {"Ps", 1, ELEMENT_KIND_PARAPET, 0, 1},
    {"V", 1, ELEMENT_KIND_EAVES},
    {"O", 1, ELEMENT_KIND_OTHER},
    {"Ox", 1, ELEMENT_KIND_OTHER, 0, 0, 0, ELEMENT_EDIT_WITHDRAWN},
};

// The project of kItems: element i a one-metre square at x = 2i + 1 with its label at the
// square's centre; walls have their bottom edge as centre line; windows on walls a symbol; roofs
// slope down towards -y. IDs are 100 + i, so a label names its element.
class PlanRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int l = 0; l < 2; ++l) {
            auto level = std::make_unique<CLevelCollection>();
            level->m_nNumber = l;
            m_project.m_levels.push_back(std::move(level));
        }
        for (std::size_t i = 0; i < kItems.size(); ++i) {
            const Item& item = kItems[i];
            auto e = std::make_unique<CBuildingElement>();
            e->m_nLevel = item.level;
            e->m_nKind = item.kind;
            e->m_nId = 100 + static_cast<int>(i);
            e->m_strName = std::string("name of ") + item.name;
            e->m_nDependKind = item.host;
            e->m_nSelected = item.selected;
            e->m_nSplitState = item.split;
            e->m_nEditState = item.edit;
            e->m_bHasThermalSpec = item.spec;
            e->m_nSubKind = item.subKind;
            const double x = 2.0 * static_cast<double>(i) + 1.0;
            Square(e->m_drawOutline, x, kOutlineRow);
            if (item.kind == ELEMENT_KIND_WINDOW && item.host == ELEMENT_KIND_WALL)
                Square(e->m_drawOutline2, x, kSymbolRow);
            e->m_textPoint = C3DPoint(x + 0.5, kOutlineRow + 0.5, 0.0);
            e->m_centroid = e->m_textPoint;
            e->m_centreLine.Set(x, kOutlineRow, 0.0, x + 1.0, kOutlineRow, 0.0);
            if (item.kind == ELEMENT_KIND_ROOF)
                e->m_plane.Set(0.0, -1.0, 1.0, 0.0);
            m_names[100 + static_cast<int>(i)] = item.name;
            m_firstCorners[PixelOf(x, kOutlineRow)] = item.name;
            m_firstCorners[PixelOf(x, kSymbolRow)] = std::string(item.name) + "~";
            m_project.m_levels[item.level]->m_elements.push_back(std::move(e));
        }
        m_viewport.SetDrawing(kWorld, kPixels);
    }

    static void Square(C3DPolygon& outline, double x, double y) {
        outline.AddPoint(x, y, 0.0);
        outline.AddPoint(x + 1.0, y, 0.0);
        outline.AddPoint(x + 1.0, y + 1.0, 0.0);
        outline.AddPoint(x, y + 1.0, 0.0);
    }

    CPoint PixelOf(double x, double y) const {
        return WorldToDevice(CRect(0, 0, kPixels.cx, kPixels.cy), kWorld, CRealPoint(x, y));
    }

    void Render(unsigned tool, std::uint32_t flags = kPlanDisplayDefault, int level = 1,
                const CPlanRenderOptions& options = {}) {
        m_dc.ClearRecords();
        RenderPlan(m_project, level, tool, flags, m_viewport, m_dc, options);
    }

    // "name pen/brush" for every outline drawn, in order.
    std::vector<std::string> Outlines() const {
        std::vector<std::string> drawn;
        for (const CDrawRecord& r : m_dc.RecordsOf(DrawCall::polygon)) {
            auto it = m_firstCorners.find(r.points.at(0));
            LOGPEN pen;
            LOGBRUSH brush;
            GetObject(r.state.pen, pen);
            GetObject(r.state.brush, brush);
            drawn.push_back((it != m_firstCorners.end() ? it->second : "?") + " " +
                            ColourName(pen.lopnColor) + "/" + ColourName(brush.lbColor));
        }
        return drawn;
    }

    // "name colour" for every label, "name: text" for the name lines of spaces.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const CDrawRecord& r : m_dc.RecordsOf(DrawCall::textOut)) {
            if (r.text.rfind("name of ", 0) == 0) {
                labels.push_back(r.text);
                continue;
            }
            labels.push_back(m_names.at(std::stoi(r.text)) + " " + ColourName(r.state.textColor));
        }
        return labels;
    }

    // The fill colour of every wall-end marker, with the wall it marks.
    std::vector<std::string> WallEnds() const {
        std::vector<std::string> ends;
        for (const CDrawRecord& r : m_dc.RecordsOf(DrawCall::ellipse)) {
            LOGBRUSH brush;
            LOGPEN pen;
            GetObject(r.state.brush, brush);
            GetObject(r.state.pen, pen);
            const int centreX = (r.rect.left + r.rect.right) / 2;
            // The wall at x = 2i + 1 has its ends at pixels 20i + 10 and 20i + 20.
            const std::string wall = kItems.at(static_cast<std::size_t>((centreX - 5) / 20)).name;
            ends.push_back(wall + " " + ColourName(pen.lopnColor) + "/" +
                           ColourName(brush.lbColor));
        }
        return ends;
    }

    // Lines drawn in `colour` (slope marks, guide lines, grid).
    int LinesIn(COLORREF colour) const {
        int count = 0;
        for (const CDrawRecord& r : m_dc.RecordsOf(DrawCall::lineTo)) {
            LOGPEN pen;
            if (GetObject(r.state.pen, pen) && pen.lopnColor == colour)
                ++count;
        }
        return count;
    }

    CTamselCadDoc m_project;
    CViewport m_viewport;
    CRecordingDrawContext m_dc;
    std::map<int, std::string> m_names;
    std::map<CPoint, std::string, bool (*)(const CPoint&, const CPoint&)> m_firstCorners{
        [](const CPoint& a, const CPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }};
};

struct ToolCase {
    unsigned tool;
    std::vector<std::string> outlines;
    std::vector<std::string> wallEnds;
    std::vector<std::string> labels;
};

// The common layers: walls below, walls here, doors on walls, window symbols, windows on walls.
#define COMMON                                                                                \
    "W0 paleBlue/paleBlue", "W lightBlue/lightBlue", "Ws lightBlue/lightBlue", "D red/black", \
        "Ds red/black", "N~ green/paleGreen", "Ns~ green/paleGreen", "N green/black",         \
        "Ns green/black"
#define ON_WALLS_BY_SELECTION                                                                 \
    "W0 paleBlue/paleBlue", "W lightBlue/lightBlue", "Ws lightBlue/lightBlue", "D red/black", \
        "N~ green/paleGreen", "N green/black", "Ds red/red", "Ns~ green/midGreen",            \
        "Ns green/green"
#define WALL_ENDS "W black/white", "W black/white", "Ws black/red", "Ws black/red"

const std::vector<ToolCase> kToolCases{
    {25600,
     {"W0 paleBlue/paleBlue", "W black/black", "Ws black/black", "D red/black", "Ds red/black",
      "N~ green/paleGreen", "Ns~ green/paleGreen", "N green/black", "Ns green/black"},
     {},
     {}},
    {25601,
     {"W0 paleBlue/paleBlue", "P paleGreen/paleGreen", "Ps paleGreen/paleGreen", "W black/black",
      "Ws red/red", "D red/black", "Ds red/black", "N~ green/paleGreen", "Ns~ green/paleGreen",
      "N green/black", "Ns green/black"},
     {WALL_ENDS},
     {"W grey", "Ws black", "Wc pink"}},
    {25602,
     {"F grey/grey", "E grey/grey", "Fs lightBlue/lightBlue", "Df red/black", "Nfs green/black",
      COMMON},
     {},
     {"F black", "Fs black"}},
    {25603,
     {"R black/grey", "Rs black/lightBlue", "Dr red/black", "Nr green/black", COMMON},
     {},
     {"R black", "Rs black"}},
    {25604, {ON_WALLS_BY_SELECTION}, {WALL_ENDS}, {"D blue", "Ds black"}},
    {25607, {ON_WALLS_BY_SELECTION}, {WALL_ENDS}, {"N black", "Ns black"}},
    {25605, {"F grey/grey", COMMON, "Df red/black", "Nfs green/green"}, {}, {"Df black"}},
    {25608, {"F grey/grey", COMMON, "Df red/black", "Nfs green/green"}, {}, {"Nfs black"}},
    {25606,
     {"R black/grey", "Rs black/grey", COMMON, "Dr red/black", "Nr green/black"},
     {},
     {"Dr black"}},
    {25609,
     {"R black/grey", "Rs black/grey", COMMON, "Dr red/black", "Nr green/black"},
     {},
     {"Nr black"}},
    {25610,
     {"S grey/grey", "Ss lightBlue/lightBlue", COMMON},
     {},
     {"S black", "name of S", "Ss black", "name of Ss"}},
    {25611,
     {"S grey/grey", "Ss lightBlue/lightBlue", COMMON},
     {},
     {"S black", "name of S", "Ss black", "name of Ss"}},
    {25612,
     {"W0 paleBlue/paleBlue", "W lightBlue/lightBlue", "Ws lightBlue/lightBlue", "P black/black",
      "Ps red/red", "D red/black", "Ds red/black", "N~ green/paleGreen", "Ns~ green/paleGreen",
      "N green/black", "Ns green/black"},
     {},
     {"P black", "Ps black"}},
    {25613, {"V grey/grey", COMMON}, {}, {"V black"}},
    {25614, {"O grey/grey", COMMON}, {}, {"O black"}},
    {25616, {COMMON}, {}, {}},
};

#undef COMMON
#undef ON_WALLS_BY_SELECTION
#undef WALL_ENDS

TEST_F(PlanRenderTest, EachToolDrawsItsLayersInOrder) {
    for (const ToolCase& c : kToolCases) {
        Render(c.tool);
        EXPECT_EQ(Outlines(), c.outlines) << "tool " << c.tool;
        EXPECT_EQ(WallEnds(), c.wallEnds) << "tool " << c.tool;
        EXPECT_EQ(Labels(), c.labels) << "tool " << c.tool;
    }
    // Any other id draws as the neutral tool.
    Render(25600);
    const std::vector<std::string> neutral = Outlines();
    Render(12345);
    EXPECT_EQ(Outlines(), neutral);
}

TEST_F(PlanRenderTest, RoofsCarryTheirSlopeMarkingInTheLayerPenAndOnceMoreInYellow) {
    // An arrow is a shaft and two head strokes; without the grid nothing else draws lines.
    Render(25603, 0);
    EXPECT_EQ(LinesIn(PlanColor::yellow), 2 * 3);
    EXPECT_EQ(LinesIn(PlanColor::black), 2 * 3);
    Render(25600, 0);
    EXPECT_EQ(LinesIn(PlanColor::yellow), 0);
    // A level roof has no slope to mark.
    for (auto& e : m_project.m_levels[1]->m_elements)
        e->m_plane.Set(0.0, 0.0, 1.0, 0.0);
    Render(25603, 0);
    EXPECT_EQ(LinesIn(PlanColor::yellow), 0);
}

TEST_F(PlanRenderTest, TheSlopeArrowPointsDownTheSlope) {
    CRecordingDrawContext dc;
    CBuildingElement roof;
    roof.m_nKind = ELEMENT_KIND_ROOF;
    roof.m_centroid = C3DPoint(50.05, 25.05, 0.0);
    roof.m_plane.Set(1.0, 0.0, 1.0, 0.0);  // rises towards -x: down the slope is +x
    DrawRoofSlopeMark(dc, roof, PlanColor::yellow, m_viewport.GetDrawingRect(), kWorld);
    const auto lines = dc.RecordsOf(DrawCall::lineTo);
    ASSERT_FALSE(lines.empty());
    // The shaft runs from 0.3 m to 1.2 m beside the centroid along +x, on the centroid's row:
    // x 50.35 m and 51.25 m are pixels 503 and 512, y 25.05 m is row 499 - 250.
    EXPECT_EQ(lines[0].points.at(0), CPoint(503, 249));
    EXPECT_EQ(lines[0].points.at(1), CPoint(512, 249));
}

TEST_F(PlanRenderTest, GridAndGuideLinesFollowTheDisplayFlags) {
    const COLORREF gridColour = PALETTERGB(1, 2, 3);
    m_project.m_grid.SetDefaults();
    m_project.m_grid.m_pitch = CRealSize(5.0, 5.0);
    m_project.m_grid.m_crGrid = gridColour;
    auto guide = [](COLORREF colour, double y) {
        auto line = std::make_unique<C3DLineEx>();
        line->C3DLine::Set(0.0, y, 0.0, 50.0, y, 0.0);
        line->m_pen.m_logPen.lopnColor = colour;
        return line;
    };
    const COLORREF below = PALETTERGB(4, 5, 6);
    const COLORREF here = PALETTERGB(7, 8, 9);
    m_project.m_levels[0]->m_guideLines.push_back(guide(below, 20.0));
    m_project.m_levels[1]->m_guideLines.push_back(guide(here, 30.0));
    m_project.m_levels[1]->m_guideLines.push_back(guide(here, 40.0));

    struct Case {
        std::uint32_t flags;
        bool grid;
        int below;
        int here;
    };
    for (const Case c : {Case{kPlanDisplayDefault, true, 1, 2}, Case{0, false, 0, 0},
                         Case{kPlanShowGrid, true, 0, 0}, Case{kPlanShowGuidesBelow, false, 1, 0},
                         Case{kPlanShowGuidesHere, false, 0, 2}}) {
        Render(25600, c.flags);
        EXPECT_EQ(LinesIn(gridColour) > 0, c.grid) << std::hex << c.flags;
        EXPECT_EQ(LinesIn(below), c.below) << std::hex << c.flags;
        EXPECT_EQ(LinesIn(here), c.here) << std::hex << c.flags;
    }
    // On level 0 there is nothing below.
    Render(25600, kPlanDisplayDefault, 0);
    EXPECT_EQ(LinesIn(below), 1);  // level 0's own guide line, now this level's
    EXPECT_EQ(LinesIn(here), 0);
}

TEST_F(PlanRenderTest, OnlyTheBackgroundForALevelTheProjectDoesNotHave) {
    CPlanRenderOptions options;
    options.background = PALETTEINDEX(255);
    for (int level : {-1, 2, 99}) {
        Render(25600, kPlanDisplayDefault, level, options);
        ASSERT_EQ(m_dc.CountOf(DrawCall::fillSolidRect), 1u) << level;
        EXPECT_EQ(m_dc.RecordsOf(DrawCall::fillSolidRect)[0].rect, CRect(0, 0, 1000, 500));
        EXPECT_EQ(m_dc.CountOf(DrawCall::polygon) + m_dc.CountOf(DrawCall::lineTo) +
                      m_dc.CountOf(DrawCall::textOut),
                  0u)
            << level;
    }
    // On level 0 the layers of the level below are skipped, the others drawn.
    Render(25600, 0, 0);
    EXPECT_EQ(Outlines(), (std::vector<std::string>{"W0 black/black"}));
    CTamselCadDoc empty;
    m_dc.ClearRecords();
    RenderPlan(empty, -1, 25601, kPlanDisplayDefault, m_viewport, m_dc, options);
    EXPECT_EQ(m_dc.Records().size(), 1u);
}

TEST_F(PlanRenderTest, WhatLiesWhollyOutsideTheWantedAreaIsLeftOut) {
    CPlanRenderOptions options;
    options.background = PALETTEINDEX(0);
    // Pixels 60 to 85 across: W (x 50-60 px, touching the edge) and Ws (70-80 px); Wc and Wx are
    // never drawn; D starts at 130 px.
    options.area = CRect(60, 0, 85, 500);
    Render(25600, 0, 1, options);
    EXPECT_EQ(m_dc.RecordsOf(DrawCall::fillSolidRect).at(0).rect, options.area);
    EXPECT_EQ(Outlines(), (std::vector<std::string>{"W black/black", "Ws black/black"}));
}

TEST(PlanLabelColor, ByKindThermalSpecAndSplitState) {
    struct Case {
        std::int32_t kind;
        std::int32_t subKind;
        std::int32_t spec;
        std::int32_t split;
        COLORREF colour;
    };
    const COLORREF grey = PALETTERGB(192, 192, 192), black = PALETTERGB(0, 0, 0),
                   blue = PALETTERGB(0, 0, 255), pink = PALETTERGB(255, 128, 192);
    const Case cases[] = {
        {ELEMENT_KIND_WALL, 0, 0, 0, grey},    {ELEMENT_KIND_WALL, 1, 1, 0, black},
        {ELEMENT_KIND_WALL, 0, 2, 0, blue},    {ELEMENT_KIND_WALL, 0, -1, 0, blue},
        {ELEMENT_KIND_WALL, 0, 1, 2, pink},    {ELEMENT_KIND_WALL, 0, 0, 1, grey},
        {ELEMENT_KIND_ROOF, 0, 0, 0, grey},    {ELEMENT_KIND_ROOF, 0, 1, 2, pink},
        {ELEMENT_KIND_WINDOW, 0, 1, 0, black}, {ELEMENT_KIND_DOOR, 0, 0, 0, grey},
        {ELEMENT_KIND_FLOOR, 0, 0, 0, grey},   {ELEMENT_KIND_FLOOR, 9, 3, 0, blue},
        {ELEMENT_KIND_FLOOR, 0, 1, 2, pink},   {ELEMENT_KIND_FLOOR, 2, 0, 0, black},
        {ELEMENT_KIND_FLOOR, 2, 1, 2, black},  {ELEMENT_KIND_EARTH_FLOOR, 2, 0, 0, black},
        {ELEMENT_KIND_SPACE, 0, 0, 2, black},  {ELEMENT_KIND_PARAPET, 0, 0, 0, black},
        {ELEMENT_KIND_EAVES, 0, 2, 0, black},  {ELEMENT_KIND_OTHER, 0, 0, 2, black},
    };
    for (const Case& c : cases) {
        CBuildingElement e;
        e.m_nKind = c.kind;
        e.m_nSubKind = c.subKind;
        e.m_bHasThermalSpec = c.spec;
        e.m_nSplitState = c.split;
        EXPECT_EQ(PlanLabelColor(e), c.colour)
            << c.kind << " sub " << c.subKind << " spec " << c.spec << " split " << c.split;
    }
}

TEST(PlanLayerFilter, AllNotEqualAndEqual) {
    EXPECT_TRUE(PassesFilter(kFilterAll, 0));
    EXPECT_TRUE(PassesFilter(kFilterAll, -5));
    EXPECT_TRUE(PassesFilter(FilterNot(100), 201));
    EXPECT_FALSE(PassesFilter(FilterNot(100), 100));
    EXPECT_TRUE(PassesFilter(100, 100));
    EXPECT_FALSE(PassesFilter(100, 201));
    EXPECT_FALSE(PassesFilter(0, 1));
}

}  // namespace
