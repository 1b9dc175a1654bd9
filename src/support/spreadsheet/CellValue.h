// The value of one worksheet cell as the workbook automation moves it, and the conversions the
// workbook exchange reads cells with.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

// Empty, an integer, a number or a text (UTF-8). Spreadsheets hand back numbers and texts; an
// empty cell (and a cell showing an error value) reads as empty. Integers are what the program
// writes for IDs and counts.
using CellValue = std::variant<std::monostate, std::int32_t, double, std::string>;

// Integers as they are; numbers truncated toward zero (0 when the number has no 32-bit integer
// value: NaN, infinities, magnitudes beyond the range); empty and texts 0.
int VariantToInt(const CellValue& value);

// Integers and numbers as a double; empty and texts 0.0.
double VariantToDouble(const CellValue& value);

// Texts as they are; everything else the empty text.
std::string VariantToString(const CellValue& value);
