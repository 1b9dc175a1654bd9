/*
 * Scrapes the energy result table out of HTML one line at a time. Each lower-cased line is matched
 * against the row headings, and a matching row cuts its cells from the text that follows, cleaning
 * each one. The source is consumed as it goes, so cells may span lines and a cut cell is never
 * read again as a line.
 */
#include "ResultTable.h"

#include "Wildcard.h"

namespace {

struct RowHeading {
    const char* pattern;
    bool valueInNextCell;  // the heading spans two cells; the second one names the variant
};

// In the order they are tried; the first that matches a line decides its row.
constexpr RowHeading kRowHeadings[kResultRows] = {
    {"*暖房設備</th>*", false},  {"*冷房設備</th>*", false},         {"*換気設備</th>*", false},
    {"*給湯設備</th>*", true},   {"*暖房・給湯一体型</th>*", false}, {"*照明設備</th>*", false},
    {"*太陽光発電</th>*", true}, {"*参考：総発電量</th>*", false},   {"*その他設備</th>*", false},
    {"*合計</th>*", false},
};

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = AsciiLower(c);
    return result;
}

// Checks the five bytes at pos for "</th>" or "</td>", ignoring letter case only in the two
// letters. The size test comes first, so no index runs past the end.
bool IsCellEnd(std::string_view text, std::size_t pos) {
    if (pos + 5 > text.size() || text[pos] != '<' || text[pos + 1] != '/' || text[pos + 4] != '>' ||
        AsciiLower(text[pos + 2]) != 't') {
        return false;
    }
    const char kind = AsciiLower(text[pos + 3]);
    return kind == 'h' || kind == 'd';
}

// Takes out the first "<...>" (shortest, from the leftmost "<" that has a ">" after it).
void RemoveFirstTag(std::string& text) {
    const std::size_t open = text.find('<');
    if (open == std::string::npos)
        return;
    const std::size_t close = text.find('>', open + 1);
    if (close == std::string::npos)
        return;
    text.erase(open, close - open + 1);
}

void TrimSpaces(std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    // The tail is erased before the head so that `first` still points at the right place.
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
}

int RowOfLine(const std::string& lowerLine) {
    for (int row = 0; row < kResultRows; ++row) {
        if (MatchesWildcard(lowerLine, kRowHeadings[row].pattern))
            return row;
    }
    return -1;
}

}  // namespace

std::string CutCell(std::string& text) {
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (IsCellEnd(text, pos)) {
            std::string cell = text.substr(0, pos + 5);
            text.erase(0, pos + 5);
            return cell;
        }
    }
    std::string cell;
    cell.swap(text);
    return cell;
}

std::string CleanCell(std::string cell) {
    std::erase(cell, '\n');
    std::erase(cell, '\r');
    // Two passes turn "<td>12.3</td>" into "12.3": the first removes "<td>", the second "</td>". A
    // cell with more tags keeps the rest.
    for (int pass = 0; pass < 2; ++pass) {
        RemoveFirstTag(cell);
        TrimSpaces(cell);
    }
    return cell;
}

ResultTable ScrapeResultTable(std::string source) {
    ResultTable table;
    while (!source.empty()) {
        const std::size_t lineFeed = source.find('\n');
        // The line keeps its line feed; a last line without one takes the rest of the source.
        const std::size_t lineLength = lineFeed == std::string::npos ? source.size() : lineFeed + 1;
        // Lower-casing only ASCII lets "</TH>" match the patterns' "</th>" while the Japanese
        // bytes stay unchanged.
        const std::string line = AsciiLower(std::string_view(source).substr(0, lineLength));
        source.erase(0, lineLength);

        const int row = RowOfLine(line);
        if (row < 0)
            continue;
        auto& cells = table.cells[row];
        // With valueInNextCell, the heading line is dropped and the next cut cell fills column 0;
        // the four cuts after that fill columns 1 to 4.
        cells[0] = CleanCell(kRowHeadings[row].valueInNextCell ? CutCell(source) : line);
        for (int column = 1; column < kResultColumns; ++column) {
            cells[column] = CleanCell(CutCell(source));
        }
    }
    return table;
}

std::string FormatResultText(int status, const ResultTable& table) {
    // For example, status 0 with an empty table gives " 0 ", then ten lines of ",,,,,", each ended
    // by CR LF.
    std::string text = " " + std::to_string(status) + " \r\n";
    for (const auto& row : table.cells) {
        for (const std::string& cell : row) {
            text += cell;
            text += ',';
        }
        text += "\r\n";
    }
    return text;
}
