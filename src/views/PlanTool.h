// A drawing tool of the plan view: a small state machine over the view's mouse and key events.
// Step 0 waits for the first point; step 1 has a shape under construction, shown by the view's
// rubber band and point list. Every point is snapped. What the shape becomes is the family's
// business (PlanTwoClickTool, PlanPolygonTool, PlanSpaceRectangleTool, PlanGuideLineTool); this
// base keeps what they share: snapping, escape, the length tip, the right click that selects
// and opens the context menu, and handing a finished element to the document.
#pragma once

#include <memory>

#include "framework/ToolEvent.h"
#include "views/PlanToolHost.h"
#include "views/PlanToolTable.h"

class CBuildingElement;
class CLevelCollection;
class C3DPolygon;

class CPlanTool : public CInteractionHandler {
public:
    CPlanTool(CPlanToolHost& host, const CPlanToolEntry& spec) : m_host(host), m_spec(spec) {}

    const CPlanToolEntry& GetSpec() const { return m_spec; }

    // Mouse moves, left and right releases and the escape character; everything else is left.
    bool HandleEvent(const CToolEvent& event) override;
    // The escape character, as if typed (the cancel command).
    void Cancel();

protected:
    // Step 0, left release: the first point (already snapped).
    virtual void Begin(const CRealPoint& point) = 0;
    // Step 1: the cursor moved to `point`.
    virtual void Move(const CRealPoint& point) = 0;
    // Step 1, left release at `point`.
    virtual void Click(const CRealPoint& point) = 0;
    // Step 1, escape. By default the shape is abandoned.
    virtual void Escape() { Abandon(); }

    CPlanToolHost& Host() const { return m_host; }
    CTamselCadDoc& Project() const { return *m_host.GetProject(); }
    int Level() const { return m_host.GetCurrentLevel(); }
    CLevelCollection& LevelCollection() const;

    CRealPoint Snap(const CRealPoint& point) const;
    // Clears the shape under construction and returns to step 0.
    void Abandon();
    // The shape became part of the project: modified, the shape cleared, step 0, rendered.
    void Finish();
    // "⊿L: %f (⊿X: %f, ⊿Y: %f)" from `from` to `to`.
    void ShowLengthTip(const CRealPoint& from, const CRealPoint& to);
    // Puts a new element of the tool's kind with `outline` through the document's placement
    // check onto the level; on success it is the only selection and the shape is done. A
    // refused element is discarded and the tool stays where it was. True when placed.
    bool Commit(std::unique_ptr<CBuildingElement> element);
    // A space with `outline`: the document's placement check, the space dialog, then onto the
    // level with the walls and floors the document derives for it. Cancelled or failed, the
    // space is discarded and the shape abandoned; a refused placement keeps the shape. True
    // when placed.
    bool CommitSpace(const C3DPolygon& outline);
    // A new element of the tool's kind from the document (null after its report).
    std::unique_ptr<CBuildingElement> NewElement() const;
    // Whether two points are one (within 1e-9 m in plan).
    static bool Same(const CRealPoint& a, const CRealPoint& b);

private:
    void RightClick(const CToolEvent& event);

    CPlanToolHost& m_host;
    const CPlanToolEntry& m_spec;
};

// The tool of command `id` on `host`; null for the neutral tool and unknown ids.
std::unique_ptr<CPlanTool> MakePlanTool(CPlanToolHost& host, unsigned id);
