/*
 * Runs the parameter dialog for a door or window just drawn as a line. The constructor takes the
 * start point and the fixed end point from the element's first two vertices, and uses default
 * sizes when no full outline exists yet. Ok works on a copy: it checks the type and the spec,
 * reads the start point and the sizes, rebuilds the outline along the start-to-end direction and
 * attaches it to the host found at its position. It copies the result back into the element only
 * when every step succeeds, and only then stores the spec change count.
 */
#include "dialogs/OpeningParameterDialogModel.h"

#include <algorithm>
#include <cmath>

#include "dialogs/ElementDialogIds.h"
#include "dialogs/OpeningDialogModel.h"
#include "dialogs/OpeningShape.h"
#include "document/TamselCadDoc.h"
#include "geometry/GeometryTolerance.h"
#include "model/BuildingElement.h"
#include "support/DialogFields.h"

namespace {

std::string Bound(double value) {
    return FormatFieldDouble(value, 6).value_or(std::string());
}

}  // namespace

COpeningParameterDialogModel::COpeningParameterDialogModel(CTamselCadDoc* doc, int level,
                                                           CBuildingElement* element)
    : m_doc(doc),
      m_nLevel(level),
      m_element(element),
      m_unit(doc != nullptr ? doc->m_nUnitMode : 0),
      m_spec(IDC_ELEMENT_SPEC) {
    // With no element the form stays empty, and Ok then returns Stay without a message.
    if (element == nullptr)
        return;
    const CBuildingElement& e = *element;
    const std::string kind(e.GetKindName());
    m_strCaption = OpeningTitle(e) + "のパラメータ";

    // With fewer than two vertices, the start or the end keeps its default-constructed value.
    C3DPoint start;
    if (e.m_polygon.GetCount() > 0)
        start = *e.m_polygon.GetPoint(0);
    if (e.m_polygon.GetCount() > 1)
        m_end = *e.m_polygon.GetPoint(1);
    COpeningSize size = MeasureOpening(e);
    if (e.m_polygon.GetCount() < 3) {
        // Drawn as a line: the height and the edge are not known yet.
        size.m_dHeight = e.m_nKind == ELEMENT_KIND_DOOR ? kDefaultDoorHeight : kDefaultWindowHeight;
        // On a wall the top is kDefaultTop but never above the level, and the height is clipped to
        // that top so the bottom stays at or above 0. For example, a door (2.0 m) on a 1.8 m level
        // gets edge 1.8 and height 1.8. Off a wall the host decides the heights, so the edge is 0.
        size.m_dEdge = IsOnWall(e) ? std::min(kDefaultTop, LevelHeight()) : 0.0;
        size.m_dHeight = IsOnWall(e) ? std::min(size.m_dHeight, size.m_dEdge) : size.m_dHeight;
    }

    m_form.AddEdit(IDC_START_X, m_unit.Format(start.x));
    m_form.AddEdit(IDC_START_Y, m_unit.Format(start.y));
    m_form.AddStatic(IDC_END_X, m_unit.Format(m_end.x));
    m_form.AddStatic(IDC_END_Y, m_unit.Format(m_end.y));
    // The type combo offers only the element's own kind, already selected.
    m_form.AddComboBox(IDC_ELEMENT_TYPE, {kind}, 0);
    // The spec list comes from the part for this kind and subkind, with the element's current spec
    // number preselected.
    m_spec.Fill(m_form, doc, CThermalTrans::PartForElement(e.m_nKind, e.m_nSubKind),
                e.m_thermal.m_nSpecNo);
    m_form.AddEdit(IDC_OPENING_WIDTH, m_unit.Format(size.m_dWidth));
    m_form.AddEdit(IDC_OPENING_HEIGHT, m_unit.Format(size.m_dHeight));
    m_form.AddEdit(IDC_OPENING_EDGE, m_unit.Format(size.m_dEdge));
    m_form.EnableControl(IDC_OPENING_EDGE, IsOnWall(e));

    const std::string unit = m_unit.Symbol();
    m_layout.rows = {
        {"始点座標", {{IDC_START_X}, {IDC_START_Y}}, unit},
        {"終点座標", {{IDC_END_X}, {IDC_END_Y}}, unit},
        {"種別", {{IDC_ELEMENT_TYPE}}, {}},
        {"仕様番号", {{IDC_ELEMENT_SPEC, {}, 40}}, {}},
        {kind + "の幅", {{IDC_OPENING_WIDTH}}, unit},
        {kind + "の高さ", {{IDC_OPENING_HEIGHT}}, unit},
        {OpeningEdgeLabel(e), {{IDC_OPENING_EDGE}}, unit},
    };
}

// Returns 0 when there is no document or no such level, which narrows the edge range to 0.
double COpeningParameterDialogModel::LevelHeight() const {
    const CLevelCollection* lv = m_doc != nullptr ? m_doc->GetLevel(m_nLevel) : nullptr;
    return lv != nullptr ? lv->m_dHeight : 0.0;
}

CElementOutcome COpeningParameterDialogModel::Ok(const DialogQuestion& ask) {
    // Clears any failure left from an earlier OK, so that its message and focus are not reported
    // again.
    m_form.ClearFailure();
    if (m_doc == nullptr || m_doc->GetLevel(m_nLevel) == nullptr || m_element == nullptr)
        return CElementOutcome::Stay();
    // Every change goes into this copy, so a refusal leaves the drawn element untouched.
    CBuildingElement work;
    work.CopyFrom(m_element);

    if (m_form.Choice(IDC_ELEMENT_TYPE) < 0)
        return CElementOutcome::Stay(Refusal("種別を選択してください。", IDC_ELEMENT_TYPE));
    const CThermalTrans* spec = m_spec.Chosen(m_form, m_doc);
    // A missing spec is allowed only when the element's part is 0.
    if (spec == nullptr && m_spec.Part() != 0)
        return CElementOutcome::Stay(Refusal("仕様番号を選択してください。", IDC_ELEMENT_SPEC));
    // The counter is updated on a local copy and is written back only after the element has been
    // updated successfully.
    int changes = m_nSpecChanges;
    CThermalTransChoice::Apply(work, spec, m_element->m_thermal, changes);

    COpeningFrame frame;
    const std::string badStart = "始点座標を正しく入力してください。";
    if (!ReadLengthField(m_form, IDC_START_X, m_unit, badStart, frame.m_start.x) ||
        !ReadLengthField(m_form, IDC_START_Y, m_unit, badStart, frame.m_start.y))
        return CElementOutcome::Stay(Refusal(badStart, m_form.FailureFocus()));
    // The end point stays fixed, so the direction runs from the edited start to it. A start placed
    // on the end in plan is refused, with focus on X.
    const double run = std::hypot(m_end.x - frame.m_start.x, m_end.y - frame.m_start.y);
    if (run <= GEOMETRY_EPSILON)
        return CElementOutcome::Stay(Refusal(badStart, IDC_START_X));
    // For example, a start of (0,0) and an end of (3,4) give a run of 5 and the direction (0.6,
    // 0.8).
    frame.m_direction =
        C3DVector((m_end.x - frame.m_start.x) / run, (m_end.y - frame.m_start.y) / run, 0.0);

    const double top = LevelHeight() * (m_unit.IsMillimetres() ? 1000.0 : 1.0);
    COpeningSize size;
    if (IsOnWall(work)) {
        double edge = 0.0;
        // Text that cannot be parsed is refused outright, with the range shown in the message.
        if (GetFieldDouble(m_form, IDC_OPENING_EDGE, edge) == 0)
            return CElementOutcome::Stay(Refusal(
                "層相対高さを正しく入力してください。\n(" + Bound(0.0) + "～" + Bound(top) + ")",
                IDC_OPENING_EDGE));
        // A parsed edge outside the level is not refused; the user is asked instead. With no
        // callback, or a "no" answer, the dialog stays with focus on the edge and no further
        // message.
        if (edge < 0.0 || edge > top) {
            const std::string question = "層相対高さが層高さ(" + Bound(0.0) + "～" + Bound(top) +
                                         ")の範囲外です。\r\nこのままでよろしいですか？";
            if (!ask || !ask(question, m_strCaption))
                return CElementOutcome::Stay(Refusal({}, IDC_OPENING_EDGE));
        }
        // Off a wall the edge stays 0, and attaching to the host sets the real heights.
        size.m_dEdge = m_unit.ToMetres(edge);
    }
    double height = 0.0;
    double width = 0.0;
    // The height is read before the width, so a bad height is reported first.
    if (!ReadFieldDoubleInRange(m_form, IDC_OPENING_HEIGHT, m_unit.Minimum(), m_unit.Maximum(),
                                "高さを正しく入力してください。\n" + m_unit.RangeText(), height) ||
        !ReadFieldDoubleInRange(m_form, IDC_OPENING_WIDTH, m_unit.Minimum(), m_unit.Maximum(),
                                "幅を正しく入力してください。\n" + m_unit.RangeText(), width))
        return CElementOutcome::Stay(Refusal(m_form.FailureMessage(), m_form.FailureFocus()));
    size.m_dHeight = m_unit.ToMetres(height);
    size.m_dWidth = m_unit.ToMetres(width);

    // The outline has to be built first, because attaching looks for the host at the outline's
    // position and, off a wall, writes its z values.
    BuildOpeningOutline(work, frame, size);
    CElementOutcome attached =
        AttachOpeningToHost(*m_doc, m_nLevel, work, m_strCaption,
                            IsOnWall(work) ? IDC_OPENING_EDGE : IDC_OPENING_WIDTH);
    if (!attached.IsAccepted())
        return attached;
    // The label is placed only after attaching, so it follows the outline's final heights.
    work.PlaceLabel();

    // A return of 0 from CopyFrom counts as failure; the spec counter then keeps its old value.
    if (m_element->CopyFrom(&work) == 0)
        return CElementOutcome::Stay(Refusal("データの更新に失敗しました。", 0));
    m_nSpecChanges = changes;
    return CElementOutcome::Accepted();
}
