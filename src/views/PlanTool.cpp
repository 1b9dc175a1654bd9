/*
 * Shared behaviour of the plan drawing tools. HandleEvent snaps each position and turns host
 * events into Begin, Move, Click, Escape and RightClick calls according to the host's tool step (0
 * idle, 1 drawing). Subclasses gather points in the host's point list and end with Commit for an
 * element or CommitSpace for a space. Both check the new element with the project, add it selected
 * to the level, and call Finish to record the edit and reset the feedback. MakePlanTool picks the
 * subclass by the tool entry's family.
 */
#include "views/PlanTool.h"

#include <cmath>
#include <cstdio>

#include "document/ElementEditor.h"
#include "document/TamselCadDoc.h"
#include "geometry/3DLine.h"
#include "geometry/3DPolyline.h"
#include "geometry/GeometryTolerance.h"
#include "views/PlanGuideLineTool.h"
#include "views/PlanPolygonTool.h"
#include "views/PlanSelection.h"
#include "views/PlanSpaceRectangleTool.h"
#include "views/PlanTwoClickTool.h"
#include "views/Snapping.h"

namespace {

constexpr unsigned kEscape = 27;

}  // namespace

CLevelCollection& CPlanTool::LevelCollection() const {
    // Dereferences without a check. HandleEvent refuses events when the level is missing, so the
    // handlers can rely on it.
    return *Project().GetLevel(Level());
}

bool CPlanTool::HandleEvent(const CToolEvent& event) {
    if (m_host.GetProject() == nullptr || m_host.GetProject()->GetLevel(Level()) == nullptr)
        return false;  // no level to draw on
    switch (event.kind) {
        case ToolEventKind::mouseMove:
            // Moves matter only while drawing, but the event is consumed at step 0 as well.
            if (m_host.GetToolStep() == 1)
                Move(Snap(event.world));
            return true;
        case ToolEventKind::leftUp:
            if (m_host.GetToolStep() == 0) {
                // Selections are cleared before the first point, and the view is rendered again
                // only if some flag actually changed.
                const bool cleared = ClearSelections(LevelCollection()) > 0;
                m_host.SetToolStep(1);
                Begin(Snap(event.world));
                if (cleared)
                    m_host.RenderAgain();
            } else {
                Click(Snap(event.world));
            }
            return true;
        case ToolEventKind::rightUp:
            RightClick(event);
            return true;
        case ToolEventKind::character:
            // Any other key is left to the host.
            if (event.key != kEscape)
                return false;
            if (m_host.GetToolStep() == 1)
                Escape();
            return true;
        default:
            return false;
    }
}

void CPlanTool::Cancel() {
    // Escape is replayed through HandleEvent, so cancelling follows the tool's own Escape rules.
    // E.g. a space polygon drops just one point.
    CToolEvent escape;
    escape.kind = ToolEventKind::character;
    escape.key = kEscape;
    HandleEvent(escape);
}

void CPlanTool::RightClick(const CToolEvent& event) {
    // While drawing, the menu opens without selecting anything.
    if (m_host.GetToolStep() != 0) {
        m_host.ShowToolContextMenu(event.point, false);
        return;
    }
    CLevelCollection& level = LevelCollection();
    ClearSelections(level);
    bool selected = false;
    // Guide line tools pick guide lines, and every other family picks elements of its kinds.
    if (m_spec.family == PlanToolFamily::guideLine) {
        if (C3DLineEx* line = HitTestGuideLine(level, event.world, m_host.GetViewport())) {
            line->m_nSelected = 1;
            selected = true;
        }
    } else if (CBuildingElement* element = HitTestElement(level, m_spec, event.world)) {
        element->m_nSelected = 1;
        selected = true;
    }
    // The view is rendered again even when nothing was hit, because the clear above may have
    // dropped a selection.
    m_host.RenderAgain();
    m_host.ShowToolContextMenu(event.point, selected);
}

CRealPoint CPlanTool::Snap(const CRealPoint& point) const {
    return SnapPoint(Project(), Level(), point, m_host.GetViewport(), m_host.GetSnapFlags(),
                     m_host.GetDisplayFlags());
}

void CPlanTool::Abandon() {
    m_host.RubberBand() = C3DLine();
    m_host.PointList().Reset();
    m_host.SetToolStep(0);
    m_host.SetToolTipText({});
    m_host.RepaintFeedback();
}

void CPlanTool::ShowLengthTip(const CRealPoint& from, const CRealPoint& to) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    char text[160];
    // Prints the length and both deltas in metres, with six decimals each.
    std::snprintf(text, sizeof text, "⊿L: %f (⊿X: %f, ⊿Y: %f)", std::hypot(dx, dy), dx, dy);
    m_host.SetToolTipText(text);
}

bool CPlanTool::Same(const CRealPoint& a, const CRealPoint& b) {
    // Points within the geometry tolerance in plan count as one.
    return std::hypot(a.x - b.x, a.y - b.y) <= GEOMETRY_EPSILON;
}

std::unique_ptr<CBuildingElement> CPlanTool::NewElement() const {
    std::unique_ptr<CBuildingElement> element = Project().CreateElement(m_spec.kind);
    if (element) {
        element->m_nLevel = Level();
        // The element takes the tool's level and host kind. The result is null when the project
        // creates nothing for the kind.
        element->m_nDependKind = m_spec.dependKind;
    }
    return element;
}

bool CPlanTool::Commit(std::unique_ptr<CBuildingElement> element) {
    if (!element)
        return false;
    element->m_nLevel = Level();
    // The label is placed before the check and again after Validate, which may change the geometry
    // it rests on.
    element->PlaceLabel();
    // Only a result of 1 accepts. Otherwise the element is discarded and the tool stays at its
    // step.
    if (Project().CheckNewElement(Level(), element.get(), MessageBoxOwner::mainWindow) != 1)
        return false;
    element->Validate();
    element->PlaceLabel();
    CLevelCollection& level = LevelCollection();
    ClearSelections(level);
    element->m_nSelected = 1;
    // The level takes ownership, and the new element is its only selected one.
    level.m_elements.push_back(std::move(element));
    Finish();
    return true;
}

void CPlanTool::Finish() {
    // The edit is recorded under the tool's label followed by a fixed suffix.
    Project().CommitEdit(PlanToolLabel(m_spec.id) + "の作成");
    m_host.RubberBand() = C3DLine();
    m_host.PointList().Reset();
    m_host.SetToolStep(0);
    m_host.SetToolTipText({});
    m_host.RenderAgain();
}

bool CPlanTool::CommitSpace(const C3DPolygon& outline) {
    std::unique_ptr<CBuildingElement> space = NewElement();
    if (!space)
        return false;
    space->m_polygon = outline;
    space->m_nLevel = Level();
    space->PlaceLabel();
    if (Project().CheckNewElement(Level(), space.get(), MessageBoxOwner::mainWindow) != 1)
        return false;
    CElementDialogRequest request;
    request.dialog = ElementDialog::space;
    request.document = &Project();
    request.level = Level();
    request.polygonEditEnabled = m_host.IsPolygonEditEnabled();
    // The dialog edits a copy, so a cancel leaves the new space untouched.
    CBuildingElement copy;
    copy.CopyFrom(space.get());
    // A copy takes no derived data; the dialog shows the new space's area.
    copy.Validate();
    if (!GetElementEditor().EditElement(request, copy)) {
        // Cancelling the dialog discards the space and resets the tool.
        Abandon();
        return false;
    }
    space->CopyFrom(&copy);
    space->Validate();
    space->PlaceLabel();
    CLevelCollection& level = LevelCollection();
    // The space must be in the level before walls and floors are generated for it. The pointer
    // held in placed stays valid after the move.
    level.m_elements.push_back(std::move(space));
    CBuildingElement* placed = level.m_elements.back().get();
    // A negative result from either generator fails the space, and floors are not generated if
    // walls fail.
    const bool derived =
        Project().GenerateWallsForSpace(Level(), placed, MessageBoxOwner::mainWindow) >= 0 &&
        Project().GenerateFloorsForSpace(Level(), placed, MessageBoxOwner::mainWindow) >= 0;
    if (!derived) {
        // On failure the space is found by its address and removed again.
        for (auto it = level.m_elements.begin(); it != level.m_elements.end(); ++it) {
            if (it->get() == placed) {
                level.m_elements.erase(it);
                break;
            }
        }
        Abandon();
        m_host.RenderAgain();
        return false;
    }
    ClearSelections(level);
    placed->m_nSelected = 1;
    Finish();
    return true;
}

std::unique_ptr<CPlanTool> MakePlanTool(CPlanToolHost& host, unsigned id) {
    const CPlanToolEntry* spec = FindPlanTool(id);
    if (spec == nullptr)
        return nullptr;
    switch (spec->family) {
        case PlanToolFamily::twoClick:
            return std::make_unique<CPlanTwoClickTool>(host, *spec);
        case PlanToolFamily::polygon:
            return std::make_unique<CPlanPolygonTool>(host, *spec);
        case PlanToolFamily::spaceRectangle:
            return std::make_unique<CPlanSpaceRectangleTool>(host, *spec);
        case PlanToolFamily::guideLine:
            return std::make_unique<CPlanGuideLineTool>(host, *spec);
    }
    // Reached for a family value outside the four cases.
    return nullptr;
}
