// Floors and ceilings, roofs, eaves and canopies, other elements and polygonal spaces: points
// clicked one after another, closed by clicking the first point again.
#pragma once

#include "views/PlanTool.h"

class CPlanPolygonTool : public CPlanTool {
public:
    using CPlanTool::CPlanTool;

protected:
    void Begin(const CRealPoint& point) override;
    // The moving (last) point follows the cursor.
    void Move(const CRealPoint& point) override;
    // A new point is fixed; the first point again closes the polygon (of three points at least);
    // a point on the last fixed one is not added twice.
    void Click(const CRealPoint& point) override;
    // A space polygon of three points or more loses its last fixed point; every other shape, and
    // a shorter one, is abandoned.
    void Escape() override;

private:
    void Close();
};
