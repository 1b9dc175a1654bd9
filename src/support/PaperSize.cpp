/*
 * Maps paper codes to millimetre sizes by a linear search of a fixed table, and reads and writes
 * the paper fields of a little-endian device-mode byte record. PaperSizeOf reads the code and
 * orientation and passes them to PaperSize. MakeDevMode builds a zero-filled record holding only
 * the size, the field mask, the orientation and the code.
 */
#include "PaperSize.h"

#include <array>

namespace {

struct PaperRow {
    int code;
    std::int32_t first;  // mm; the longer side except for codes 4, 35 and 39
    std::int32_t second;
};

// In the order the Windows program searched it: the common sizes first.
constexpr std::array<PaperRow, 41> kPaperRows{{
    {1, 279, 215},  {5, 355, 215},  {9, 297, 210},  {24, 558, 431}, {25, 863, 558}, {26, 1117, 863},
    {2, 279, 215},  {3, 431, 279},  {4, 279, 431},  {6, 215, 139},  {7, 266, 184},  {8, 420, 297},
    {10, 297, 210}, {11, 210, 148}, {12, 354, 250}, {13, 257, 182}, {14, 330, 215}, {15, 275, 215},
    {16, 355, 254}, {17, 431, 279}, {18, 279, 215}, {19, 225, 98},  {20, 215, 104}, {21, 263, 114},
    {22, 279, 120}, {23, 292, 127}, {27, 220, 110}, {28, 229, 162}, {29, 458, 324}, {30, 324, 229},
    {31, 162, 114}, {32, 229, 114}, {33, 353, 250}, {34, 250, 176}, {35, 125, 176}, {36, 230, 110},
    {37, 190, 98},  {38, 165, 92},  {39, 279, 377}, {40, 304, 215}, {41, 330, 215},
}};

std::int16_t ReadInt16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // The low byte comes first; the cast turns 0xFFFF into -1, which matches no code.
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void WriteUint(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value,
               std::size_t size) {
    // Least significant byte first: 156 in 2 bytes becomes 0x9C, 0x00.
    for (std::size_t i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

PaperSizeMm PaperSize(int code, int orientation) {
    // Each code appears once, so the order affects only the search time.
    for (const PaperRow& row : kPaperRows) {
        if (row.code != code)
            continue;
        // Row {9, 297, 210} gives 210 × 297 in portrait. Any other orientation value, 0 included,
        // gives 297 × 210.
        if (orientation == DMORIENT_PORTRAIT)
            return {row.second, row.first};
        return {row.first, row.second};
    }
    return {};
}

PaperSizeMm PaperSizeOf(std::span<const std::uint8_t> devMode) {
    // 48 bytes also cover the orientation at offset 44, since it lies before the paper code.
    if (devMode.size() < kDevModePaperSizeOffset + 2)
        return {};
    return PaperSize(ReadInt16(devMode, kDevModePaperSizeOffset),
                     ReadInt16(devMode, kDevModeOrientationOffset));
}

std::vector<std::uint8_t> MakeDevMode(std::int16_t paperCode, std::int16_t orientation) {
    std::vector<std::uint8_t> bytes(kDevModeSize, 0);
    WriteUint(bytes, kDevModeSizeOffset, kDevModeSize, 2);
    WriteUint(bytes, kDevModeFieldsOffset, DM_ORIENTATION | DM_PAPERSIZE, 4);
    // The cast keeps the two's-complement bits, so a negative value reads back unchanged through
    // ReadInt16.
    WriteUint(bytes, kDevModeOrientationOffset, static_cast<std::uint16_t>(orientation), 2);
    WriteUint(bytes, kDevModePaperSizeOffset, static_cast<std::uint16_t>(paperCode), 2);
    return bytes;
}
