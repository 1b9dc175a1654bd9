// The plan palette's window: a modeless tool window beside the main window while the plan view
// is active. It mirrors the view (level, tool, selected element, cursor) and drives it through
// the hooks the view hands it; it changes the project itself only for the north direction.
#pragma once

#include <functional>

#include "dialogs/PlanPaletteModel.h"
#include "dialogs/QtFieldDialog.h"

class QSpinBox;
class CCompassWidget;

class CPlanPalette : public CQtFieldDialog {
public:
    struct Hooks {
        std::function<CTamselCadDoc*()> project;  // null: no document
        std::function<int()> level;
        std::function<unsigned()> tool;
        std::function<const CBuildingElement*()> selected;
        std::function<void(int level)> selectLevel;
        std::function<void(unsigned commandId)> postCommand;
        std::function<void(const CGrid& grid)> storeGrid;
    };

    static constexpr const char* kPlacementSection = "DlgPlanTools";

    CPlanPalette(QWidget* parent, Hooks hooks);
    ~CPlanPalette() override;

    void Refresh();
    void ShowCursor(const CRealPoint& point);
    void RestorePlacement();
    CPlanPaletteModel& Model() { return m_model; }

protected:
    bool OnOk() override { return false; }
    void FieldsLoaded() override;

private:
    void ApplyGrid();
    void NorthEdited(double degrees);

    Hooks m_hooks;
    CPlanPaletteModel m_model;
    QSpinBox* m_pitchSpinX = nullptr;
    QSpinBox* m_pitchSpinY = nullptr;
    QSpinBox* m_divisionSpin = nullptr;
    QSpinBox* m_northSpin = nullptr;
    CCompassWidget* m_compass = nullptr;
};
