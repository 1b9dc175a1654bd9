/*
 * Turns the host's events into picking a new grid reference point. Every event position is snapped
 * with the host's current level, viewport, snap flags and display flags. Mouse moves only move the
 * pick cross. A left release stores the point as the grid origin, commits it, ends picking and
 * renders again, because the grid has moved. A project-less host declines every event.
 */
#include "views/PlanGridPointPicker.h"

#include "document/TamselCadDoc.h"
#include "views/Snapping.h"

bool CPlanGridPointPicker::HandleEvent(const CToolEvent& event) {
    CTamselCadDoc* project = m_host.GetProject();
    if (project == nullptr)
        return false;
    const auto snapped = [&] {
        return SnapPoint(*project, m_host.GetCurrentLevel(), event.world, m_host.GetViewport(),
                         m_host.GetSnapFlags(), m_host.GetDisplayFlags());
    };
    // True marks an event as consumed here; events of other kinds fall through to false and are
    // left to other handlers.
    switch (event.kind) {
        case ToolEventKind::mouseMove:
            m_host.SetPickCross(snapped());
            m_host.RepaintFeedback();
            return true;
        case ToolEventKind::leftUp: {
            const CRealPoint point = snapped();
            project->m_grid.m_origin = point;
            // The origin is committed before picking ends, so the edit is recorded even though the
            // host then leaves this mode.
            project->CommitEdit("グリッド基準点の変更");
            m_host.EndGridPointPicking();
            m_host.RenderAgain();
            return true;
        }
        case ToolEventKind::rightUp:
            m_host.ShowToolContextMenu(event.point, false);
            return true;
        case ToolEventKind::character:
            // Only character 27 (escape) ends picking, and with a repaint of the feedback alone,
            // since nothing in the plan changed; other characters are declined.
            if (event.key != 27)
                return false;
            m_host.EndGridPointPicking();
            m_host.RepaintFeedback();
            return true;
        default:
            return false;
    }
}
