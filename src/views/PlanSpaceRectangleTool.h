// A rectangular space from two opposite corners.
#pragma once

#include "views/PlanTool.h"

class CPlanSpaceRectangleTool : public CPlanTool {
public:
    using CPlanTool::CPlanTool;

protected:
    void Begin(const CRealPoint& point) override;
    // The opposite corner follows the cursor, the two others take the mixed coordinates.
    void Move(const CRealPoint& point) override;
    // A rectangle without area is not taken; the tool waits for another corner.
    void Click(const CRealPoint& point) override;

private:
    void SetCorners(const CRealPoint& first, const CRealPoint& opposite);
    CRealPoint First() const;
};
