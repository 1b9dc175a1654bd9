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

// The project's dump and derived layout, without the message of each element's last check: a
// check's passing word about the element, not part of the model (a project read from its file
// has the messages of its own checks).
inline std::string ModelState(const CTamselCadDoc& doc) {
    nlohmann::ordered_json json = ProjectToJson(doc);
    const auto dropMessages = [](nlohmann::ordered_json& elements) {
        for (auto& element : elements)
            element.erase("m_strError");
    };
    dropMessages(json["m_kindDefaults"]);
    for (auto& level : json["m_levels"])
        dropMessages(level["m_elements"]);
    return JsonText(json) + DerivedLayout(doc);
}

// Where two project states first differ, a few lines each (the states run to thousands).
inline std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t from = a.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t start = from == std::string::npos ? 0 : from;
    return "\n--- expected:\n" + b.substr(start, 300) + "\n--- found:\n" + a.substr(start, 300);
}
