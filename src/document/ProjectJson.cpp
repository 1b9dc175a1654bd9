/*
 * Renders the project as JSON whose keys are the member names, mirroring the in-memory tree.
 * ProjectToJson walks the element defaults and the levels, LevelToJson walks each level's elements
 * and guide lines, and ElementToJson nests the thermal spec and the heat bridges. Keys come out in
 * the order they are written, because ordered_json keeps insertion order. Byte fields with no
 * known structure are written as hex, and JsonText turns the whole tree into indented text.
 */
#include "ProjectJson.h"

#include <cstdio>
#include <span>

#include "document/TamselCadDoc.h"
#include "geometry/3DLineEx.h"

using json = nlohmann::ordered_json;

namespace {

// Each byte becomes two lowercase hex digits, so {0x0a, 0xff} gives "0aff" and an empty input
// gives an empty string. The buffer holds the two digits plus the terminating null that snprintf
// writes.
std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    char pair[3];
    for (std::uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

// Reads each char as an unsigned byte, so a char above 0x7f still prints as exactly two digits.
std::string Hex(std::string_view bytes) {
    return Hex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Points are bare arrays of the form [x, y, z], not objects.
json Point(const C3DPoint& p) {
    return json::array({p.x, p.y, p.z});
}

// Plan points leave out z and are written as [x, y].
json PlanPoint(const CRealPoint& p) {
    return json::array({p.x, p.y});
}

json Polygon(const C3DPolygon& polygon) {
    json points = json::array();
    for (int i = 0; i < polygon.GetCount(); ++i)
        points.push_back(Point(*polygon.GetPoint(i)));
    return points;
}

// A line is written as [start, end], each end a three-number array.
json Line(const C3DLine& line) {
    return json::array({Point(line.m_start), Point(line.m_end)});
}

// The pitch is written as [cx, cy]; the colours are written as they are stored.
json Grid(const CGrid& grid) {
    return json{{"m_bShow", grid.m_bShow},
                {"m_bShowXAxis", grid.m_bShowXAxis},
                {"m_bShowYAxis", grid.m_bShowYAxis},
                {"m_nStyle", grid.m_nStyle},
                {"m_origin", PlanPoint(grid.m_origin)},
                {"m_pitch", json::array({grid.m_pitch.cx, grid.m_pitch.cy})},
                {"m_nDivX", grid.m_nDivX},
                {"m_nDivY", grid.m_nDivY},
                {"m_nRadius", grid.m_nRadius},
                {"m_crGrid", grid.m_crGrid},
                {"m_crXAxis", grid.m_crXAxis},
                {"m_crYAxis", grid.m_crYAxis}};
}

}  // namespace

json ThermalTransToJson(const CThermalTrans& spec) {
    return json{{"m_nPart", spec.m_nPart},      {"m_strPart", spec.m_strPart},
                {"m_nSpecNo", spec.m_nSpecNo},  {"m_dU", spec.m_dU},
                {"m_dEta", spec.m_dEta},        {"m_strText1", spec.m_strText1},
                {"m_strText2", spec.m_strText2}};
}

json HeatBridgeToJson(const CHeatBridge& bridge) {
    return json{{"m_nEdge", bridge.m_nEdge},
                {"m_nBars", bridge.m_nBars},
                {"m_nStructure", bridge.m_nStructure},
                {"m_nMasterNo", bridge.m_nMasterNo},
                {"m_dLengthFactor", bridge.m_dLengthFactor},
                {"m_dLength", bridge.m_dLength}};
}

json HeatBridgeMasterToJson(const CHeatBridgeMaster& master) {
    return json{{"m_nStructure", master.m_nStructure}, {"m_strStructure", master.m_strStructure},
                {"m_nNumber", master.m_nNumber},       {"m_dBridgeValue", master.m_dBridgeValue},
                {"m_strText1", master.m_strText1},     {"m_strText2", master.m_strText2}};
}

// The reserved fields and m_strReserved go through Hex, so arbitrary bytes still give valid JSON
// text. Each heat bridge becomes one object in m_heatBridges, in list order.
json ElementToJson(const CBuildingElement& e) {
    json bridges = json::array();
    for (const auto& bridge : e.m_heatBridges)
        bridges.push_back(HeatBridgeToJson(*bridge));
    return json{
        {"m_nLevel", e.m_nLevel},
        {"m_nKind", e.m_nKind},
        {"m_nId", e.m_nId},
        {"m_nSubKind", e.m_nSubKind},
        {"m_strName", e.m_strName},
        {"m_textPoint", Point(e.m_textPoint)},
        {"m_nSimFlags", e.m_nSimFlags},
        {"m_nReserved1", e.m_nReserved1},
        {"m_dFacingAngle", e.m_dFacingAngle},
        {"m_reserved2", Hex(e.m_reserved2)},
        {"m_reserved3", Hex(e.m_reserved3)},
        {"m_nDependKind", e.m_nDependKind},
        {"m_nDependId", e.m_nDependId},
        {"m_nSpaceId1", e.m_nSpaceId1},
        {"m_nSpaceId2", e.m_nSpaceId2},
        {"m_nSplitState", e.m_nSplitState},
        {"m_nSplitParentId", e.m_nSplitParentId},
        {"m_reserved4", Hex(e.m_reserved4)},
        {"m_strReserved", Hex(e.m_strReserved)},
        {"m_reserved5", Hex(e.m_reserved5)},
        {"m_dCanopyY1", e.m_dCanopyY1},
        {"m_dCanopyZ", e.m_dCanopyZ},
        {"m_reserved6", Hex(e.m_reserved6)},
        {"m_dVolume", e.m_dVolume},
        {"m_bFloorArea", e.m_bFloorArea},
        {"m_nEditState", e.m_nEditState},
        {"m_polygon", Polygon(e.m_polygon)},
        {"m_thermal", ThermalTransToJson(e.m_thermal)},
        {"m_bHasThermalSpec", e.m_bHasThermalSpec},
        {"m_heatBridges", bridges},
        // Derived by the element check.
        {"m_strError", e.m_strError},
        {"m_dArea", e.m_dArea},
        {"m_dProjectedArea", e.m_dProjectedArea},
        {"m_dPerimeter", e.m_dPerimeter},
        {"m_centroid", Point(e.m_centroid)},
        {"m_dAzimuth", e.m_dAzimuth},
        {"m_dTilt", e.m_dTilt},
        {"m_centreLine", Line(e.m_centreLine)},
        {"m_widthLine", Line(e.m_widthLine)},
        {"m_heightLine", Line(e.m_heightLine)},
        {"m_dAreaRatio", e.m_dAreaRatio},
    };
}

// Of the pen's LOGPEN, only the style, the x part of the width and the colour are written; the y
// part of the width is dropped.
json GuideLineToJson(const C3DLineEx& line) {
    const LOGPEN& pen = line.m_pen.m_logPen;
    return json{{"m_nTag", line.m_nTag},
                {"m_strLabel", line.m_strLabel},
                {"m_start", Point(line.m_start)},
                {"m_end", Point(line.m_end)},
                {"m_pen", json{{"lopnStyle", pen.lopnStyle},
                               {"lopnWidth", pen.lopnWidth.x},
                               {"lopnColor", pen.lopnColor}}},
                {"m_nDrawMode", line.m_nDrawMode},
                {"m_nArrowFlags", line.m_nArrowFlags},
                {"m_dArrowLength", line.m_dArrowLength},
                {"m_dArrowAngle", line.m_dArrowAngle},
                {"m_dLineWidth", line.m_dLineWidth}};
}

// Elements and guide lines come out as two separate arrays, each in list order.
json LevelToJson(const CLevelCollection& level) {
    json elements = json::array();
    for (const auto& element : level.m_elements)
        elements.push_back(ElementToJson(*element));
    json guideLines = json::array();
    for (const auto& line : level.m_guideLines)
        guideLines.push_back(GuideLineToJson(*line));
    return json{{"m_nNumber", level.m_nNumber},      {"m_strName", level.m_strName},
                {"m_dHeight", level.m_dHeight},      {"m_bFloorArea", level.m_bFloorArea},
                {"m_elements", std::move(elements)}, {"m_guideLines", std::move(guideLines)}};
}

// Kind defaults use the same element form as the level elements. The plan and section origins and
// scales are included here, unlike in the state kept for undo.
json ProjectToJson(const CTamselCadDoc& document) {
    json defaults = json::array();
    for (const auto& element : document.m_kindDefaults)
        defaults.push_back(ElementToJson(*element));
    json levels = json::array();
    for (const auto& level : document.m_levels)
        levels.push_back(LevelToJson(*level));
    return json{{"m_strText", document.m_strText},
                {"m_dNorthAngle", document.m_dNorthAngle},
                {"m_grid", Grid(document.m_grid)},
                {"m_kindDefaults", std::move(defaults)},
                {"m_levels", std::move(levels)},
                {"m_planOrigin", PlanPoint(document.m_planOrigin)},
                {"m_planScale", document.m_planScale},
                {"m_sectionOrigin", PlanPoint(document.m_sectionOrigin)},
                {"m_sectionScale", document.m_sectionScale},
                {"m_nUnitMode", document.m_nUnitMode}};
}

std::string JsonText(const json& value) {
    // Indents by two spaces and keeps non-ASCII text as UTF-8 rather than escaping it. A string
    // that is not valid UTF-8 has its bad bytes replaced with U+FFFD instead of making dump throw.
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}
