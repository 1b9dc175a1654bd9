#include "PrintPageInfo.h"

#include "framework/Archive.h"

namespace {

void WriteBlock(CArchive& ar, const std::vector<std::uint8_t>& block) {
    ar << static_cast<std::uint32_t>(block.size());
    ar.Write(block.data(), block.size());
}

std::vector<std::uint8_t> ReadBlock(CArchive& ar) {
    std::uint32_t size = 0;
    ar >> size;
    std::string bytes = ar.ReadBytes(size);  // checks the size against the bytes left
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

void CPrintPageInfo::Free() {
    m_devMode.clear();
    m_devNames.clear();
    m_rcMargins = CRect();
}

void CPrintPageInfo::SetDefaultMargins() {
    m_rcMargins = CRect(kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin);
}

void CPrintPageInfo::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("CPrintPageInfo", kSchema);
        ar << m_dwDocumentValue;
        WriteBlock(ar, m_devMode);
        WriteBlock(ar, m_devNames);
        ar << m_rcMargins.left << m_rcMargins.top << m_rcMargins.right << m_rcMargins.bottom;
        return;
    }
    ar.ReadClassHeader("CPrintPageInfo", kSchema, kSchema);
    CPrintPageInfo read;
    read.Free();
    ar >> read.m_dwDocumentValue;
    read.m_devMode = ReadBlock(ar);
    read.m_devNames = ReadBlock(ar);
    ar >> read.m_rcMargins.left >> read.m_rcMargins.top >> read.m_rcMargins.right >>
        read.m_rcMargins.bottom;
    *this = std::move(read);
}
