#include "PenEx.h"

#include "framework/Archive.h"

namespace {

std::unique_ptr<CObject> NewPenEx() {
    return std::make_unique<CPenEx>();
}

const CRuntimeClass classCPenEx{"CPenEx", VERSIONABLE_SCHEMA | CPenEx::kSchema, &NewPenEx,
                                CPen::GetThisClass()};
[[maybe_unused]] const CRuntimeClassRegistration registrationCPenEx(&classCPenEx);

}  // namespace

const CRuntimeClass* CPenEx::GetThisClass() {
    return &classCPenEx;
}
const CRuntimeClass* CPenEx::GetRuntimeClass() const {
    return &classCPenEx;
}

void CPenEx::SetDefault() {
    m_logPen = LOGPEN{PS_SOLID, CPoint(1, 0), PALETTERGB(0, 0, 0)};
}

void CPenEx::SetNone() {
    m_logPen = LOGPEN{PS_NULL, CPoint(0, 0), 0};
}

void CPenEx::CopyFrom(const CPenEx& other) {
    m_logPen = other.m_logPen;
    DeleteObject();
    if (other.HasObject())
        CreateObject();
}

bool CPenEx::CreateObject() {
    DeleteObject();
    if (m_logPen == LOGPEN{0, CPoint(0, 0), 0} || m_logPen.lopnColor == CLR_NONE) {
        return CreateStockObject(NULL_PEN);
    }
    return CreatePenIndirect(m_logPen);
}

void CPenEx::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("CPenEx", kSchema);
        ar << m_logPen.lopnStyle << m_logPen.lopnWidth.x << m_logPen.lopnWidth.y
           << m_logPen.lopnColor;
        return;
    }
    ar.ReadClassHeader("CPenEx", kSchema, kSchema);
    // A device pen made from the old record would no longer match it.
    DeleteObject();
    ar >> m_logPen.lopnStyle >> m_logPen.lopnWidth.x >> m_logPen.lopnWidth.y >> m_logPen.lopnColor;
}
