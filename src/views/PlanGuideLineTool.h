// A guide line of the level from two clicks; not an element.
#pragma once

#include "framework/ColorRef.h"
#include "views/PlanTwoClickTool.h"

class CPlanGuideLineTool : public CPlanTwoClickTool {
public:
    using CPlanTwoClickTool::CPlanTwoClickTool;

    // Guide lines are drawn in this palette-relative colour.
    static constexpr COLORREF kColor = PALETTERGB(160, 255, 160);

protected:
    // A new guide line of the level from the start to `point` (not on the start point), the
    // only selection.
    void Click(const CRealPoint& point) override;
};
