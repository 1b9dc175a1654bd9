/*
 * Converts between zero-based cell positions and A1 references of one or two letters, and builds
 * block ranges by parsing the top-left reference and formatting both corners back.
 */
#include "CellReference.h"

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
int LetterIndex(char c) {
    return (c >= 'a' ? c - 'a' : c - 'A');
}

constexpr std::size_t kMaxReferenceLength = 7;  // "IV65536"

}  // namespace

std::string CellReference(int column, int row) {
    if (column < 0 || column >= kWorksheetColumns || row < 0 || row >= kWorksheetRows)
        return {};
    std::string text;
    // Two letters from column 26 on: 26 gives "AA", and 255 gives 'A' + 8 and 'A' + 21, which is
    // "IV".
    if (column >= 26)
        text += static_cast<char>('A' + column / 26 - 1);
    text += static_cast<char>('A' + column % 26);
    text += std::to_string(row + 1);
    return text;
}

CellPosition ParseCellReference(std::string_view text) {
    if (text.empty() || text.size() > kMaxReferenceLength || !IsAsciiLetter(text[0]))
        return {};
    std::size_t i = 0;
    int column = LetterIndex(text[i++]);
    if (i < text.size() && IsAsciiLetter(text[i]))
        column = 26 * (column + 1) + LetterIndex(text[i++]);
    if (i == text.size())
        return {};
    int number = 0;
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i]))
            return {};
        number = number * 10 + (text[i] - '0');  // at most six digits: no overflow
    }
    // Row numbers start at 1, so "A0" is refused.
    if (number < 1)
        return {};
    return {column, number - 1};
}

std::string BlockReference(std::string_view topLeft, int rows, int columns) {
    CellPosition first = ParseCellReference(topLeft);
    if (!first.IsValid() || rows < 1 || columns < 1)
        return {};
    if (rows > kWorksheetRows || columns > kWorksheetColumns)
        return {};
    std::string from = CellReference(first.column, first.row);
    // The bottom-right corner may pass the worksheet: "IV1" with 2 columns gives column 256, which
    // CellReference refuses.
    std::string to = CellReference(first.column + columns - 1, first.row + rows - 1);
    if (from.empty() || to.empty())
        return {};
    return from + ":" + to;
}
