// Paper sizes by the printer paper codes of the Windows print settings, and the printer
// device-mode record those codes travel in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Orientations of a device-mode record.
inline constexpr std::int16_t DMORIENT_PORTRAIT = 1;
inline constexpr std::int16_t DMORIENT_LANDSCAPE = 2;

// Millimetres; (0, 0) stands for "unknown".
struct PaperSizeMm {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend constexpr bool operator==(const PaperSizeMm&, const PaperSizeMm&) = default;
};

// The size of paper `code`: portrait (orientation 1) puts the table's second value across and
// its first value down; every other orientation the other way round. A code the table does not
// hold gives (0, 0).
PaperSizeMm PaperSize(int code, int orientation);

// The printer device-mode record is kept in the byte layout of the Windows one-byte-character
// record (156 bytes), so that the document's print settings mean the same on both systems. Only
// the orientation and paper code are read here.
inline constexpr std::size_t kDevModeSize = 156;
inline constexpr std::size_t kDevModeSizeOffset = 36;         // u16: the record's size
inline constexpr std::size_t kDevModeFieldsOffset = 40;       // u32: which fields are set
inline constexpr std::size_t kDevModeOrientationOffset = 44;  // i16
inline constexpr std::size_t kDevModePaperSizeOffset = 46;    // i16
inline constexpr std::uint32_t DM_ORIENTATION = 0x1;
inline constexpr std::uint32_t DM_PAPERSIZE = 0x2;

// PaperSize of the record's paper code and orientation; (0, 0) when there is no record or it is
// too short to hold them.
PaperSizeMm PaperSizeOf(std::span<const std::uint8_t> devMode);

// A device-mode record with the paper code and orientation set (the print settings dialog fills
// the rest where it knows more).
std::vector<std::uint8_t> MakeDevMode(std::int16_t paperCode, std::int16_t orientation);
