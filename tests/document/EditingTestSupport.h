// Buildings for the editing-rule tests: walls, spaces, floors, roofs and openings made through
// the document as the drawing tools make them, with outlines given in metres.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "document/DocumentTestSupport.h"
#include "document/TamselCadDoc.h"
#include "framework/ScriptedUiServices.h"

using Corner = std::pair<double, double>;

// A new element of the kind from the document, not yet on a level.
inline std::unique_ptr<CBuildingElement> NewElement(CTamselCadDoc& doc, std::int32_t kind) {
    std::unique_ptr<CBuildingElement> e = doc.CreateElement(kind);
    EXPECT_NE(e, nullptr);
    return e;
}

// Puts the element on the level after its check, as the drawing tools do.
inline CBuildingElement& Place(CTamselCadDoc& doc, int level, std::unique_ptr<CBuildingElement> e) {
    e->m_nLevel = level;
    e->Validate();
    CLevelCollection& lv = *doc.GetLevel(level);
    lv.m_elements.push_back(std::move(e));
    return *lv.m_elements.back();
}

// A vertical rectangle over the line (x0, y0)-(x1, y1) from z0 to z1.
inline void SetUpright(CBuildingElement& e, double x0, double y0, double x1, double y1, double z0,
                       double z1) {
    e.m_polygon.Reset();
    e.m_polygon.AddPoint(x0, y0, z0);
    e.m_polygon.AddPoint(x1, y1, z0);
    e.m_polygon.AddPoint(x1, y1, z1);
    e.m_polygon.AddPoint(x0, y0, z1);
}

inline CBuildingElement& AddWall(CTamselCadDoc& doc, int level, double x0, double y0, double x1,
                                 double y1, std::int32_t editState = ELEMENT_EDIT_NEW) {
    auto wall = NewElement(doc, ELEMENT_KIND_WALL);
    SetUpright(*wall, x0, y0, x1, y1, 0.0, doc.GetLevel(level)->m_dHeight);
    wall->m_nEditState = editState;
    return Place(doc, level, std::move(wall));
}

inline CBuildingElement& AddSpace(CTamselCadDoc& doc, int level, double x0, double y0, double x1,
                                  double y1, std::int32_t type = SPACE_TYPE_INDOOR) {
    auto space = NewElement(doc, ELEMENT_KIND_SPACE);
    SetRectangle(*space, x0, y0, x1, y1);
    space->m_nSubKind = type;
    return Place(doc, level, std::move(space));
}

inline CBuildingElement& AddFloor(CTamselCadDoc& doc, int level, std::int32_t kind, double x0,
                                  double y0, double x1, double y1, double z = 0.0) {
    auto floor = NewElement(doc, kind);
    SetRectangle(*floor, x0, y0, x1, y1, z);
    return Place(doc, level, std::move(floor));
}

struct Vertex {
    double x, y, z;
};

inline CBuildingElement& AddRoof(CTamselCadDoc& doc, int level,
                                 std::initializer_list<Vertex> outline) {
    auto roof = NewElement(doc, ELEMENT_KIND_ROOF);
    roof->m_polygon.Reset();
    for (const Vertex& v : outline)
        roof->m_polygon.AddPoint(v.x, v.y, v.z);
    return Place(doc, level, std::move(roof));
}

// A window in the plane of the wall along (x0, y0)-(x1, y1), from z0 to z1, not yet placed.
inline std::unique_ptr<CBuildingElement> NewWallWindow(CTamselCadDoc& doc, double x0, double y0,
                                                       double x1, double y1, double z0, double z1) {
    auto window = NewElement(doc, ELEMENT_KIND_WINDOW);
    SetUpright(*window, x0, y0, x1, y1, z0, z1);
    return window;
}

inline std::vector<std::string> BoxTexts(const CScriptedUiServices& ui) {
    std::vector<std::string> texts;
    for (const auto& box : ui.MessageBoxes())
        texts.push_back(box.request.text);
    return texts;
}

inline int CountKind(const CLevelCollection& level, std::int32_t kind) {
    int n = 0;
    for (const auto& e : level.m_elements)
        n += e->m_nKind == kind ? 1 : 0;
    return n;
}
