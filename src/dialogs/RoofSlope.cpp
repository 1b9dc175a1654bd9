/*
 * Converts between a roof element's polygon and the slope fields. Of derives the start height, the
 * azimuth and the rise per kRun of run from the polygon's plane. ReadRoofSlope checks the three
 * fields and reads them into metres and radians, and ApplyRoofSlope moves every vertex's height
 * onto the plane through the first vertex. Failures return as a CElementOutcome that stays in the
 * dialog with a refusal naming the field to focus; an empty refusal text follows a question the
 * user declined.
 */
#include "dialogs/RoofSlope.h"

#include <cmath>

#include "dialogs/DirectionButtons.h"
#include "dialogs/ElementDialogIds.h"
#include "dialogs/FieldForm.h"
#include "geometry/GeometryTolerance.h"
#include "model/BuildingElement.h"
#include "support/DialogFields.h"

namespace {

constexpr int kDegreeDecimals = 2;
constexpr int kAmountDecimals = 3;

// A value that cannot be formatted shows as an empty field.
std::string Number(double value, int decimals) {
    return FormatFieldDouble(value, decimals).value_or(std::string());
}

CDialogRefusal Refusal(std::string text, const std::string& caption, int focusId) {
    return {std::move(text), caption, MessageBoxIcon::exclamation, focusId};
}

}  // namespace

// Without a plane, the azimuth stays the element's facing angle and the amount stays at its
// default. The start height is taken from the first vertex whenever there is one.
CRoofSlope CRoofSlope::Of(const CBuildingElement& roof) {
    CRoofSlope slope;
    slope.m_dAzimuth = roof.m_dFacingAngle;
    if (roof.m_polygon.GetCount() > 0)
        slope.m_dStartHeight = roof.m_polygon.GetPoint(0)->z;
    C3DPlane plane;
    if (roof.m_polygon.GetPlane(&plane)) {
        C3DVector normal = plane.Normal();
        // The normal is turned upward, so its horizontal part points down the slope and its
        // azimuth does not depend on the polygon's winding.
        if (normal.z < 0.0)
            normal = normal * -1.0;
        const double across = std::hypot(normal.x, normal.y);
        // A horizontal plane (tiny horizontal part) and a vertical plane (z not above 0) both keep
        // the defaults. Otherwise across/normal.z is the tangent of the tilt. For example, a
        // normal of (0, 0.6, 0.8) gives an amount of 0.75 × kRun.
        if (across > GEOMETRY_EPSILON * normal.Length() && normal.z > 0.0) {
            slope.m_dAzimuth = normal.Azimuth();
            slope.m_dAmount = kRun * across / normal.z;
        }
    }
    return slope;
}

void CRoofSlope::AddFields(CFieldForm& form, const CLengthUnit& unit) const {
    form.AddEdit(IDC_ROOF_START_HEIGHT, unit.Format(m_dStartHeight));
    // The azimuth is stored in radians and shown in degrees with two decimals. The amount is shown
    // with three decimals.
    form.AddEdit(IDC_ROOF_AZIMUTH, Number(m_dAzimuth / kRadiansPerDegree, kDegreeDecimals));
    form.AddEdit(IDC_ROOF_SLOPE, Number(m_dAmount, kAmountDecimals));
    for (const CDirectionButton& button : kDirectionButtons)
        form.AddButton(button.id, std::to_string(button.degrees));
}

// Returns false for ids that are not direction buttons, or when the form has no azimuth field, so
// the caller can handle those buttons itself.
bool PressAzimuthButton(CFieldForm& form, int id) {
    const std::optional<int> degrees = DirectionButtonDegrees(id);
    if (!degrees || !form.Has(IDC_ROOF_AZIMUTH))
        return false;
    SetFieldInt(form, IDC_ROOF_AZIMUTH, *degrees, 10);
    return true;
}

std::optional<CRoofSlope> ReadRoofSlope(CFieldForm& form, const CLengthUnit& unit,
                                        double levelHeight, const std::string& caption,
                                        const DialogQuestion& ask, CElementOutcome& stop) {
    CRoofSlope slope;
    double entered = 0.0;
    // Text that holds no number is refused outright, before any range question.
    if (GetFieldDouble(form, IDC_ROOF_START_HEIGHT, entered) == 0) {
        stop = CElementOutcome::Stay(
            Refusal("始点の層相対高さを正しく入力してください。", caption, IDC_ROOF_START_HEIGHT));
        return std::nullopt;
    }
    // The bound is in the entered unit. For example, a 2.8 m level gives 2800 in millimetre mode.
    const double top = unit.IsMillimetres() ? levelHeight * 1000.0 : levelHeight;
    // An out-of-range height only asks the user. It is kept if they agree, and a missing ask
    // counts as a refusal.
    if (entered < 0.0 || entered > top) {
        const std::string question = "始点の層相対高さが層高さ(" + Number(0.0, 6) + "～" +
                                     Number(top, 6) +
                                     ")の範囲外です。\r\nこのままでよろしいですか？";
        if (!ask || !ask(question, caption)) {
            stop = CElementOutcome::Stay(Refusal({}, caption, IDC_ROOF_START_HEIGHT));
            return std::nullopt;
        }
    }
    // The value is converted to metres only after the range check, which was done in the entered
    // unit.
    slope.m_dStartHeight = unit.ToMetres(entered);

    double degrees = 0.0;
    if (!ReadFieldDoubleInRange(form, IDC_ROOF_AZIMUTH, -CRoofSlope::kMaxDegrees,
                                CRoofSlope::kMaxDegrees,
                                "傾斜方位角を正しく入力してください。\n(-180.0～180.0)", degrees)) {
        stop = CElementOutcome::Stay(Refusal(form.FailureMessage(), caption, IDC_ROOF_AZIMUTH));
        return std::nullopt;
    }
    slope.m_dAzimuth = degrees * CRoofSlope::kRadiansPerDegree;

    // The message gives both bounds; so does the check.
    if (!ReadFieldDoubleInRange(form, IDC_ROOF_SLOPE, 0.0, CRoofSlope::kMaxAmount,
                                "傾斜量を正しく入力してください。\n(0.0～99999.0)",
                                slope.m_dAmount)) {
        stop = CElementOutcome::Stay(Refusal(form.FailureMessage(), caption, IDC_ROOF_SLOPE));
        return std::nullopt;
    }
    return slope;
}

CElementOutcome ApplyRoofSlope(CBuildingElement& roof, const CRoofSlope& slope, double levelHeight,
                               const std::string& caption, const DialogQuestion& ask) {
    // The same refusal covers a polygon with no vertices and a plane that cannot be built.
    const CElementOutcome noPlane =
        CElementOutcome::Stay(Refusal("平面方程式を算出できません。", caption, IDC_ROOF_SLOPE));
    if (roof.m_polygon.GetCount() == 0)
        return noPlane;
    C3DPoint* first = roof.m_polygon.GetPoint(0);
    // The first vertex gets the start height, and the plane is laid through it.
    first->z = slope.m_dStartHeight;
    // The tilt angle is atan(amount / kRun), and the normal leans by that angle toward the
    // azimuth, with x from sin(azimuth) and y from cos(azimuth). An amount of 0 gives the normal
    // (0, 0, 1), which is a flat roof.
    const double angle = std::atan2(slope.m_dAmount, CRoofSlope::kRun);
    const C3DVector normal(std::sin(angle) * std::sin(slope.m_dAzimuth),
                           std::sin(angle) * std::cos(slope.m_dAzimuth), std::cos(angle));
    C3DPlane plane;
    // A c near zero would divide by almost nothing in the height formula below.
    if (!plane.SetNormalPoint(normal, *first) || std::fabs(plane.c) < GEOMETRY_EPSILON)
        return noPlane;
    for (int i = 0; i < roof.m_polygon.GetCount(); ++i) {
        C3DPoint* p = roof.m_polygon.GetPoint(i);
        // Solves a·x + b·y + c·z = d for z, which keeps each vertex's plan position.
        p->z = (plane.d - plane.a * p->x - plane.b * p->y) / plane.c;
    }
    // The heights and the facing angle are written before the checks below, so a refusal returns
    // with them already changed.
    roof.m_dFacingAngle = slope.m_dAzimuth;

    // A negative Validate result refuses with the element's own error text.
    if (roof.Validate() < 0)
        return CElementOutcome::Stay(Refusal(roof.m_strError, caption, IDC_ROOF_SLOPE));
    // A horizontal roof is accepted only if the user agrees.
    if (std::fabs(roof.m_dTilt) <= ANGLE_EPSILON) {
        const std::string question = std::string(roof.GetKindName()) +
                                     "の形状を示す多角形が水平になっています。\n"
                                     "このままでよろしいですか？";
        if (!ask || !ask(question, caption))
            return CElementOutcome::Stay(Refusal({}, caption, IDC_ROOF_SLOPE));
    }
    // The whole roof must lie between 0 and the level height, within the geometry tolerance.
    const auto [lowest, highest] = roof.GetHeightRange();
    if (lowest < -GEOMETRY_EPSILON || highest > levelHeight + GEOMETRY_EPSILON)
        return CElementOutcome::Stay(
            Refusal("この層に納まりません。", caption, IDC_ROOF_START_HEIGHT));
    return CElementOutcome::Accepted();
}
