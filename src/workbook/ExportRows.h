// The quantities the envelope workbook takes from a project, laid out as the nine blocks of its
// output sheets: one row per envelope element on the sheet of its kind, one row per complete
// thermal bridge, and the floor areas of the rooms by room type.
//
// Lengths go in as millimetres, areas as square metres, IDs and numbers as integers; a cell the
// program leaves open is empty. The rows are collected in memory first, so a project that needs
// more rows than a block holds is known before anything is written.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "support/spreadsheet/CellBlock.h"

class CTamselCadDoc;

// The blocks in the order they are prepared and written.
enum ExportBlockIndex {
    kRoofBlock,
    kCeilingBlock,
    kWallBlock,
    kWindowBlock,
    kDoorBlock,
    kFloorBlock,
    kFoundationBlock,
    kBridgeBlock,
    kSummaryBlock,
    kExportBlockCount
};

struct CExportBlockLayout {
    const char* sheet;    // the sheet that holds the block
    const char* topLeft;  // its first cell
    int rows;
    int columns;
};

const std::array<CExportBlockLayout, kExportBlockCount>& ExportBlockLayouts();

// Rows of the room-area block ("B34" down): main rooms, other rooms, non-living rooms, total.
enum SummaryRow { kMainRoomArea, kOtherRoomArea, kNonLivingArea, kTotalRoomArea };

// The compass name of an azimuth (radians, clockwise from north): one of eight, each covering
// the 45° around its direction ("北" from -22.5° up to 22.5°).
std::string_view DirectionName(double angle);

// Shows status line `line` (1 to 4) of the export's progress window.
using ExportProgress = std::function<void(int line, const std::string& text)>;

class CExportRows {
public:
    // Every block empty, of its layout's size.
    CExportRows();

    CCellBlock& Block(int index) { return m_blocks[index]; }
    const CCellBlock& Block(int index) const { return m_blocks[index]; }
    // Rows the project asked of the block, also those beyond its size (which are not kept).
    int RowsNeeded(int index) const { return m_rowsNeeded[index]; }
    // The first block that cannot hold its rows; -1 when every one can.
    int FirstOverfullBlock() const;

    // Counts a new row of the block: its index, or -1 once the block is full.
    int AddRow(int index);

private:
    std::array<CCellBlock, kExportBlockCount> m_blocks;
    std::array<int, kExportBlockCount> m_rowsNeeded{};
};

// Walks the project's levels from the lowest up and each level's elements in list order and
// fills `rows` (which starts empty). Withdrawn elements and spaces are left out; an element that
// does not separate an indoor space from an outer one adds nothing but, for floors, its room area.
void CollectExportRows(const CTamselCadDoc& doc, CExportRows& rows,
                       const ExportProgress& progress = {});
