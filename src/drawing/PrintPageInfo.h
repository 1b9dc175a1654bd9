// The printer page a document keeps: the printer's device-mode and device-names records as
// the print settings dialog gives them, and the page margins.
//
// Record, schema 1: the class header, a 32-bit value kept for the document, the device-mode
// record's size (u32, 0 without one) and bytes, the device-names record's size and bytes, then
// the margins left, top, right, bottom (i32 each).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/DeviceTypes.h"
#include "support/PaperSize.h"

class CArchive;

class CPrintPageInfo {
public:
    static constexpr std::uint32_t kSchema = 1;
    static constexpr std::int32_t kDefaultMargin = 1000;  // hundredths of a millimetre: 10 mm

    std::uint32_t m_dwDocumentValue = 0;
    std::vector<std::uint8_t> m_devMode;   // empty: no record
    std::vector<std::uint8_t> m_devNames;  // empty: no record
    // Hundredths of a millimetre, in the order left, top, right, bottom.
    CRect m_rcMargins{kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};

    // Drops both printer records and empties the margins (all 0).
    void Free();
    void SetDefaultMargins();
    // The paper's width and height in millimetres from the device-mode record; (0, 0) without
    // one or for a paper code the paper-size table does not know.
    PaperSizeMm GetPaperSize() const { return PaperSizeOf(m_devMode); }

    // Raises the archive error bad class for another record and bad schema for a schema other
    // than 1; the page changes only when its record was read whole.
    void Serialize(CArchive& ar);

    friend bool operator==(const CPrintPageInfo&, const CPrintPageInfo&) = default;
};
