// The thermal-bridge pass of the element check: the bridge list brought into order, the bars
// laid over the outline and every bridge measured.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/GeometryTolerance.h"
#include "model/BuildingElement.h"

namespace {

std::unique_ptr<CHeatBridge> NewEdgeBridge(int edge) {
    auto bridge = std::make_unique<CHeatBridge>();
    bridge->m_nEdge = edge;
    bridge->m_nBars = 1;
    return bridge;
}

// The in-plane directions across which the bars are spaced: horizontal bars are spread over
// the height, vertical bars over the width.
struct BarFrame {
    C3DVector height;
    C3DVector width;
};

BarFrame FrameOf(const C3DPlane& plane) {
    C3DVector normal = plane.Normal();
    if (normal.Normalize() && std::hypot(normal.x, normal.y) > GEOMETRY_EPSILON) {
        // Up the slope in the element's plane, and level across it.
        C3DVector height = C3DVector::Z - normal * normal.z;
        C3DVector width = C3DVector::Cross(normal, height);
        if (height.Normalize() && width.Normalize())
            return {height, width};
    }
    // A horizontal outline takes the plan's axes: its "height" runs north.
    return {C3DVector::Y, C3DVector::X};
}

// Lays `count` bars across `outline`: cuts by the planes normal to `across` (a unit vector) at
// the fractions 1/(count+1) ... count/(count+1) of the outline's extent along it. Every piece of
// a cut inside the outline goes into `lines` as a pair of points.
void LayBars(const C3DPolygon& outline, const C3DVector& across, int count, C3DPolygon& lines) {
    if (count <= 0 || outline.GetCount() < 3)
        return;
    double low = 0.0;
    double high = 0.0;
    for (int i = 0; i < outline.GetCount(); ++i) {
        double along = C3DVector::Dot(outline.GetPoint(i)->Vector(), across);
        if (i == 0 || along < low)
            low = along;
        if (i == 0 || along > high)
            high = along;
    }
    if (!std::isfinite(low) || !std::isfinite(high) || high - low <= GEOMETRY_EPSILON)
        return;
    for (int k = 1; k <= count; ++k) {
        double at = low + (high - low) * k / (count + 1);
        C3DPlane cut;
        if (!cut.SetNormalPoint(across, C3DPoint(across * at)))
            continue;
        C3DLineList pieces;
        if (!outline.SectionByPlane(cut, &pieces, nullptr))
            continue;
        for (const auto& piece : pieces) {
            lines.AddPoint(piece->m_start.x, piece->m_start.y, piece->m_start.z);
            lines.AddPoint(piece->m_end.x, piece->m_end.y, piece->m_end.z);
        }
    }
}

// The bar count a bridge is measured with; a count beyond the limit is brought down to it.
int BarCount(CHeatBridge& bridge) {
    if (bridge.m_nBars > CBuildingElement::kMaxBars)
        bridge.m_nBars = CBuildingElement::kMaxBars;
    return bridge.m_nBars;
}

}  // namespace

bool CBuildingElement::KeepsHeatBridges() const {
    bool kind = m_nKind == ELEMENT_KIND_WALL || m_nKind == ELEMENT_KIND_FLOOR ||
                m_nKind == ELEMENT_KIND_ROOF;
    return kind && m_nSplitState != ELEMENT_SPLIT_CHILD;
}

bool CBuildingElement::ArrangeHeatBridges() {
    if (!KeepsHeatBridges()) {
        m_heatBridges.clear();
        m_horizontalBars.Reset();
        m_verticalBars.Reset();
        return false;
    }
    // The list is rebuilt in one sweep rather than by inserting in place: for edge i, the next
    // old entry is kept when it is edge i's, else a new bridge stands before it. Entries left
    // over after the edges are filtered: only the first of each bar kind stays.
    CHeatBridgeList old = std::move(m_heatBridges);
    std::erase_if(old, [](const auto& bridge) { return bridge == nullptr; });
    m_heatBridges.clear();
    m_heatBridges.reserve(static_cast<std::size_t>(m_polygon.GetCount()) + 2);
    std::size_t next = 0;
    for (int edge = 0; edge < m_polygon.GetCount(); ++edge) {
        if (next < old.size() && old[next]->m_nEdge == edge)
            m_heatBridges.push_back(std::move(old[next++]));
        else
            m_heatBridges.push_back(NewEdgeBridge(edge));
    }
    bool horizontal = false;
    bool vertical = false;
    for (; next < old.size(); ++next) {
        std::int32_t edge = old[next]->m_nEdge;
        if (edge == CHeatBridge::kHorizontalBars && !horizontal) {
            horizontal = true;
            m_heatBridges.push_back(std::move(old[next]));
        } else if (edge == CHeatBridge::kVerticalBars && !vertical) {
            vertical = true;
            m_heatBridges.push_back(std::move(old[next]));
        }
    }
    return true;
}

void CBuildingElement::MeasureHeatBridges(const C3DPlane& plane) {
    m_horizontalBars.Reset();
    m_verticalBars.Reset();
    const BarFrame frame = FrameOf(plane);
    for (const auto& bridge : m_heatBridges) {
        if (bridge == nullptr)
            continue;
        if (bridge->m_nEdge == CHeatBridge::kHorizontalBars)
            LayBars(m_polygon, frame.height, BarCount(*bridge), m_horizontalBars);
        else if (bridge->m_nEdge == CHeatBridge::kVerticalBars)
            LayBars(m_polygon, frame.width, BarCount(*bridge), m_verticalBars);
    }
    const double horizontalLength = LineSetLength(m_horizontalBars);
    const double verticalLength = LineSetLength(m_verticalBars);
    for (const auto& bridge : m_heatBridges) {
        if (bridge == nullptr)
            continue;
        C3DLine edge;
        if (bridge->m_nEdge == CHeatBridge::kHorizontalBars)
            bridge->m_dLength = horizontalLength;
        else if (bridge->m_nEdge == CHeatBridge::kVerticalBars)
            bridge->m_dLength = verticalLength;
        else if (m_polygon.GetEdge(bridge->m_nEdge, &edge))
            bridge->m_dLength = edge.Length();
    }
}

double CBuildingElement::LineSetLength(const C3DPolygon& lines) {
    double total = 0.0;
    for (int i = 0; i + 1 < lines.GetCount(); i += 2)
        total += lines.GetPoint(i)->Distance(*lines.GetPoint(i + 1));
    return total;
}
