/*
 * Registers CBrushEx as a serializable class whose factory makes a default brush. The logical
 * brush record is the state that is stored, and the device brush is made from it on demand.
 * Reading a record drops any device brush, so the next CreateObject builds it from what was read.
 */
#include "BrushEx.h"

#include "framework/Archive.h"

namespace {

std::unique_ptr<CObject> NewBrushEx() {
    return std::make_unique<CBrushEx>();
}

const CRuntimeClass classCBrushEx{"CBrushEx", VERSIONABLE_SCHEMA | CBrushEx::kSchema, &NewBrushEx,
                                  CBrush::GetThisClass()};
[[maybe_unused]] const CRuntimeClassRegistration registrationCBrushEx(&classCBrushEx);

}  // namespace

const CRuntimeClass* CBrushEx::GetThisClass() {
    return &classCBrushEx;
}
const CRuntimeClass* CBrushEx::GetRuntimeClass() const {
    return &classCBrushEx;
}

void CBrushEx::SetDefault() {
    m_logBrush = LOGBRUSH{BS_SOLID, PALETTERGB(0, 0, 0), HS_BDIAGONAL};
}

void CBrushEx::SetNone() {
    m_logBrush = LOGBRUSH{BS_HOLLOW, 0, 0};
}

void CBrushEx::CopyFrom(const CBrushEx& other) {
    // The record is copied first because CreateObject builds the device brush from m_logBrush. The
    // old device brush is dropped even when other has none.
    m_logBrush = other.m_logBrush;
    DeleteObject();
    if (other.HasObject())
        CreateObject();
}

bool CBrushEx::FromHandle(const HGDIOBJ& handle) {
    if (GetObject(handle, m_logBrush))
        return true;
    SetDefault();
    return false;
}

bool CBrushEx::CreateObject() {
    DeleteObject();
    if (m_logBrush == LOGBRUSH{0, 0, 0} || m_logBrush.lbColor == CLR_NONE) {
        return CreateStockObject(NULL_BRUSH);
    }
    return CreateBrushIndirect(m_logBrush);
}

void CBrushEx::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("CBrushEx", kSchema);
        ar << m_logBrush.lbStyle << m_logBrush.lbColor << m_logBrush.lbHatch;
        return;
    }
    ar.ReadClassHeader("CBrushEx", kSchema, kSchema);
    DeleteObject();
    ar >> m_logBrush.lbStyle >> m_logBrush.lbColor >> m_logBrush.lbHatch;
}
