#include "Dib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

IMPLEMENT_SERIAL(CDib, CObject, VERSIONABLE_SCHEMA | CDib::kSchema)

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCoreHeaderSize = 12;

// The fields both header forms have, read without trusting the bytes.
struct HeaderFields {
    bool core = false;
    std::int64_t width = 0;
    std::int64_t height = 0;
    int planes = 0;
    int bitCount = 0;
    std::uint32_t compression = BI_RGB;
    std::uint32_t sizeImage = 0;
    std::uint32_t colorsUsed = 0;
};

bool ReadHeaderFields(std::span<const std::uint8_t> bytes, HeaderFields& fields) {
    std::uint32_t size = 0;
    if (bytes.size() < sizeof size)
        return false;
    std::memcpy(&size, bytes.data(), sizeof size);
    if (size == kInfoHeaderSize && bytes.size() >= kInfoHeaderSize) {
        BITMAPINFOHEADER header;
        std::memcpy(&header, bytes.data(), sizeof header);
        fields = HeaderFields{false,
                              header.biWidth,
                              header.biHeight,
                              header.biPlanes,
                              header.biBitCount,
                              header.biCompression,
                              header.biSizeImage,
                              header.biClrUsed};
        return true;
    }
    if (size == kCoreHeaderSize && bytes.size() >= kCoreHeaderSize) {
        BITMAPCOREHEADER header;
        std::memcpy(&header, bytes.data(), sizeof header);
        fields =
            HeaderFields{true, header.bcWidth, header.bcHeight, header.bcPlanes, header.bcBitCount};
        return true;
    }
    return false;
}

bool HasMasks(const HeaderFields& fields) {
    return !fields.core && fields.compression == BI_BITFIELDS &&
           (fields.bitCount == 16 || fields.bitCount == 32);
}

std::uint32_t DefaultColorCount(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 ? 1u << bitCount : 0;
}

std::uint32_t ColorCountOf(const HeaderFields& fields) {
    if (!fields.core && fields.colorsUsed != 0)
        return fields.colorsUsed;
    return DefaultColorCount(fields.bitCount);
}

std::uint64_t HeaderSizeOf(const HeaderFields& fields) {
    if (fields.core)
        return kCoreHeaderSize + 3ull * ColorCountOf(fields);
    return kInfoHeaderSize + 4ull * (ColorCountOf(fields) + (HasMasks(fields) ? 3 : 0));
}

}  // namespace

bool CDib::Create(std::int32_t width, std::int32_t height, int bitCount,
                  std::span<const RGBQUAD> colorTable) {
    Free();
    const std::int64_t rows = std::llabs(std::int64_t{height});
    if (width < 2 || rows < 2)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        return false;

    const std::uint32_t colors = DefaultColorCount(bitCount);
    const bool masks = bitCount == 16 || bitCount == 32;
    const std::uint64_t tableBytes = 4ull * (colors + (masks ? 3 : 0));
    const std::uint64_t imageSize = ImageSize(width, height, bitCount);
    const std::uint64_t total = kInfoHeaderSize + tableBytes + imageSize;
    if (total > std::numeric_limits<std::uint32_t>::max())
        return false;

    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = static_cast<std::uint16_t>(bitCount);
    header.biCompression = masks ? BI_BITFIELDS : BI_RGB;
    header.biSizeImage = static_cast<std::uint32_t>(imageSize);

    std::vector<RGBQUAD> table;
    if (colors != 0) {
        table.resize(colors);
        if (colorTable.empty()) {
            std::vector<PALETTEENTRY> defaults = DefaultPaletteEntries(static_cast<int>(colors));
            for (std::size_t i = 0; i < colors; ++i)
                table[i] = RGBQUAD{defaults[i].peBlue, defaults[i].peGreen, defaults[i].peRed, 0};
        } else {
            std::copy_n(colorTable.begin(), std::min<std::size_t>(colors, colorTable.size()),
                        table.begin());
        }
    }
    std::uint32_t maskValues[3] = {0x7C00, 0x03E0, 0x001F};
    if (bitCount == 32) {
        maskValues[0] = 0xFF0000;
        maskValues[1] = 0x00FF00;
        maskValues[2] = 0x0000FF;
    }

    try {
        m_info.assign(static_cast<std::size_t>(total), 0);
    } catch (const std::bad_alloc&) {
        m_info.clear();
        return false;
    }
    std::uint8_t* out = m_info.data();
    std::memcpy(out, &header, sizeof header);
    out += sizeof header;
    if (!table.empty()) {
        std::memcpy(out, table.data(), table.size() * sizeof(RGBQUAD));
    } else if (masks) {
        std::memcpy(out, maskValues, sizeof maskValues);
    }
    return true;
}

void CDib::Free() {
    m_info.clear();
    m_info.shrink_to_fit();
}

BITMAPINFOHEADER CDib::Header() const {
    BITMAPINFOHEADER header;
    header.biSize = 0;
    if (m_info.size() >= sizeof header)
        std::memcpy(&header, m_info.data(), sizeof header);
    return header;
}

std::int32_t CDib::Width() const {
    return Header().biWidth;
}

std::int32_t CDib::Height() const {
    // Create never makes a height of INT32_MIN, whose absolute value an int cannot hold.
    return std::abs(Header().biHeight);
}

int CDib::BitCount() const {
    return Header().biBitCount;
}

bool CDib::IsTopDown() const {
    return Header().biHeight < 0;
}

std::vector<RGBQUAD> CDib::GetColorTable() const {
    std::uint32_t colors = ColorCount(m_info);
    if (colors == 0 || HeaderSize(m_info) > m_info.size())
        return {};
    std::vector<RGBQUAD> table(colors);
    std::memcpy(table.data(), m_info.data() + kInfoHeaderSize, colors * sizeof(RGBQUAD));
    return table;
}

std::span<std::uint8_t> CDib::Bits() {
    if (m_info.empty())
        return {};
    return std::span<std::uint8_t>(m_info).subspan(static_cast<std::size_t>(HeaderSize(m_info)));
}

std::span<const std::uint8_t> CDib::Bits() const {
    if (m_info.empty())
        return {};
    return std::span<const std::uint8_t>(m_info).subspan(
        static_cast<std::size_t>(HeaderSize(m_info)));
}

std::span<std::uint8_t> CDib::ScanLine(std::int32_t y) {
    if (y < 0 || y >= Height())
        return {};
    const std::size_t rowBytes = static_cast<std::size_t>(RowBytes(Width(), BitCount()));
    const std::size_t row = static_cast<std::size_t>(IsTopDown() ? y : Height() - 1 - y);
    return Bits().subspan(row * rowBytes, rowBytes);
}

std::uint64_t CDib::RowBytes(std::int64_t width, int bitCount) {
    if (width <= 0 || bitCount <= 0)
        return 0;
    const std::uint64_t bytes = (static_cast<std::uint64_t>(width) * bitCount + 7) / 8;
    return (bytes + 3) / 4 * 4;
}

std::uint64_t CDib::ImageSize(std::int64_t width, std::int64_t height, int bitCount) {
    return static_cast<std::uint64_t>(std::llabs(height)) * RowBytes(width, bitCount);
}

bool CDib::IsValidHeader(std::span<const std::uint8_t> header) {
    HeaderFields fields;
    if (!ReadHeaderFields(header, fields))
        return false;
    if (fields.planes != 1 || fields.width < 2)
        return false;
    if (fields.core) {
        const int bits = fields.bitCount;
        return fields.height >= 2 && (bits == 1 || bits == 4 || bits == 8 || bits == 24);
    }
    if (std::llabs(fields.height) < 2)
        return false;
    const int bits = fields.bitCount;
    if (fields.compression == BI_BITFIELDS) {
        if (bits != 16 && bits != 32)
            return false;
        if (header.size() < kInfoHeaderSize + 12)
            return false;
        std::uint32_t masks[3];
        std::memcpy(masks, header.data() + kInfoHeaderSize, sizeof masks);
        if ((masks[0] & masks[1]) != 0 || (masks[1] & masks[2]) != 0 || (masks[0] & masks[2]) != 0)
            return false;
    } else if (fields.compression == BI_RGB) {
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            return false;
    } else {
        return false;
    }
    return fields.sizeImage == 0 ||
           fields.sizeImage == ImageSize(fields.width, fields.height, fields.bitCount);
}

bool CDib::IsCompleteBlock(std::span<const std::uint8_t> block) {
    HeaderFields fields;
    if (!IsValidHeader(block) || !ReadHeaderFields(block, fields))
        return false;
    const std::uint64_t needed =
        HeaderSizeOf(fields) + ImageSize(fields.width, fields.height, fields.bitCount);
    return needed <= block.size();
}

std::uint32_t CDib::ColorCount(std::span<const std::uint8_t> header) {
    HeaderFields fields;
    return ReadHeaderFields(header, fields) ? ColorCountOf(fields) : 0;
}

std::uint64_t CDib::HeaderSize(std::span<const std::uint8_t> header) {
    HeaderFields fields;
    return ReadHeaderFields(header, fields) ? HeaderSizeOf(fields) : 0;
}

void CDib::Serialize(CArchive&) {}
