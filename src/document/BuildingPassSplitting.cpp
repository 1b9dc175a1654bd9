// The cuts of the pass before saving: new walls that cross each other, new walls that roofs
// meet, and new floors and ceilings that run across the outlines of spaces.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "document/EditingSupport.h"
#include "document/GrowingPlanIndex.h"
#include "document/TamselCadDoc.h"
#include "geometry/GeometryTolerance.h"

namespace {

bool HasDependency(const CBuildingElement& e) {
    return e.m_nDependKind != 0 || e.m_nDependId != 0;
}

// A wall that the crossing cut may look at: unsplit, with a base line and a plane.
bool IsCrossingCandidate(const CBuildingElement& e) {
    C3DLine base;
    C3DPlane plane;
    return e.m_nKind == ELEMENT_KIND_WALL && e.m_nId != 0 && !HasDependency(e) &&
           e.m_nSplitState == ELEMENT_SPLIT_NONE && !IsWithdrawn(e) && e.GetBaseLine(base) == 1 &&
           e.m_polygon.GetPlane(&plane);
}

// A new wall or floor that may still be cut into split pieces: whole, or a piece itself.
bool IsPieceCandidate(const CBuildingElement& e, std::int32_t kind) {
    return e.m_nKind == kind && e.m_nId != 0 && !HasDependency(e) &&
           e.m_nEditState == ELEMENT_EDIT_NEW &&
           (e.m_nSplitState == ELEMENT_SPLIT_NONE || e.m_nSplitState == ELEMENT_SPLIT_CHILD);
}

bool IsActiveOfKind(const CBuildingElement& e, std::int32_t kind) {
    return e.m_nKind == kind && !IsWithdrawn(e);
}

// The wall's outline cut by the plane of the other wall; empty when nothing was divided.
C3DPolygonList CutByPlaneOf(const CBuildingElement& wall, const CBuildingElement& other) {
    C3DPolygonList pieces;
    C3DPlane plane;
    if (wall.m_nEditState != ELEMENT_EDIT_NEW || !other.m_polygon.GetPlane(&plane) ||
        !wall.m_polygon.SplitByPlane(plane, &pieces) || pieces.size() < 2)
        pieces.clear();
    return pieces;
}

// A wall's base line is its first edge: a piece of a wall starts with its lowest edge that runs
// the way the wall's base line runs, whichever vertex the cut left first.
void StartAtBaseEdge(C3DPolygon& piece, const C3DLine& base) {
    const C3DVector along = base.Direction();
    int best = -1;
    double bestHeight = 0.0;
    for (int i = 0; i < piece.GetCount(); ++i) {
        C3DLine edge;
        piece.GetEdge(i, &edge);
        C3DVector d = edge.Direction();
        const double plan = along.x * d.x + along.y * d.y;
        if (plan <= GEOMETRY_EPSILON)
            continue;
        const double height = (edge.m_start.z + edge.m_end.z) / 2.0;
        if (best < 0 || height < bestHeight - GEOMETRY_EPSILON) {
            best = i;
            bestHeight = height;
        }
    }
    if (best <= 0)
        return;
    C3DPolygon turned(piece);
    turned.Reset();
    turned.m_hatchStep = piece.m_hatchStep;
    for (int i = 0; i < piece.GetCount(); ++i)
        turned.AddPoint(*piece.GetPoint((best + i) % piece.GetCount()));
    piece = turned;
}

// Every piece of a wall starts at its base edge.
void OrientWallPieces(const CBuildingElement& wall, C3DPolygonList& pieces) {
    C3DLine base;
    if (wall.m_nKind != ELEMENT_KIND_WALL || wall.GetBaseLine(base) != 1)
        return;
    for (auto& piece : pieces)
        StartAtBaseEdge(*piece, base);
}

}  // namespace

std::unique_ptr<CBuildingElement> CTamselCadDoc::MakePiece(const CBuildingElement& source,
                                                           const C3DPolygon& outline) {
    auto piece = std::make_unique<CBuildingElement>();
    piece->CopyFrom(&source);
    piece->m_polygon = outline;
    piece->m_nId = GetFreeElementId(source.m_nKind);
    char name[64];
    std::snprintf(name, sizeof name, "#%04d", piece->m_nId);
    piece->m_strName = std::string(source.GetKindName()) + name;
    return piece;
}

int CTamselCadDoc::SplitNewWalls(int level, PairSearch search) {
    CLevelCollection* lv = GetLevel(level);
    if (lv == nullptr)
        return 0;
    // The pieces of a cut are new walls like the others and join the end of this list, so one
    // pass leaves no two candidates crossing: a wall is looked at against every candidate after
    // it, pieces made meanwhile included, and is never cut again once its own turn is over.
    std::vector<CBuildingElement*> candidates;
    for (auto& e : lv->m_elements) {
        if (IsCrossingCandidate(*e))
            candidates.push_back(e.get());
    }
    int added = 0;
    // A cut wall keeps its first piece; each further piece is a new wall of its own.
    auto apply = [&](CBuildingElement& wall, C3DPolygonList& pieces) {
        if (pieces.empty())
            return;
        OrientWallPieces(wall, pieces);
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            std::unique_ptr<CBuildingElement> piece = MakePiece(wall, *pieces[i]);
            piece->PlaceLabel();
            piece->Validate();
            if (IsCrossingCandidate(*piece))
                candidates.push_back(piece.get());
            lv->m_elements.push_back(std::move(piece));
            ++added;
        }
        wall.m_polygon = *pieces[0];
        wall.PlaceLabel();
        wall.Validate();
    };
    // The loop ends: a cut leaves the two walls on either side of each other's plane, and a wall
    // that only meets a plane along its edge is not divided by it, so every piece lies between
    // the planes of the walls first drawn and there are finitely many of them. A wall that
    // shrank in its turn goes on against the later candidates, which may still cross what is
    // left of it.
    // Base lines that cross lie near each other: a wall is looked at against the later
    // candidates near it only.
    CGrowingPlanIndex near(
        search, [&] { return candidates.size(); },
        [&](std::size_t i) { return ElementPlanBox(*candidates[i]); });
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        near.ForEachNear(ElementPlanBox(*candidates[i]), i + 1, [&](std::size_t j) {
            CBuildingElement& w1 = *candidates[i];
            CBuildingElement& w2 = *candidates[j];
            C3DLine base1, base2;
            C3DPoint at;
            if (w1.GetBaseLine(base1) != 1 || w2.GetBaseLine(base2) != 1 ||
                base1.Intersect3D(base2, &at) != 1)
                return;
            C3DPolygonList pieces1 = CutByPlaneOf(w1, w2);
            C3DPolygonList pieces2 = CutByPlaneOf(w2, w1);
            apply(w1, pieces1);
            apply(w2, pieces2);
        });
    }
    return added;
}

int CTamselCadDoc::SplitIntoPieces(int level, CBuildingElement& element, C3DPolygonList& pieces) {
    if (pieces.size() < 2)
        return 0;
    OrientWallPieces(element, pieces);
    CLevelCollection& lv = *GetLevel(level);
    const bool isPiece = element.m_nSplitState == ELEMENT_SPLIT_CHILD;
    const std::int32_t parentId = isPiece ? element.m_nSplitParentId : element.m_nId;
    int added = 0;
    for (std::size_t i = isPiece ? 1 : 0; i < pieces.size(); ++i) {
        std::unique_ptr<CBuildingElement> piece = MakePiece(element, *pieces[i]);
        piece->m_nSplitState = ELEMENT_SPLIT_CHILD;
        piece->m_nSplitParentId = parentId;
        piece->PlaceLabel();
        piece->Validate();
        lv.m_elements.push_back(std::move(piece));
        ++added;
    }
    if (isPiece) {
        element.m_polygon = *pieces[0];
        element.PlaceLabel();
    } else {
        // The parent keeps its whole outline; only its pieces are exported.
        element.m_nSplitState = ELEMENT_SPLIT_PARENT;
        element.m_nSplitParentId = 0;
    }
    element.Validate();
    return added;
}

int CTamselCadDoc::GenerateWallPieces(int level, PairSearch search) {
    CLevelCollection* lv = GetLevel(level);
    if (lv == nullptr)
        return 0;
    std::vector<CBuildingElement*> roofs;
    for (auto& e : lv->m_elements) {
        if (IsActiveOfKind(*e, ELEMENT_KIND_ROOF) && e->m_nId != 0)
            roofs.push_back(e.get());
    }
    int added = 0;
    auto cut = [&](CBuildingElement& wall, const C3DPlane& plane) {
        C3DPolygonList pieces;
        if (wall.m_polygon.SplitByPlane(plane, &pieces))
            added += SplitIntoPieces(level, wall, pieces);
    };
    // The roof's edges and vertices must lie on a wall's base line: only walls near the roof.
    // New pieces are appended and are candidates too.
    CGrowingPlanIndex near(
        search, [lv] { return lv->m_elements.size(); },
        [lv](std::size_t i) { return ElementPlanBox(*lv->m_elements[i]); });
    for (CBuildingElement* roof : roofs) {
        const C3DPolygon& outline = roof->m_polygon;
        near.ForEachNear(ElementPlanBox(*roof), 0, [&](std::size_t w) {
            CBuildingElement* wall = lv->m_elements[w].get();
            C3DLine base;
            if (!IsPieceCandidate(*wall, ELEMENT_KIND_WALL) || wall->GetBaseLine(base) != 1)
                return;
            // A level edge of the roof lying on the base line: the vertical plane through it.
            for (int i = 0; i < outline.GetCount() && IsPieceCandidate(*wall, ELEMENT_KIND_WALL);
                 ++i) {
                C3DLine edge;
                outline.GetEdge(i, &edge);
                if (std::fabs(edge.m_start.z - edge.m_end.z) > GEOMETRY_EPSILON ||
                    !base.ContainsLine2D(edge))
                    continue;
                C3DVector normal = C3DVector::Cross(edge.Direction(), C3DVector::Z);
                C3DPlane plane;
                if (plane.SetNormalPoint(normal, edge.m_start) && !plane.IsDegenerate())
                    cut(*wall, plane);
            }
            // A vertex of the roof on the base line: the roof's own plane.
            C3DPlane roofPlane;
            if (!outline.GetPlane(&roofPlane))
                return;
            for (int i = 0; i < outline.GetCount() && IsPieceCandidate(*wall, ELEMENT_KIND_WALL);
                 ++i) {
                if (base.Contains2D(*outline.GetPoint(i)))
                    cut(*wall, roofPlane);
            }
        });
    }
    return added;
}

int CTamselCadDoc::GenerateFloorPieces(int level, PairSearch search) {
    CLevelCollection* lv = GetLevel(level);
    if (lv == nullptr)
        return 0;
    std::vector<CBuildingElement*> spaces;
    for (auto& e : lv->m_elements) {
        if (IsActiveOfKind(*e, ELEMENT_KIND_SPACE))
            spaces.push_back(e.get());
    }
    int added = 0;
    // A floor far from the space's outline has nothing of it to cut along: only floors near
    // the space. New pieces are appended and are candidates too.
    CGrowingPlanIndex near(
        search, [lv] { return lv->m_elements.size(); },
        [lv](std::size_t i) { return ElementPlanBox(*lv->m_elements[i]); });
    for (CBuildingElement* space : spaces) {
        near.ForEachNear(ElementPlanBox(*space), 0, [&](std::size_t f) {
            CBuildingElement* floor = lv->m_elements[f].get();
            if (!IsPieceCandidate(*floor, ELEMENT_KIND_FLOOR))
                return;
            // Cut along the space's outline, edges and corners alike.
            C3DPolygonList pieces;
            if (floor->m_polygon.SplitByPolygon(space->m_polygon, &pieces))
                added += SplitIntoPieces(level, *floor, pieces);
        });
    }
    return added;
}
