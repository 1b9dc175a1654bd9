// The whole state of a project for comparing two runs over it: the project as JSON, derived
// data included, and what the JSON leaves out and a validation changes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/ProjectJson.h"
#include "document/TamselCadDoc.h"
#include "framework/Archive.h"

inline std::string PolylinePoints(const C3DPolyline& points) {
    std::string text;
    for (int i = 0; i < points.GetCount(); ++i) {
        const C3DPoint& p = *points.GetPoint(i);
        text += testing::PrintToString(std::vector<double>{p.x, p.y, p.z});
    }
    return text + "\n";
}

// The bars laid by the plane the element's facing orients, and the drawn outlines.
inline std::string DerivedLayout(const CTamselCadDoc& doc) {
    std::string text;
    for (const auto& level : doc.m_levels)
        for (const auto& e : level->m_elements)
            text += e->m_strName + PolylinePoints(e->m_horizontalBars) +
                    PolylinePoints(e->m_verticalBars) + PolylinePoints(e->m_drawOutline);
    return text;
}

inline std::string ProjectState(const CTamselCadDoc& doc) {
    return JsonText(ProjectToJson(doc)) + DerivedLayout(doc);
}

inline std::string ProjectBytes(CTamselCadDoc& doc) {
    std::string bytes;
    CArchive ar(CArchive::store, bytes);
    doc.Serialize(ar);
    return bytes;
}
