// The primary-energy result table copied from the service's details page, and the result file
// that hands it to the workbook.
#pragma once

#include <array>
#include <string>
#include <string_view>

constexpr int kResultRows = 10;
constexpr int kResultColumns = 5;

struct ResultTable {
    std::array<std::array<std::string, kResultColumns>, kResultRows> cells;
};

// Cuts the first cell off `text`: everything up to and including the first "</th>" or "</td>"
// (in any letter case). Without either, the whole text is the cell and `text` becomes empty.
std::string CutCell(std::string& text);

// A cell's value: line breaks removed, then twice the first tag taken out and blanks trimmed,
// so "<td>12.3</td>" becomes "12.3".
std::string CleanCell(std::string cell);

// Reads the rows out of the inner HTML of the details block. Each line is lower-cased and
// compared with the row headings ("*暖房設備</th>*" ...); a heading's row gets the heading (or,
// for hot water and photovoltaics, the cell that follows it) and the four cells after that. A
// row the page repeats keeps its last values; a row the page lacks stays empty.
ResultTable ScrapeResultTable(std::string source);

// The result file's text (UTF-8; CP932 is applied when it is written): the status between two
// blanks, then one line per row, each cell followed by a comma, every line ended by CR LF.
std::string FormatResultText(int status, const ResultTable& table);
