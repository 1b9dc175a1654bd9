/*
 * Completes the two-click guide line tool: on the second click it asks the document for a new
 * guide line, sets it from the start point to the click, makes it the level's only selection and
 * finishes the tool.
 */
#include "views/PlanGuideLineTool.h"

#include "document/TamselCadDoc.h"
#include "framework/ModuleInfo.h"
#include "support/Log.h"
#include "views/PlanSelection.h"

void CPlanGuideLineTool::Click(const CRealPoint& point) {
    const CRealPoint start = Start();
    // A second click that Same finds equal to the start returns without making a line or
    // finishing.
    if (Same(point, start))
        return;
    std::unique_ptr<C3DLineEx> line = Project().CreateGuideLine();
    if (!line) {
        LogErrorEntry(GetModuleInfo().logFile, __FILE__, __LINE__,
                      "Failed to create new sub-line. ");
        // When creation fails, the failure is logged and the tool is abandoned.
        Abandon();
        return;
    }
    const std::int32_t tag = line->m_nTag;
    // The line lies at height 0 and keeps the tag the document assigned.
    line->C3DLine::Set(start.x, start.y, 0.0, point.x, point.y, 0.0, tag);
    line->m_pen.m_logPen.lopnColor = kColor;
    CLevelCollection& level = LevelCollection();
    // The other selections are cleared before the new line is marked, so it ends up as the only
    // selected item.
    ClearSelections(level);
    line->m_nSelected = 1;
    level.m_guideLines.push_back(std::move(line));
    Finish();
}
