/*
 * Keeps a block's cells in one vector, row after row, so the cell at (row, column) sits at row
 * times the column count plus column: with 3 columns, (1, 2) is element 5.
 */
#include "CellBlock.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

CCellBlock::CCellBlock(int nRows, int nColumns)
    : m_nRows(std::max(nRows, 0)),
      m_nColumns(std::max(nColumns, 0)),
      m_cells(static_cast<std::size_t>(m_nRows) * static_cast<std::size_t>(m_nColumns)) {
    // A block with no cells keeps both sizes at 0, so a 0 x 5 block and a default block compare
    // equal.
    if (m_cells.empty()) {
        m_nRows = 0;
        m_nColumns = 0;
    }
}

CellValue& CCellBlock::At(int nRow, int nColumn) {
    assert(nRow >= 0 && nRow < m_nRows && nColumn >= 0 && nColumn < m_nColumns);
    return m_cells[static_cast<std::size_t>(nRow) * m_nColumns + nColumn];
}

const CellValue& CCellBlock::At(int nRow, int nColumn) const {
    assert(nRow >= 0 && nRow < m_nRows && nColumn >= 0 && nColumn < m_nColumns);
    return m_cells[static_cast<std::size_t>(nRow) * m_nColumns + nColumn];
}

void CCellBlock::Clear() {
    std::fill(m_cells.begin(), m_cells.end(), CellValue{});
}
