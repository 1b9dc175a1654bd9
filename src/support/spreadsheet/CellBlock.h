// A rectangular block of cell values, rows first: what the workbook automation reads and writes
// in one call.
#pragma once

#include <vector>

#include "support/spreadsheet/CellValue.h"

class CCellBlock {
public:
    CCellBlock() = default;
    // A block of empty cells; a negative size counts as 0.
    CCellBlock(int nRows, int nColumns);

    int Rows() const { return m_nRows; }
    int Columns() const { return m_nColumns; }
    // A block without a cell cannot be read or written.
    bool IsEmpty() const { return m_nRows == 0 || m_nColumns == 0; }

    // Zero-based; the position must lie inside the block.
    CellValue& At(int nRow, int nColumn);
    const CellValue& At(int nRow, int nColumn) const;

    // Every cell empty, the size kept.
    void Clear();

    bool operator==(const CCellBlock&) const = default;

private:
    int m_nRows = 0;
    int m_nColumns = 0;
    std::vector<CellValue> m_cells;
};
