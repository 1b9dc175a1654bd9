/*
 * Stores and loads the three test classes through the archive. Each Serialize checks IsStoring,
 * writes a class header and then its fields, and on load reads the header within an accepted
 * schema range and then the fields in the same order. The derived class runs the base record first
 * and appends its own field after it.
 */
#include "ArchiveTestClasses.h"

IMPLEMENT_SERIAL(CTestItem, CObject, VERSIONABLE_SCHEMA | CTestItem::kSchema)
IMPLEMENT_SERIAL(CTestSpecialItem, CTestItem, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CTestOther, CObject, VERSIONABLE_SCHEMA | 1)

void CTestItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("CTestItem", kSchema);
        ar << m_strName << m_nValue;
        ar.WriteCount(m_children.size());
        for (const auto& child : m_children) ar.WriteObject(child.get());
        return;
    }
    std::uint32_t schema = ar.ReadClassHeader("CTestItem", 1, kSchema);
    ar >> m_strName;
    // A schema 1 record has no value, so m_nValue keeps what it held before the load, which is -1
    // on a new item.
    if (schema >= 2) ar >> m_nValue;
    std::size_t count = ar.ReadCount(2);
    m_children.clear();
    for (std::size_t i = 0; i < count; ++i) {
        auto child = ar.ReadOwned<CTestItem>();
        // A null child fails the whole load instead of leaving a gap in m_children.
        if (!child) ar.Fail(CArchiveException::badIndex, "missing child");
        m_children.push_back(std::move(child));
    }
}

void CTestSpecialItem::Serialize(CArchive& ar) {
    CTestItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_dExtra;
    } else {
        ar >> m_dExtra;
    }
}

void CTestOther::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("CTestOther", 1);
        ar << m_wCode;
    } else {
        ar.ReadClassHeader("CTestOther", 1, 1);
        ar >> m_wCode;
    }
}
