#include "DibSection.h"

#include <new>

IMPLEMENT_SERIAL(CDibSection, CObject, VERSIONABLE_SCHEMA | CDibSection::kSchema)

bool CDibSection::Create(const CDib& dib) {
    Free();
    std::span<const std::uint8_t> block = dib.GetInfo();
    if (!CDib::IsCompleteBlock(block))
        return false;
    const std::size_t headerSize = static_cast<std::size_t>(CDib::HeaderSize(block));
    std::span<const std::uint8_t> bits = dib.Bits();
    const std::size_t imageSize =
        static_cast<std::size_t>(CDib::ImageSize(dib.Width(), dib.Height(), dib.BitCount()));
    try {
        m_header.assign(block.begin(), block.begin() + headerSize);
        m_bits.assign(bits.begin(), bits.begin() + imageSize);
    } catch (const std::bad_alloc&) {
        Free();
        return false;
    }
    m_nWidth = dib.Width();
    m_nHeight = dib.Height();
    m_nBitCount = dib.BitCount();
    m_bTopDown = dib.IsTopDown();
    return true;
}

void CDibSection::Free() {
    m_header.clear();
    m_header.shrink_to_fit();
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_nWidth = 0;
    m_nHeight = 0;
    m_nBitCount = 0;
    m_bTopDown = false;
}

std::span<std::uint8_t> CDibSection::ScanLine(std::int32_t y) {
    if (y < 0 || y >= m_nHeight)
        return {};
    const std::size_t rowBytes = static_cast<std::size_t>(RowBytes());
    const std::size_t row = static_cast<std::size_t>(m_bTopDown ? y : m_nHeight - 1 - y);
    return std::span<std::uint8_t>(m_bits).subspan(row * rowBytes, rowBytes);
}

void CDibSection::Serialize(CArchive&) {}
