// A1-style cell references within the bounds of an .xls worksheet: 256 columns ("A" to "IV") and
// 65,536 rows.
#pragma once

#include <string>
#include <string_view>

constexpr int kWorksheetColumns = 256;
constexpr int kWorksheetRows = 65536;

// A zero-based cell position; (-1, -1) stands for "no cell".
struct CellPosition {
    int column = -1;
    int row = -1;

    bool IsValid() const { return column >= 0 && row >= 0; }
    bool operator==(const CellPosition&) const = default;
};

// "A1" for (0, 0), "IV65536" for (255, 65535); the empty text when the column is outside 0-255
// or the row outside 0-65,535.
std::string CellReference(int column, int row);

// The inverse of CellReference: a letter or two (either case) followed by a row number, seven
// characters at most. (-1, -1) for anything else. The position may lie beyond the worksheet's
// bounds ("ZZ1"); CellReference then refuses it.
CellPosition ParseCellReference(std::string_view text);

// "B2:E4" for the block of `rows` x `columns` cells whose top-left cell is `topLeft`; the empty
// text when the reference is not one, the block is empty or it reaches beyond the worksheet.
std::string BlockReference(std::string_view topLeft, int rows, int columns);
