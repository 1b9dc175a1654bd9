// Walls and foundations, parapets, doors and windows: a start and an end point.
#pragma once

#include "views/PlanTool.h"

class CPlanTwoClickTool : public CPlanTool {
public:
    using CPlanTool::CPlanTool;

protected:
    void Begin(const CRealPoint& point) override;
    void Move(const CRealPoint& point) override;
    // A second click on the start point is ignored: it would make an element of no length.
    void Click(const CRealPoint& point) override;

    // The start point of the shape under construction.
    CRealPoint Start() const;
};
