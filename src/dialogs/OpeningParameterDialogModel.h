// The parameters of a door or window being drawn ("<kind>（<host kind>付）のパラメータ"): the
// drawn start point (the end point gives the direction), the transmittance entry, the width, the
// height and the edge height. OK builds the opening's outline from them on the host found at its
// position.
#pragma once

#include <cstdint>

#include "dialogs/ElementForm.h"
#include "dialogs/LengthUnit.h"
#include "dialogs/ThermalTransChoice.h"
#include "geometry/3DPoint.h"

class CBuildingElement;
class CTamselCadDoc;

class COpeningParameterDialogModel : public CElementFormModel {
public:
    // The size a freshly drawn opening starts with (metres): its upper edge, and the height of a
    // window and of a door.
    static constexpr double kDefaultTop = 2.0;
    static constexpr double kDefaultWindowHeight = 1.1;
    static constexpr double kDefaultDoorHeight = 2.0;

    COpeningParameterDialogModel(CTamselCadDoc* doc, int level, CBuildingElement* element);

    const CLengthUnit& Unit() const { return m_unit; }
    int SpecChanges() const { return m_nSpecChanges; }

    CElementOutcome Ok(const DialogQuestion& ask) override;

private:
    double LevelHeight() const;
    CDialogRefusal Refusal(std::string text, int focusId) const {
        return {std::move(text), m_strCaption, MessageBoxIcon::exclamation, focusId};
    }

    CTamselCadDoc* m_doc;
    int m_nLevel;
    CBuildingElement* m_element;
    CLengthUnit m_unit;
    CThermalTransChoice m_spec;
    C3DPoint m_end;  // the drawn end point, in plan
    int m_nSpecChanges = 0;
};
