// The section palette's window: a modeless tool window beside the main window while the section
// view is active. It shows the levels and the selected level's height and flag, and drives the
// view through the hooks the view hands it (commands, level selection, the values of "更新");
// it never changes the project itself.
#pragma once

#include <functional>

#include "dialogs/QtFieldDialog.h"
#include "dialogs/SectionPaletteModel.h"

class QSpinBox;

class CSectionPalette : public CQtFieldDialog {
public:
    struct Hooks {
        std::function<const CTamselCadDoc*()> project;  // null: no document
        std::function<bool()> viewShown;                // the view is shown and active
        std::function<void(unsigned commandId)> postCommand;
        std::function<void(int level)> selectLevel;
        std::function<void(double height, int floorArea)> applyLevel;
    };

    // The layout profile's section of its placement.
    static constexpr const char* kPlacementSection = "DlgSectionTools";

    CSectionPalette(QWidget* parent, Hooks hooks);
    // Writes the placement back.
    ~CSectionPalette() override;

    // Shows the project as it is now.
    void Refresh();
    CSectionPaletteModel& Model() { return m_model; }
    QSpinBox* HeightSpin() const { return m_spin; }

    // The stored placement, moved to (0, 50) when it lies off the screen.
    void RestorePlacement();

protected:
    bool OnOk() override { return false; }
    void FieldsLoaded() override;

private:
    void Apply();

    Hooks m_hooks;
    CSectionPaletteModel m_model;
    QSpinBox* m_spin = nullptr;
};
