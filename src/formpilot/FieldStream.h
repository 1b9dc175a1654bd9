// Reads the instruction file's comma-separated fields one at a time.
//
// A field ends at a comma or at a line end (CR LF, LF or CR). A field that begins with a double
// quote runs to the next double quote and may hold commas and line ends; the quotes are not part
// of its text. Blanks (spaces and tabs) around an unquoted field are dropped. Fields do not care
// about lines otherwise: a record may be spread over several lines, or share one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct Field {
    std::string text;
    bool quoted = false;
    bool unclosedQuote = false;  // the opening quote has no partner before the end of the text
    bool missing = false;        // the text ended before this field began
    int line = 1;                // line on which the field begins
};

class CFieldStream {
public:
    explicit CFieldStream(std::string_view text) : m_text(text) {}

    // Skips blank lines between records; true when nothing but blanks and line ends is left.
    bool AtEndOfRecords();

    // The next field. At the end of the text it is empty.
    Field Next();

    int Line() const { return m_nLine; }

private:
    bool AtLineEnd() const;
    void SkipLineEnd();
    void SkipBlanks();

    std::string_view m_text;
    std::size_t m_nPos = 0;
    int m_nLine = 1;
    bool m_bAfterComma = false;  // the last field ended at a comma, so another one follows
};

// The number that a field's text stands for (decimal, optional sign, fraction and exponent), or
// nothing when the text, blanks aside, is not a number.
std::optional<double> FieldNumber(std::string_view text);
