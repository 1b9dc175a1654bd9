// The property dialogs of the building elements without their windows: what they share.
//
// A dialog is opened on an element of a level of the document and works on a copy of it. Its
// fields are laid out alike (ID, type, thermal transmittance, the kind's own fields, simulation
// flags, label position, split data, area, thermal bridges, shape polygon) and OK checks them in
// one order: type, transmittance entry, the kind's own fields, flags, label position, the polygon,
// the kind's shape rule, the document's consent to a new shape; then the copy becomes the element
// and the document passes it on to the element's split pieces. Each family adds its fields and
// rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/ElementForm.h"
#include "dialogs/LengthUnit.h"
#include "dialogs/ThermalTransChoice.h"
#include "model/BuildingElement.h"

class CTamselCadDoc;

class CElementPropertiesModel : public CElementFormModel {
public:
    CTamselCadDoc* Document() const { return m_doc; }
    int Level() const { return m_nLevel; }
    CBuildingElement* Element() const { return m_element; }
    // The working copy: what OK will make of the element.
    const CBuildingElement& Working() const { return m_work; }
    const CLengthUnit& Unit() const { return m_unit; }
    // How often OK's transmittance check found another transmittance entry than the element's
    // (every press of OK that got that far counts).
    int SpecChanges() const { return m_nSpecChanges; }

    void ChoiceChanged(int id) override;
    CElementOutcome Ok(const DialogQuestion& ask) override;

    bool ShowsVertices() const override { return m_bPolygonEdit; }
    std::vector<std::vector<std::string>> VertexRows() const override;
    // Add and insert ask the coordinate dialog for the new vertex (a copy of the last or the
    // selected one to start from), properties for the selected vertex; delete needs no dialog.
    // Without polygon editing nothing changes.
    bool VertexCommand(int command, int row) override;

    std::optional<CHeatBridgeTarget> HeatBridgeTarget() const override;
    void HeatBridgesEdited() override;

protected:
    struct CTypeItem {
        std::int32_t value;
        std::string name;
    };
    // What a family shows besides the fields every dialog has.
    struct CFamily {
        std::string caption;
        std::vector<CTypeItem> types;  // none: no type combo
        int typeId = 0;                // the type combo's control
        std::string typeLabel;
        std::string typeMessage;
        bool spec = false;  // the thermal-transmittance combo
        std::string specMessage = "仕様番号を選択してください。";
        bool name = false;         // the element's name
        bool splitData = false;    // dependents, split state, pieces, parent
        bool volume = false;       // the space's air volume
        bool heatBridges = false;  // the thermal-bridge button
    };

    CElementPropertiesModel(CTamselCadDoc* doc, int level, CBuildingElement* element,
                            bool polygonEdit);

    // Fills the form and the layout; the constructor of the final class calls it.
    void Build(CFamily family);

    // The kind's own fields, between the transmittance entry and the flags.
    virtual void AddKindFields() {}
    // Reads them after the transmittance entry; false with `stop` set ends OK.
    virtual bool ReadKindFields(const DialogQuestion& /*ask*/, CElementOutcome& /*stop*/) {
        return true;
    }
    // The kind's rules on the checked polygon; accepted lets OK go on.
    virtual CElementOutcome CheckKindShape(const DialogQuestion& /*ask*/) {
        return CElementOutcome::Accepted();
    }
    // The polygon of the working copy was changed in the vertex list.
    virtual void VerticesChanged() {}
    // The envelope part whose transmittance entries the element takes with type `type`.
    virtual std::int32_t SpecPart(std::int32_t type) const;

    double LevelHeight() const;
    CDialogRefusal Refusal(std::string text, int focusId) const {
        return {std::move(text), m_strCaption, MessageBoxIcon::exclamation, focusId};
    }
    // The polygon of the working copy differs from the element's.
    bool PolygonChanged() const;
    std::string Number(double value, int decimals) const;

    CTamselCadDoc* m_doc;
    int m_nLevel;
    CBuildingElement* m_element;
    CBuildingElement m_work;
    bool m_bPolygonEdit;
    CLengthUnit m_unit;
    CThermalTransChoice m_spec{0};
    int m_nSpecChanges = 0;

private:
    bool IsUsable() const;
    bool ReadType(CElementOutcome& stop);
    bool ReadSpec(CElementOutcome& stop);
    bool ReadTextPoint(CElementOutcome& stop);
    std::int32_t ChosenType() const;
    void AddCommonHead();
    void AddCommonTail();

    CFamily m_family;
};

// A horizontal outline: the normal's horizontal part is at most 1e-9 of its length. A vertical
// one: its upward part is at most 1e-9 of its length. Both false without a plane.
bool IsHorizontalOutline(const C3DPolygon& outline);
bool IsVerticalOutline(const C3DPolygon& outline);
