/*
 * C3DPolyline holds an ordered list of points, each in its own allocation, and copies make deep
 * copies of them. Points are added, inserted and removed by index; bad indices give null or false.
 * GetSegment reads consecutive pairs as lines. ChainLines joins loose lines end to end into
 * polylines by matching points within GEOMETRY_EPSILON. Serialize stores the count, the points,
 * the tag and the label, and also reads schema 1 archives, which put the tag before the points.
 * C3DPolylineEx adds a pen, a draw mode, and arrow and width settings, stored after the base.
 */
#include "3DPolyline.h"

#include <vector>

#include "framework/Archive.h"
#include "framework/DrawContext.h"
#include "geometry/GeometryError.h"
#include "geometry/GeometryTolerance.h"

IMPLEMENT_SERIAL(C3DPolyline, CObject, VERSIONABLE_SCHEMA | C3DPolyline::kSchema)
IMPLEMENT_SERIAL(C3DPolylineEx, C3DPolyline, VERSIONABLE_SCHEMA | C3DPolylineEx::kSchema)

C3DPolyline::C3DPolyline(const C3DPolyline& other)
    : CObject(other), m_nTag(other.m_nTag), m_strLabel(other.m_strLabel) {
    // Each point is copied into a new allocation, so the two polylines never share a point.
    m_points.reserve(other.m_points.size());
    for (const auto& point : other.m_points)
        m_points.push_back(std::make_unique<C3DPoint>(*point));
}

C3DPolyline& C3DPolyline::operator=(const C3DPolyline& other) {
    if (this != &other) {
        // All points are copied before any member changes, so a throw while copying leaves this
        // polyline as it was.
        C3DPolyline copy(other);
        m_points = std::move(copy.m_points);
        m_nTag = other.m_nTag;
        m_strLabel = other.m_strLabel;
    }
    return *this;
}

void C3DPolyline::Reset() {
    m_points.clear();
    m_nTag = 0;
    m_strLabel.clear();
}

C3DPoint* C3DPolyline::AddPoint(double x, double y, double z, std::int32_t tag,
                                std::string_view label) {
    return AddPoint(C3DPoint(x, y, z, tag, label));
}

C3DPoint* C3DPolyline::AddPoint(const C3DPoint& point) {
    m_points.push_back(std::make_unique<C3DPoint>(point));
    return m_points.back().get();
}

C3DPoint* C3DPolyline::InsertPoint(int index, const C3DPoint& point) {
    // An index equal to the count appends the point at the end.
    if (index < 0 || index > GetCount())
        return nullptr;
    auto inserted = m_points.insert(m_points.begin() + index, std::make_unique<C3DPoint>(point));
    return inserted->get();
}

bool C3DPolyline::RemovePoint(int index) {
    if (index < 0 || index >= GetCount())
        return false;
    m_points.erase(m_points.begin() + index);
    return true;
}

bool C3DPolyline::SetPoints(const C3DPoint* points, int count) {
    if (points == nullptr || count < 0) {
        REPORT_INVALID_ARGUMENTS();
        return false;
    }
    // Reset also clears the tag and the label, not just the points.
    Reset();
    for (int i = 0; i < count; ++i)
        AddPoint(points[i]);
    return true;
}

C3DPoint* C3DPolyline::GetPoint(int i) {
    return i >= 0 && i < GetCount() ? m_points[i].get() : nullptr;
}

const C3DPoint* C3DPolyline::GetPoint(int i) const {
    return i >= 0 && i < GetCount() ? m_points[i].get() : nullptr;
}

bool C3DPolyline::GetSegment(int i, C3DLine* outLine) const {
    if (outLine == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return false;
    }
    // i counts segments, not points: n points give segments 0 to n-2. For example, with 3 points i
    // = 1 joins points 1 and 2, while i = 2 fails.
    if (i < 0 || i + 1 >= GetCount())
        return false;
    *outLine = C3DLine(*m_points[i], *m_points[i + 1]);
    return true;
}

CRealRect C3DPolyline::Bounds2D() const {
    C3DBox box = Bounds();
    return box.Rect2D();
}

C3DBox C3DPolyline::Bounds() const {
    C3DBox box;
    // The first point starts the box, so the default contents of the box never widen it.
    bool first = true;
    for (const auto& point : m_points) {
        box.Extend(*point, first);
        first = false;
    }
    return box;
}

bool C3DPolyline::IsEqual(const C3DPolyline& other) const {
    if (GetCount() != other.GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i) {
        // The negated test makes a NaN distance count as unequal.
        if (!(m_points[i]->Distance(*other.m_points[i]) < GEOMETRY_EPSILON))
            return false;
    }
    return true;
}

void C3DPolyline::Translate(const C3DVector& offset) {
    for (auto& point : m_points)
        *point += offset;
}

void C3DPolyline::Transform(const C3DMatrix& matrix) {
    for (auto& point : m_points)
        point->Transform(matrix);
}

void C3DPolyline::RotateAboutVertical(const C3DPoint& centre, double angle) {
    for (auto& point : m_points)
        point->RotateAboutVertical(centre, angle);
}

void C3DPolyline::RotateAboutAxis(const C3DVector& axis, double angle) {
    for (auto& point : m_points)
        point->RotateAboutAxis(axis, angle);
}

void C3DPolyline::Draw(CDrawContext* dc, const CPen* pen, int drawMode, const CRect& deviceRect,
                       const CRealRect& worldRect) const {
    if (dc == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return;
    }
    if (GetCount() < 2)
        return;
    // A null pen keeps whatever pen is selected, and oldPen stays null, so nothing is put back.
    HGDIOBJ oldPen = pen != nullptr ? dc->SelectObject(*pen) : nullptr;
    int oldMode = dc->SetROP2(drawMode);
    // The line is left open; the last point is not joined back to the first.
    dc->MoveTo(m_points.front()->ToDevice(deviceRect, worldRect));
    for (std::size_t i = 1; i < m_points.size(); ++i)
        dc->LineTo(m_points[i]->ToDevice(deviceRect, worldRect));
    if (oldMode != 0)
        dc->SetROP2(oldMode);
    if (oldPen)
        dc->SelectObject(oldPen);
}

bool C3DPolyline::ChainLines(const C3DLineList* lines, C3DPolylineList* outPolylines) {
    if (lines == nullptr || outPolylines == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return false;
    }
    // Only the chains made here are extended, not what the caller's list already holds.
    std::size_t firstNew = outPolylines->size();
    // A line is added only at a chain's last point, and chains are never merged. Lines (0,0)-(1,0)
    // then (1,0)-(2,0) give one chain of three points. The same lines in the other order give two
    // chains, because the second line meets only the first point of the chain.
    for (const auto& line : *lines) {
        if (line == nullptr)
            continue;
        bool joined = false;
        for (std::size_t i = firstNew; i < outPolylines->size() && !joined; ++i) {
            C3DPolyline& chain = *(*outPolylines)[i];
            // Every chain starts with two points, so back() always exists.
            const C3DPoint& last = *chain.m_points.back();
            if (last.Distance(line->m_start) < GEOMETRY_EPSILON) {
                chain.AddPoint(line->m_end);
                joined = true;
            } else if (last.Distance(line->m_end) < GEOMETRY_EPSILON) {
                chain.AddPoint(line->m_start);
                joined = true;
            }
        }
        if (!joined) {
            auto chain = std::make_unique<C3DPolyline>();
            chain->AddPoint(line->m_start);
            chain->AddPoint(line->m_end);
            outPolylines->push_back(std::move(chain));
        }
    }
    return true;
}

void C3DPolyline::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("C3DPolyline", kSchema);
        ar.WriteCount(m_points.size());
        for (const auto& point : m_points)
            ar.WriteObject(point.get());
        ar << m_nTag << m_strLabel;
        return;
    }
    // Only the base fields are cleared; C3DPolylineEx resets its own before calling this.
    C3DPolyline::Reset();
    // Schemas from 1 to kSchema are accepted. Schema 1 stores the tag before the points and has no
    // label.
    std::uint32_t schema = ar.ReadClassHeader("C3DPolyline", 1, kSchema);
    if (schema == 1)
        ar >> m_nTag;
    // Each point takes at least its two-byte tag; the count is checked against that before the
    // loop, and the loop reads the points one by one, never allocating for the count up front.
    std::size_t count = ar.ReadCount(2);
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<C3DPoint> point = ar.ReadOwned<C3DPoint>();
        if (point == nullptr)
            ar.Fail(CArchiveException::genericException, "a polyline point is missing");
        m_points.push_back(std::move(point));
    }
    // Schema 2 and later store the tag and the label after the points.
    if (schema >= 2)
        ar >> m_nTag >> m_strLabel;
}

void C3DPolylineEx::Reset() {
    C3DPolyline::Reset();
    m_pen.SetDefault();
    m_pen.DeleteObject();
    m_nDrawMode = R2_COPYPEN;
    m_nArrowFlags = 0;
    m_dArrowLength = 0.0;
    m_dArrowAngle = 0.0;
    m_dLineWidth = 0.0;
}

void C3DPolylineEx::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("C3DPolylineEx", kSchema);
        C3DPolyline::Serialize(ar);
        m_pen.Serialize(ar);
        // The fields are written in the order the loading branch reads them.
        ar << m_nDrawMode << m_nArrowFlags << m_dArrowLength << m_dArrowAngle << m_dLineWidth;
        return;
    }
    Reset();
    ar.ReadClassHeader("C3DPolylineEx", kSchema, kSchema);
    C3DPolyline::Serialize(ar);
    m_pen.Serialize(ar);
    ar >> m_nDrawMode >> m_nArrowFlags >> m_dArrowLength >> m_dArrowAngle >> m_dLineWidth;
}
