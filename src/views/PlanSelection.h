// Which elements and guide lines of a level are selected in the plan view, and what a right
// click selects.
#pragma once

#include "framework/RealPoint.h"

class CBuildingElement;
class CLevelCollection;
class C3DLineEx;
class CViewport;
struct CPlanToolEntry;

// Clears the flag on every element and guide line of the level; how many were selected.
int ClearSelections(CLevelCollection& level);

// The first element of the level, in list order, of the tool's kinds (openings on the tool's
// host kind) whose area holds `point`, skipping withdrawn elements and split pieces; windows on
// walls are found by their symbol too. Null for none.
CBuildingElement* HitTestElement(CLevelCollection& level, const CPlanToolEntry& tool,
                                 const CRealPoint& point);

// The first guide line of the level within 5 pixels of `point`; null for none.
C3DLineEx* HitTestGuideLine(CLevelCollection& level, const CRealPoint& point,
                            const CViewport& viewport);

// The one selected element (null for none or several) and the one selected guide line.
CBuildingElement* SingleSelectedElement(CLevelCollection& level);
C3DLineEx* SingleSelectedGuideLine(CLevelCollection& level);
