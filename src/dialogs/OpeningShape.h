// The shape of a door or window as its dialogs take it: a width along the line it was drawn
// on, a height, and the level-relative height of one edge, on the host that carries it.
//
// On a wall the outline is the upright rectangle from the start point along the drawn
// direction, and the edge is its upper edge. On a floor, ceiling or roof it is the rectangle
// whose first side runs along the drawn direction and whose second turns to the left of it in
// plan, laid onto the host's plane; the edge is then its lower edge and follows from the host.
// Either way edge 0 gives the width and edge 1 the height.
#pragma once

#include <string>

#include "dialogs/ElementForm.h"
#include "geometry/3DPoint.h"
#include "geometry/3DVector.h"

class CBuildingElement;
class CTamselCadDoc;

struct COpeningSize {
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
    double m_dEdge = 0.0;  // on a wall the top, elsewhere the bottom; metres above the level
};

// Where an opening starts in plan and the plan direction of its first edge (a unit vector).
struct COpeningFrame {
    C3DPoint m_start;
    C3DVector m_direction;
};

bool IsOnWall(const CBuildingElement& opening);

// The frame of the outline's first two vertices; false when they are missing or lie on one
// point in plan.
bool OpeningFrameOf(const CBuildingElement& opening, COpeningFrame& frame);
// The size the outline has now (0 for what it does not show).
COpeningSize MeasureOpening(const CBuildingElement& opening);
// Replaces the outline by the rectangle of the frame and size. Off a wall its heights are 0
// until the opening is laid onto its host (AttachOpeningToHost).
void BuildOpeningOutline(CBuildingElement& opening, const COpeningFrame& frame,
                         const COpeningSize& size);

// The host of the opening on the level: an element of the opening's host kind at its position
// (the middle of its first edge on a wall, the centre of its outline elsewhere) that is not a
// split parent. Null when there is none.
CBuildingElement* FindOpeningHost(const CTamselCadDoc& doc, int level,
                                  const CBuildingElement& opening);

// Finds the host and takes its ID and facing angle; off a wall, lays the outline onto the host's
// plane. Then the outline must lie within the level's height. Accepted, or the refusal (focus on
// `sizeFocus` when it does not fit).
CElementOutcome AttachOpeningToHost(const CTamselCadDoc& doc, int level, CBuildingElement& opening,
                                    const std::string& caption, int sizeFocus);
