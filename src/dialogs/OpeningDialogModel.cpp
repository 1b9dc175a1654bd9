/*
 * Builds the opening-specific part of the element properties dialog on top of
 * CElementPropertiesModel. The overrides add the host kind and ID, the width, height and edge
 * fields, and the canopy fields. The three size fields are always filled from MeasureOpening
 * through ShowSize, both when the fields are added and whenever the outline's vertices change. On
 * OK, ReadKindFields checks every field, stores the canopy values in metres and rebuilds the
 * outline only when a size really moved. CheckKindShape then finds the host and makes the outline
 * fit it and the level.
 */
#include "dialogs/OpeningDialogModel.h"

#include <cmath>

#include "dialogs/ElementDialogIds.h"
#include "support/DialogFields.h"
#include "support/StringFormat.h"

namespace {

// Only these three host kinds are accepted; ReadKindFields refuses any other before it reads a
// single field.
bool IsHostKind(std::int32_t kind) {
    return kind == ELEMENT_KIND_WALL || kind == ELEMENT_KIND_FLOOR || kind == ELEMENT_KIND_ROOF;
}

// Gives "(min～max)" with up to 6 decimals on each side; a bound that cannot be formatted shows as
// empty text instead of failing.
std::string RangeText(double minimum, double maximum) {
    return "(" + FormatFieldDouble(minimum, 6).value_or(std::string()) + "～" +
           FormatFieldDouble(maximum, 6).value_or(std::string()) + ")";
}

// A length shown with 5 decimals of a metre or 2 of a millimetre reads back this far off at most;
// a field that reads back nearer than this to the outline's own value was left as it was.
constexpr double kShownRounding = 1e-5;

}  // namespace

std::string OpeningTitle(const CBuildingElement& opening) {
    return std::string(opening.GetKindName()) + "（" +
           std::string(CBuildingElement::KindName(opening.m_nDependKind)) + "付）";
}

// On a wall the edge field holds the upper edge and elsewhere the lower edge, which matches how
// MeasureOpening fills m_dEdge.
const char* OpeningEdgeLabel(const CBuildingElement& opening) {
    return IsOnWall(opening) ? "上端の層相対高" : "下端の層相対高";
}

COpeningDialogModel::COpeningDialogModel(CTamselCadDoc* doc, int level, CBuildingElement* element,
                                         bool polygonEdit)
    : CElementPropertiesModel(doc, level, element, polygonEdit) {
    // The caption names the opening and its host kind, taken from the working copy m_work; the
    // flags and caption go to the base class through Build.
    CFamily family;
    family.caption = OpeningTitle(m_work) + "のプロパティ";
    family.spec = true;
    family.splitData = true;
    Build(std::move(family));
}

void COpeningDialogModel::AddKindFields() {
    const std::string kind(m_work.GetKindName());
    m_form.AddStatic(IDC_DEPEND_KIND,
                     std::string(CBuildingElement::KindName(m_work.m_nDependKind)));
    m_form.AddStatic(IDC_DEPEND_ID, FormatFieldInt(m_work.m_nDependId, 10).value_or(std::string()));
    // The three size edits start empty because ShowSize at the end fills all of them from a single
    // measurement of the outline.
    m_form.AddEdit(IDC_OPENING_WIDTH);
    m_form.AddEdit(IDC_OPENING_HEIGHT);
    m_form.AddEdit(IDC_OPENING_EDGE);
    // Off a wall the host's plane decides the heights.
    m_form.EnableControl(IDC_OPENING_EDGE, IsOnWall(m_work));
    m_form.AddEdit(IDC_CANOPY_Y1, m_unit.Format(m_work.m_dCanopyY1));
    m_form.AddEdit(IDC_CANOPY_Z, m_unit.Format(m_work.m_dCanopyZ));
    ShowSize(MeasureOpening(m_work));

    // Each layout row holds a label, its controls and a unit text; the two host rows carry no
    // unit.
    const std::string unit = m_unit.Symbol();
    m_layout.rows.push_back({"依存種別", {{IDC_DEPEND_KIND}}, {}});
    m_layout.rows.push_back({"依存要素ＩＤ", {{IDC_DEPEND_ID}}, {}});
    m_layout.rows.push_back({kind + "の幅", {{IDC_OPENING_WIDTH}}, unit});
    m_layout.rows.push_back({kind + "の高さ", {{IDC_OPENING_HEIGHT}}, unit});
    m_layout.rows.push_back({OpeningEdgeLabel(m_work), {{IDC_OPENING_EDGE}}, unit});
    m_layout.rows.push_back({"付庇 Y1", {{IDC_CANOPY_Y1}}, unit});
    m_layout.rows.push_back({"付庇 Z", {{IDC_CANOPY_Z}}, unit});
}

// Overwrites all three size fields, so any text the user typed into them is lost.
void COpeningDialogModel::ShowSize(const COpeningSize& size) {
    m_form.SetText(IDC_OPENING_WIDTH, m_unit.Format(size.m_dWidth));
    m_form.SetText(IDC_OPENING_HEIGHT, m_unit.Format(size.m_dHeight));
    m_form.SetText(IDC_OPENING_EDGE, m_unit.Format(size.m_dEdge));
}

// Keeps the size fields in step with an outline that was edited vertex by vertex.
void COpeningDialogModel::VerticesChanged() {
    ShowSize(MeasureOpening(m_work));
}

bool COpeningDialogModel::ReadKindFields(const DialogQuestion& /*ask*/, CElementOutcome& stop) {
    const std::string kindName(m_work.GetKindName());
    // This refusal has focus 0, because no field is wrong; the host kind itself cannot be used.
    if (!IsHostKind(m_work.m_nDependKind)) {
        stop = CElementOutcome::Stay(Refusal(
            FormatString("%s は依存すべき要素を特定できません。\r\nこの %s は作成できません。",
                         m_work.Describe().c_str(), kindName.c_str()),
            0));
        return false;
    }
    // The level height is stored in metres, but the fields are in the display unit. For example, a
    // 3.0 m level shown in millimetres gives an upper bound of 3000.
    const double scale = m_unit.IsMillimetres() ? 1000.0 : 1.0;
    const double top = LevelHeight() * scale;
    const COpeningSize before = MeasureOpening(m_work);
    COpeningSize size = before;
    double edge = 0.0;
    double width = 0.0;
    double height = 0.0;
    double canopyY1 = 0.0;
    double canopyZ = 0.0;
    const double longest = m_unit.Maximum();
    const bool read =
        (!IsOnWall(m_work) ||
         ReadFieldDoubleInRange(m_form, IDC_OPENING_EDGE, 0.0, top,
                                "層相対高さを正しく入力してください。\n" + RangeText(0.0, top),
                                edge)) &&
        ReadFieldDoubleInRange(m_form, IDC_OPENING_WIDTH, m_unit.Minimum(), longest,
                               "幅を正しく入力してください。\n" + m_unit.RangeText(), width) &&
        ReadFieldDoubleInRange(m_form, IDC_OPENING_HEIGHT, m_unit.Minimum(), longest,
                               "高さを正しく入力してください。\n" + m_unit.RangeText(), height) &&
        ReadFieldDoubleInRange(m_form, IDC_CANOPY_Y1, 0.0, longest,
                               "付庇の Y1 を正しく入力してください。\n" + RangeText(0.0, longest),
                               canopyY1) &&
        ReadFieldDoubleInRange(
            m_form, IDC_CANOPY_Z, -longest, longest,
            "付庇の Z を正しく入力してください。\n" + RangeText(-longest, longest), canopyZ);
    if (!read) {
        stop = CElementOutcome::Stay(Refusal(m_form.FailureMessage(), m_form.FailureFocus()));
        return false;
    }
    // The canopy values are stored whether or not the size changed, because they do not depend on
    // the outline.
    m_work.m_dCanopyY1 = m_unit.ToMetres(canopyY1);
    m_work.m_dCanopyZ = m_unit.ToMetres(canopyZ);
    // For example, a width of 1.2345678 m is shown as 1.23457 and reads back as 1.23457. It
    // differs by less than 1e-5 from the old value, so it does not count as a change below.
    size.m_dWidth = m_unit.ToMetres(width);
    size.m_dHeight = m_unit.ToMetres(height);
    // Off a wall the edge keeps its measured value, so it can never make the outline count as
    // changed.
    if (IsOnWall(m_work))
        size.m_dEdge = m_unit.ToMetres(edge);
    // The fields show the outline as it is; only a size the user changed rebuilds it.
    const bool changed = std::fabs(size.m_dWidth - before.m_dWidth) > kShownRounding ||
                         std::fabs(size.m_dHeight - before.m_dHeight) > kShownRounding ||
                         std::fabs(size.m_dEdge - before.m_dEdge) > kShownRounding;
    // If the outline has no usable first edge, the frame cannot be found, and OK goes on with the
    // outline left as it was.
    COpeningFrame frame;
    if (changed && OpeningFrameOf(m_work, frame))
        BuildOpeningOutline(m_work, frame, size);
    return true;
}

// Focus goes to the edge field on a wall when the opening does not fit the level, and otherwise to
// the width.
CElementOutcome COpeningDialogModel::CheckKindShape(const DialogQuestion& /*ask*/) {
    return AttachOpeningToHost(*m_doc, m_nLevel, m_work, m_strCaption,
                               IsOnWall(m_work) ? IDC_OPENING_EDGE : IDC_OPENING_WIDTH);
}
