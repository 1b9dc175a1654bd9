/*
 * Implements the shared part of the element property models: it builds the form and layout from a
 * family description, reads the fields back on OK in a fixed order, and edits the working copy's
 * polygon through the vertex-list commands. The model holds the element's address and a working
 * copy made at construction. Edits here go to the copy, and Ok copies it back into the element
 * only after every check has passed, then asks the document to pass it on to the split pieces.
 * Build must run once, from the final class's constructor, before the form is used.
 */
#include "dialogs/ElementPropertiesModel.h"

#include <cmath>
#include <utility>

#include "dialogs/ElementDialogIds.h"
#include "dialogs/ShapePolygonCheck.h"
#include "document/AuxiliaryEditor.h"
#include "document/EditingSupport.h"
#include "document/TamselCadDoc.h"
#include "geometry/GeometryTolerance.h"
#include "support/DialogFields.h"

namespace {

// Decimal places of the area and volume statics.
constexpr int kAreaDecimals = 3;

// Counts the level's other elements that are not withdrawn and for which `counts(other, element)`
// holds; the element itself is skipped. Gives zero for a null document or a level the document
// lacks.
int CountOnLevel(const CTamselCadDoc* doc, int level, const CBuildingElement& element,
                 bool (*counts)(const CBuildingElement&, const CBuildingElement&)) {
    const CLevelCollection* lv = doc != nullptr ? doc->GetLevel(level) : nullptr;
    if (lv == nullptr)
        return 0;
    int n = 0;
    for (const auto& other : lv->m_elements) {
        if (other.get() != &element && !IsWithdrawn(*other) && counts(*other, element))
            ++n;
    }
    return n;
}

// Compares each axis separately within the geometry tolerance. PolygonChanged uses it, so a vertex
// moved by less than the tolerance on every axis counts as unchanged.
bool SamePoint(const C3DPoint& a, const C3DPoint& b) {
    return std::fabs(a.x - b.x) <= GEOMETRY_EPSILON && std::fabs(a.y - b.y) <= GEOMETRY_EPSILON &&
           std::fabs(a.z - b.z) <= GEOMETRY_EPSILON;
}

}  // namespace

// Scales the tolerance by the normal's length, so the result does not depend on how long the
// normal is. For example, a normal (0, 0, 5) has horizontal part 0 and counts as horizontal.
bool IsHorizontalOutline(const C3DPolygon& outline) {
    C3DPlane plane;
    if (!outline.GetPlane(&plane))
        return false;
    const C3DVector n = plane.Normal();
    return std::hypot(n.x, n.y) <= GEOMETRY_EPSILON * n.Length();
}

// For example, a normal (3, 4, 0) has z 0 and counts as vertical, while (3, 4, 1) does not.
bool IsVerticalOutline(const C3DPolygon& outline) {
    C3DPlane plane;
    if (!outline.GetPlane(&plane))
        return false;
    const C3DVector n = plane.Normal();
    return std::fabs(n.z) <= GEOMETRY_EPSILON * n.Length();
}

// The unit mode falls back to 0 without a document. With a null element the working copy stays
// default-made, and IsUsable later keeps OK from going on.
CElementPropertiesModel::CElementPropertiesModel(CTamselCadDoc* doc, int level,
                                                 CBuildingElement* element, bool polygonEdit)
    : m_doc(doc),
      m_nLevel(level),
      m_element(element),
      m_bPolygonEdit(polygonEdit),
      m_unit(doc != nullptr ? doc->m_nUnitMode : 0) {
    if (element != nullptr)
        m_work.CopyFrom(element);
}

// A value the formatter cannot render gives an empty string rather than a failure.
std::string CElementPropertiesModel::Number(double value, int decimals) const {
    return FormatFieldDouble(value, decimals).value_or(std::string());
}

// The family and caption must be set before AddCommonHead reads them. AddKindFields is virtual, so
// calling Build from the final class's constructor is what lets the family's override run between
// the head and the tail.
void CElementPropertiesModel::Build(CFamily family) {
    m_family = std::move(family);
    m_strCaption = m_family.caption;
    m_spec = CThermalTransChoice(IDC_ELEMENT_SPEC);
    AddCommonHead();
    AddKindFields();
    AddCommonTail();
}

void CElementPropertiesModel::AddCommonHead() {
    // Each field is added to the form and then given a layout row, so the row order here is the
    // order on screen.
    m_form.AddStatic(IDC_ELEMENT_ID, FormatFieldInt(m_work.m_nId, 10).value_or(std::string()));
    m_layout.rows.push_back({"要素ＩＤ", {{IDC_ELEMENT_ID}}, {}});
    if (m_family.name) {
        m_form.AddEdit(IDC_ELEMENT_NAME, m_work.m_strName);
        m_layout.rows.push_back({"要素名称(空間名)", {{IDC_ELEMENT_NAME, {}, 24}}, {}});
    }
    if (!m_family.types.empty()) {
        std::vector<std::string> names;
        // A choice of -1 leaves the combo empty when the sub-kind matches no item, and ReadType
        // then refuses OK until the user picks one.
        int choice = -1;
        for (const CTypeItem& item : m_family.types) {
            if (item.value == m_work.m_nSubKind)
                choice = static_cast<int>(names.size());
            names.push_back(item.name);
        }
        // A single item is always selected, even when it does not match the element's sub-kind.
        if (names.size() == 1)
            choice = 0;
        m_form.AddComboBox(m_family.typeId, std::move(names), choice);
        m_layout.rows.push_back({m_family.typeLabel, {{m_family.typeId}}, {}});
    }
    if (m_family.spec) {
        // The entry list is limited to the envelope part of the type chosen now, with the working
        // copy's entry as the one to preselect.
        m_spec.Fill(m_form, m_doc, SpecPart(ChosenType()), m_work.m_thermal.m_nSpecNo);
        m_layout.rows.push_back({"仕様番号", {{IDC_ELEMENT_SPEC, {}, 40}}, {}});
    }
}

void CElementPropertiesModel::AddCommonTail() {
    // Both boxes are cleared first, then set from the element's flags.
    m_form.AddCheckBox(IDC_SIM_QUANTITY, BST_UNCHECKED);
    m_form.AddCheckBox(IDC_SIM_HEAT_LOAD, BST_UNCHECKED);
    if (m_work.m_nSimFlags & ELEMENT_SIM_QUANTITY)
        m_form.SetChecked(IDC_SIM_QUANTITY, BST_CHECKED);
    if (m_work.m_nSimFlags & ELEMENT_SIM_HEAT_LOAD)
        m_form.SetChecked(IDC_SIM_HEAT_LOAD, BST_CHECKED);
    m_layout.rows.push_back(
        {"シミュレーション対象", {{IDC_SIM_QUANTITY, "積算"}, {IDC_SIM_HEAT_LOAD, "熱負荷"}}, {}});

    // The label point is shown in the document's length unit, and ReadTextPoint reads it back in
    // the same unit.
    m_form.AddEdit(IDC_TEXT_X, m_unit.Format(m_work.m_textPoint.x));
    m_form.AddEdit(IDC_TEXT_Y, m_unit.Format(m_work.m_textPoint.y));
    m_form.AddEdit(IDC_TEXT_Z, m_unit.Format(m_work.m_textPoint.z));
    m_layout.rows.push_back(
        {"テキスト表示座標", {{IDC_TEXT_X}, {IDC_TEXT_Y}, {IDC_TEXT_Z}}, m_unit.Symbol()});

    if (m_family.splitData) {
        // The dependent and piece counts are taken from the level at build time; without an
        // element both show 0.
        const int dependents =
            m_element != nullptr ? CountOnLevel(m_doc, m_nLevel, *m_element, DependsOn) : 0;
        const int pieces =
            m_element != nullptr ? CountOnLevel(m_doc, m_nLevel, *m_element, IsPieceOf) : 0;
        m_form.AddStatic(IDC_DEPENDENTS, FormatFieldInt(dependents, 10).value_or(std::string()));
        // The element's split state selects the item by position, and the combo is disabled, so it
        // only shows the value.
        m_form.AddComboBox(IDC_SPLIT_STATE, {"単独", "親", "子"}, m_work.m_nSplitState);
        m_form.EnableControl(IDC_SPLIT_STATE, false);
        m_form.AddStatic(IDC_SPLIT_CHILDREN, FormatFieldInt(pieces, 10).value_or(std::string()));
        m_form.AddStatic(IDC_SPLIT_PARENT,
                         FormatFieldInt(m_work.m_nSplitParentId, 10).value_or(std::string()));
        m_layout.rows.push_back({"依存子要素数", {{IDC_DEPENDENTS}}, {}});
        m_layout.rows.push_back({"要素分割", {{IDC_SPLIT_STATE}}, {}});
        m_layout.rows.push_back({"分割要素数", {{IDC_SPLIT_CHILDREN}}, {}});
        m_layout.rows.push_back({"親要素ＩＤ", {{IDC_SPLIT_PARENT}}, {}});
    }

    // The area is the element's check's; the copy has not been checked.
    m_form.AddStatic(IDC_AREA,
                     Number(m_element != nullptr ? m_element->m_dArea : 0.0, kAreaDecimals));
    m_layout.rows.push_back({"面積", {{IDC_AREA}}, "平方m"});
    if (m_family.volume) {
        m_form.AddStatic(IDC_VOLUME, Number(m_work.m_dVolume, kAreaDecimals));
        m_layout.rows.push_back({"気積", {{IDC_VOLUME}}, "立方m"});
    }
    if (m_family.heatBridges) {
        m_form.AddButton(IDC_HEAT_BRIDGES, "熱橋仕様");
        m_layout.rows.push_back({{}, {{IDC_HEAT_BRIDGES, "熱橋仕様"}}, {}});
    }
    m_form.AddStatic(IDC_POLYGON_LABEL, "形状を示す多角形");
    // The polygon label and vertex list always go into the layout; whether the list is shown is
    // left to ShowsVertices.
    m_layout.vertexList = true;
}

// The default part comes from the kind and the type; families may override it.
std::int32_t CElementPropertiesModel::SpecPart(std::int32_t type) const {
    return CThermalTrans::PartForElement(m_work.m_nKind, type);
}

// Falls back to the working copy's sub-kind when the family has no types or the choice is out of
// range, for example -1 before any pick.
std::int32_t CElementPropertiesModel::ChosenType() const {
    if (m_family.types.empty())
        return m_work.m_nSubKind;
    const int choice = m_form.Choice(m_family.typeId);
    if (choice < 0 || static_cast<std::size_t>(choice) >= m_family.types.size())
        return m_work.m_nSubKind;
    return m_family.types[choice].value;
}

void CElementPropertiesModel::ChoiceChanged(int id) {
    // Only a change of the type combo refills the entry list, since the part depends on the type.
    if (m_family.spec && !m_family.types.empty() && id == m_family.typeId)
        m_spec.Fill(m_form, m_doc, SpecPart(ChosenType()), m_work.m_thermal.m_nSpecNo);
}

// Gives 0 without a document or without the level.
double CElementPropertiesModel::LevelHeight() const {
    const CLevelCollection* lv = m_doc != nullptr ? m_doc->GetLevel(m_nLevel) : nullptr;
    return lv != nullptr ? lv->m_dHeight : 0.0;
}

// Ok needs all three of these; without them it stays open and shows no message.
bool CElementPropertiesModel::IsUsable() const {
    return m_doc != nullptr && m_doc->GetLevel(m_nLevel) != nullptr && m_element != nullptr;
}

// Compares against the element itself, so m_element must not be null; Ok reaches this only after
// IsUsable has held. A different vertex count counts as a change at once.
bool CElementPropertiesModel::PolygonChanged() const {
    const C3DPolygon& before = m_element->m_polygon;
    const C3DPolygon& after = m_work.m_polygon;
    if (before.GetCount() != after.GetCount())
        return true;
    for (int i = 0; i < before.GetCount(); ++i) {
        if (!SamePoint(*before.GetPoint(i), *after.GetPoint(i)))
            return true;
    }
    return false;
}

bool CElementPropertiesModel::ReadType(CElementOutcome& stop) {
    if (m_family.types.empty())
        return true;
    if (m_form.Choice(m_family.typeId) < 0) {
        stop = CElementOutcome::Stay(Refusal(m_family.typeMessage, m_family.typeId));
        return false;
    }
    // The working copy's kind is reset to the element's, and its sub-kind is taken from the combo.
    m_work.m_nKind = m_element->m_nKind;
    m_work.m_nSubKind = ChosenType();
    return true;
}

bool CElementPropertiesModel::ReadSpec(CElementOutcome& stop) {
    if (!m_family.spec)
        return true;
    // Apply compares the chosen entry with the element's own and adds to the change count, so
    // every OK that gets this far can add one.
    const CThermalTrans* chosen = m_spec.Chosen(m_form, m_doc);
    // A type that takes no transmittance entry (an earth floor's "土床") leaves the element without
    // one.
    if (chosen == nullptr && m_spec.Part() != 0) {
        stop = CElementOutcome::Stay(Refusal(m_family.specMessage, IDC_ELEMENT_SPEC));
        return false;
    }
    CThermalTransChoice::Apply(m_work, chosen, m_element->m_thermal, m_nSpecChanges);
    return true;
}

bool CElementPropertiesModel::ReadTextPoint(CElementOutcome& stop) {
    // All three coordinates are read before any of them is stored, so a failed read leaves the
    // label point as it was. The focus goes to the field the form marked as failed.
    C3DVector point;
    const std::string message = "テキスト表示座標を正しく入力してください。";
    if (!ReadLengthField(m_form, IDC_TEXT_X, m_unit, message, point.x) ||
        !ReadLengthField(m_form, IDC_TEXT_Y, m_unit, message, point.y) ||
        !ReadLengthField(m_form, IDC_TEXT_Z, m_unit, message, point.z)) {
        stop = CElementOutcome::Stay(Refusal(message, m_form.FailureFocus()));
        return false;
    }
    m_work.m_textPoint.SetCoordinates(point.x, point.y, point.z);
    return true;
}

CElementOutcome CElementPropertiesModel::Ok(const DialogQuestion& ask) {
    // Clears the last press's failure, so FailureFocus refers to this press only.
    m_form.ClearFailure();
    if (!IsUsable())
        return CElementOutcome::Stay();
    CElementOutcome stop;
    // Each reader either fills `stop` and ends OK or lets the next one run.
    if (!ReadType(stop) || !ReadSpec(stop) || !ReadKindFields(ask, stop))
        return stop;

    // Other flag bits are kept; only the two simulation bits follow the check boxes.
    int flags = m_work.m_nSimFlags & ~(ELEMENT_SIM_QUANTITY | ELEMENT_SIM_HEAT_LOAD);
    if (m_form.At(IDC_SIM_QUANTITY).check == BST_CHECKED)
        flags |= ELEMENT_SIM_QUANTITY;
    if (m_form.At(IDC_SIM_HEAT_LOAD).check == BST_CHECKED)
        flags |= ELEMENT_SIM_HEAT_LOAD;
    m_work.m_nSimFlags = flags;

    if (!ReadTextPoint(stop))
        return stop;
    // The general polygon check runs before the kind's own rule; either one may ask the user and
    // return stay or cancelled.
    CElementOutcome checked =
        CheckShapePolygon(m_work.m_polygon, m_strCaption, IDC_VERTEX_LIST, ask);
    if (!checked.IsAccepted())
        return checked;
    checked = CheckKindShape(ask);
    if (!checked.IsAccepted())
        return checked;
    // The document shows why it refuses the new shape.
    if (PolygonChanged() &&
        m_doc->CheckShapeChange(m_nLevel, m_element, &m_work, MessageBoxOwner::mainWindow) == 0)
        return CElementOutcome::Stay();

    // A zero from CopyFrom counts as a failure and keeps the dialog open with a message and no
    // focus control.
    if (m_element->CopyFrom(&m_work) == 0)
        return CElementOutcome::Stay(Refusal("データの更新に失敗しました。", 0));
    // The split pieces are updated after the element has been written, so a negative result keeps
    // the dialog open over an element that already holds the copy.
    if (m_doc->PropagateToSplitPieces(m_nLevel, m_element, MessageBoxOwner::mainWindow) < 0)
        return CElementOutcome::Stay(Refusal("分割子要素の更新に失敗しました。", 0));
    return CElementOutcome::Accepted();
}

std::vector<std::vector<std::string>> CElementPropertiesModel::VertexRows() const {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < m_work.m_polygon.GetCount(); ++i) {
        const C3DPoint& p = *m_work.m_polygon.GetPoint(i);
        // The first column is the zero-based index; the coordinates use the dialog's unit.
        rows.push_back({FormatFieldInt(i, 10).value_or(std::string()), m_unit.Format(p.x),
                        m_unit.Format(p.y), m_unit.Format(p.z)});
    }
    return rows;
}

bool CElementPropertiesModel::VertexCommand(int command, int row) {
    // Without polygon editing every command returns false and the polygon stays as it is.
    if (!m_bPolygonEdit)
        return false;
    C3DPolygon& polygon = m_work.m_polygon;
    // A row outside the polygon counts as no selection. Add and insert then append after the last
    // vertex, while delete and properties do nothing.
    const bool selected = row >= 0 && row < polygon.GetCount();
    // The coordinate dialog gets the millimetre mode only when the dialog's unit is millimetres,
    // and 0 otherwise.
    const int unitMode = m_unit.IsMillimetres() ? CLengthUnit::kMillimetreMode : 0;
    bool changed = false;
    switch (command) {
        case ID_VERTEX_ADD:
        case ID_VERTEX_INSERT: {
            // For example, with 4 vertices and row 1 selected, insert puts the new vertex at index
            // 1 and add puts it at 4; both start from vertex 1's coordinates.
            const int at = command == ID_VERTEX_INSERT && selected ? row : polygon.GetCount();
            C3DPoint point;
            if (polygon.GetCount() > 0) {
                const C3DPoint& model = *polygon.GetPoint(selected ? row : polygon.GetCount() - 1);
                point.SetCoordinates(model.x, model.y, model.z);
            }
            // A cancelled coordinate dialog leaves the polygon unchanged. An empty polygon starts
            // from a default point.
            if (GetAuxiliaryEditor().EditCoordinate(point, unitMode))
                changed = polygon.InsertPoint(at, point) != nullptr;
            break;
        }
        case ID_VERTEX_DELETE:
            changed = selected && polygon.RemovePoint(row);
            break;
        case ID_VERTEX_PROPERTIES:
            if (selected) {
                C3DPoint point = *polygon.GetPoint(row);
                if (GetAuxiliaryEditor().EditCoordinate(point, unitMode)) {
                    *polygon.GetPoint(row) = point;
                    changed = true;
                }
            }
            break;
        default:
            break;
    }
    // Subclasses hear about the polygon only when something actually changed.
    if (changed)
        VerticesChanged();
    return changed;
}

std::optional<CHeatBridgeTarget> CElementPropertiesModel::HeatBridgeTarget() const {
    // Null when the family has no bridge button or the model lacks a document, level or element.
    if (!m_family.heatBridges || !IsUsable())
        return std::nullopt;
    return CHeatBridgeTarget{m_doc, m_nLevel, m_element};
}

void CElementPropertiesModel::HeatBridgesEdited() {
    // The element's bridges are copied into the working copy, so the OK that writes the copy back
    // keeps the bridge list's edits instead of restoring the old list.
    if (m_element != nullptr)
        CopyBridgeList(m_work.m_heatBridges, m_element->m_heatBridges);
}
