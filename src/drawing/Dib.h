// A device-independent bitmap held as one packed block: information header, colour table (or
// the three colour masks of a bit-field bitmap), then the pixel rows, each padded to 4 bytes.
// The views draw their drawings off screen into such a bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "drawing/BitmapTypes.h"
#include "framework/DeviceTypes.h"
#include "framework/Object.h"

class CDib : public CObject {
    DECLARE_SERIAL(CDib)
public:
    static constexpr std::uint32_t kSchema = 1;

    CDib() = default;

    // Makes a bitmap of width x |height| pixels with zeroed pixels (a negative height gives
    // top-down rows); any earlier bitmap is freed first. 1-, 4- and 8-bit bitmaps get a colour
    // table of 2^bitCount entries taken from `colorTable`, black where it is shorter, or the
    // built-in palette of that size when it is empty; 16- and 32-bit bitmaps get bit-field masks
    // (5-5-5 and 8-8-8); 24-bit bitmaps have no table. False for a width or |height| below 2, a
    // bit count other than 1, 4, 8, 16, 24 or 32, or a bitmap too large for a 32-bit size.
    bool Create(std::int32_t width, std::int32_t height, int bitCount,
                std::span<const RGBQUAD> colorTable = {});
    void Free();
    bool IsEmpty() const { return m_info.empty(); }

    // The packed block and its size.
    std::span<const std::uint8_t> GetInfo() const { return m_info; }
    std::uint32_t GetInfoSize() const { return static_cast<std::uint32_t>(m_info.size()); }

    // Header values; 0 (false) for an empty bitmap.
    std::int32_t Width() const;
    std::int32_t Height() const;  // absolute
    int BitCount() const;
    bool IsTopDown() const;
    CSize Size() const { return CSize(Width(), Height()); }
    CRect Rect() const { return CRect(0, 0, Width(), Height()); }

    // The colour table; empty for 16-, 24- and 32-bit bitmaps.
    std::vector<RGBQUAD> GetColorTable() const;
    // The pixel rows, from the end of the colour table to the end of the block.
    std::span<std::uint8_t> Bits();
    std::span<const std::uint8_t> Bits() const;
    // Row `y` counted from the top of the picture whichever way the rows are stored; empty for a
    // row outside the bitmap.
    std::span<std::uint8_t> ScanLine(std::int32_t y);

    // --- The packed layout ---

    // Bytes of one row: whole bytes for width x bitCount bits, rounded up to a multiple of 4.
    static std::uint64_t RowBytes(std::int64_t width, int bitCount);
    // |height| rows.
    static std::uint64_t ImageSize(std::int64_t width, std::int64_t height, int bitCount);

    // Whether `header` (the start of a packed block) holds a header a bitmap can be made from:
    // an information header (size 40) of width >= 2 and |height| >= 2, one plane, either
    // bit-field compression with 16 or 32 bits and three colour masks that do not overlap, or
    // no compression with 1, 4, 8, 16, 24 or 32 bits, and an image size that is 0 or the
    // computed one; or a core header (size 12) of width and height >= 2, one plane and 1, 4, 8
    // or 24 bits. The masks must lie within `header`.
    static bool IsValidHeader(std::span<const std::uint8_t> header);
    // Whether `block` holds the whole bitmap its valid header describes: header, colour table
    // and every pixel row.
    static bool IsCompleteBlock(std::span<const std::uint8_t> block);
    // The header's colours-used value when it is set; else 2, 16 or 256 for 1, 4 or 8 bits;
    // else 0. 0 when `header` holds no header.
    static std::uint32_t ColorCount(std::span<const std::uint8_t> header);
    // Header and colour table (with the masks of a bit-field bitmap) in bytes: where the pixels
    // begin. 0 when `header` holds no header.
    static std::uint64_t HeaderSize(std::span<const std::uint8_t> header);

    void Serialize(CArchive& ar) override;  // a bitmap is never stored

private:
    // The information header; all zero but for the defaults of its type when there is none.
    BITMAPINFOHEADER Header() const;

    std::vector<std::uint8_t> m_info;  // always an information header, never a core header
};
