// The off-screen bitmap a view draws into: a copy of a bitmap's header, colour table and pixels
// that the window side shows on screen.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "drawing/Dib.h"
#include "framework/DeviceTypes.h"
#include "framework/Object.h"

class CDibSection : public CObject {
    DECLARE_SERIAL(CDibSection)
public:
    static constexpr std::uint32_t kSchema = 1;

    CDibSection() = default;

    // Takes `dib`'s header, colour table and pixels. False, leaving no bitmap, when the bitmap
    // has no valid header or is incomplete.
    bool Create(const CDib& dib);
    void Free();
    bool HasBitmap() const { return !m_header.empty(); }

    // Header with colour table (or masks), and the pixel rows.
    std::span<const std::uint8_t> GetHeader() const { return m_header; }
    std::span<std::uint8_t> GetBits() { return m_bits; }
    std::span<const std::uint8_t> GetBits() const { return m_bits; }

    std::int32_t Width() const { return m_nWidth; }
    std::int32_t Height() const { return m_nHeight; }  // absolute
    int BitCount() const { return m_nBitCount; }
    bool IsTopDown() const { return m_bTopDown; }
    CSize Size() const { return CSize(m_nWidth, m_nHeight); }
    std::uint64_t RowBytes() const { return CDib::RowBytes(m_nWidth, m_nBitCount); }
    // Row `y` from the top of the picture; empty outside the bitmap.
    std::span<std::uint8_t> ScanLine(std::int32_t y);

    void Serialize(CArchive& ar) override;  // a bitmap is never stored

private:
    std::vector<std::uint8_t> m_header;
    std::vector<std::uint8_t> m_bits;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    int m_nBitCount = 0;
    bool m_bTopDown = false;
};
