// Cutting new walls along a path the user draws across them: each wall crossed becomes one wall
// per stretch between the crossings, as high as its level.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "document/EditingSupport.h"
#include "document/TamselCadDoc.h"
#include "framework/Report.h"
#include "geometry/GeometryTolerance.h"

namespace {

struct OpeningMove {
    CBuildingElement* opening = nullptr;
    int piece = 0;  // index into the wall's stretches
};

struct WallCut {
    CBuildingElement* wall = nullptr;
    std::vector<C3DLine> stretches;  // along the base line, in order
    std::vector<OpeningMove> openings;
};

bool IsCuttable(const CBuildingElement& wall) {
    return wall.m_nKind == ELEMENT_KIND_WALL && wall.m_nEditState == ELEMENT_EDIT_NEW &&
           wall.m_nId != 0 && wall.m_nDependKind == 0 && wall.m_nDependId == 0 &&
           wall.m_nSplitState == ELEMENT_SPLIT_NONE;
}

// The stretches of the base line between the points where the path crosses it.
std::vector<C3DLine> CutBaseLine(const C3DLine& base, const C3DPolyline& path) {
    const C3DVector along = base.Direction();
    const double length = along.Length();
    std::vector<double> cuts;
    for (int i = 0; i + 1 < path.GetCount(); ++i) {
        C3DLine segment;
        path.GetSegment(i, &segment);
        C3DPoint at;
        if (base.Intersect3D(segment, &at) != 1)
            continue;
        double t = C3DVector::Dot(at.Vector() - base.m_start.Vector(), along) / (length * length);
        if (t * length > GEOMETRY_EPSILON && (1.0 - t) * length > GEOMETRY_EPSILON)
            cuts.push_back(t);
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<C3DLine> stretches;
    double from = 0.0;
    cuts.push_back(1.0);
    for (double to : cuts) {
        if ((to - from) * length <= GEOMETRY_EPSILON)
            continue;  // the path crossed twice at one point
        C3DPoint a(base.m_start.Vector() + along * from);
        C3DPoint b(base.m_start.Vector() + along * to);
        stretches.emplace_back(a, b);
        from = to;
    }
    return stretches;
}

// The stretch that carries the opening: its base line lies on that stretch in plan.
int CarryingStretch(const std::vector<C3DLine>& stretches, const CBuildingElement& opening) {
    C3DLine base;
    if (opening.GetBaseLine(base) != 1)
        return -1;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        if (stretches[i].Contains2D(base.m_start) && stretches[i].Contains2D(base.m_end))
            return static_cast<int>(i);
    }
    return -1;
}

C3DPolygon WallOutline(const C3DLine& stretch, double height) {
    C3DPolygon outline;
    outline.AddPoint(stretch.m_start.x, stretch.m_start.y, 0.0);
    outline.AddPoint(stretch.m_end.x, stretch.m_end.y, 0.0);
    outline.AddPoint(stretch.m_end.x, stretch.m_end.y, height);
    outline.AddPoint(stretch.m_start.x, stretch.m_start.y, height);
    return outline;
}

}  // namespace

int CTamselCadDoc::SplitWallsAlongLine(int level, const C3DPolyline& line, MessageBoxOwner owner) {
    CLevelCollection* lv = GetLevel(level);
    if (lv == nullptr)
        return -1;
    try {
        // Every cut is worked out first, so that an opening the path would cut refuses the whole
        // operation before any wall has changed.
        std::vector<WallCut> cuts;
        for (auto& wall : lv->m_elements) {
            C3DLine base;
            if (!IsCuttable(*wall) || wall->GetBaseLine(base) != 1)
                continue;
            WallCut cut{wall.get(), CutBaseLine(base, line), {}};
            if (cut.stretches.size() < 2)
                continue;
            for (auto& e : lv->m_elements) {
                if (IsWithdrawn(*e) || !DependsOn(*e, *wall))
                    continue;
                int piece = CarryingStretch(cut.stretches, *e);
                if (piece < 0) {
                    ShowEditingStop(
                        EditingText("%s に依存する %s が分割位置に掛かっています。\r\nこの %s "
                                    "は分割できません。",
                                    {wall->Describe(), e->Describe(), wall->GetKindName()}),
                        owner);
                    return 0;
                }
                cut.openings.push_back({e.get(), piece});
            }
            cuts.push_back(std::move(cut));
        }

        int count = 0;
        for (WallCut& cut : cuts) {
            std::vector<CBuildingElement*> made;
            for (const C3DLine& stretch : cut.stretches) {
                std::unique_ptr<CBuildingElement> piece =
                    MakePiece(*cut.wall, WallOutline(stretch, lv->m_dHeight));
                piece->m_strName = cut.wall->m_strName + "-" + std::to_string(count + 1);
                piece->PlaceLabel();
                piece->Validate();
                made.push_back(piece.get());
                lv->m_elements.push_back(std::move(piece));
                ++count;
            }
            for (const OpeningMove& move : cut.openings)
                move.opening->m_nDependId = made[move.piece]->m_nId;
            auto it = std::find_if(lv->m_elements.begin(), lv->m_elements.end(),
                                   [&cut](const auto& e) { return e.get() == cut.wall; });
            lv->m_elements.erase(it);
            --count;
        }
        if (!cuts.empty())
            SetModifiedFlag();
        return count;
    } catch (const std::exception& error) {
        ReportException(__FILE__, __LINE__, error);
        return 0;
    }
}
