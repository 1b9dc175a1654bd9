// Picking a new reference point for the grid: the snapped cursor moves a cross over the plan; a
// left click makes it the grid's reference point, escape gives up, a right click offers cancel
// and the snap switches.
#pragma once

#include "framework/ToolEvent.h"
#include "views/PlanToolHost.h"

class CPlanGridPointPicker : public CInteractionHandler {
public:
    explicit CPlanGridPointPicker(CPlanToolHost& host) : m_host(host) {}

    bool HandleEvent(const CToolEvent& event) override;

private:
    CPlanToolHost& m_host;
};
