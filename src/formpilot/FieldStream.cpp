/*
 * Walks a string_view with a position, a line counter and a flag telling whether the last field
 * ended at a comma. Next skips blanks, reads quoted or unquoted text, trims it and consumes the
 * delimiter after it. AtEndOfRecords skips the blank lines between records. FieldNumber turns a
 * field's text into a number, refusing anything beyond plain decimal notation.
 */
#include "FieldStream.h"

#include <charconv>
#include <string>
#include <system_error>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool CFieldStream::AtLineEnd() const {
    // False at the end of the text, so SkipLineEnd is only reached while a line-end character is
    // under the position.
    return m_nPos < m_text.size() && (m_text[m_nPos] == '\r' || m_text[m_nPos] == '\n');
}

void CFieldStream::SkipLineEnd() {
    // Requires m_nPos < size. CR LF is taken as one line end and counts one line.
    if (m_text[m_nPos] == '\r' && m_nPos + 1 < m_text.size() && m_text[m_nPos + 1] == '\n') {
        ++m_nPos;
    }
    ++m_nPos;
    ++m_nLine;
}

void CFieldStream::SkipBlanks() {
    while (m_nPos < m_text.size() && IsBlank(m_text[m_nPos]))
        ++m_nPos;
}

bool CFieldStream::AtEndOfRecords() {
    for (;;) {
        SkipBlanks();
        if (!AtLineEnd())
            break;
        SkipLineEnd();
    }
    return m_nPos >= m_text.size();
}

Field CFieldStream::Next() {
    Field field;
    SkipBlanks();
    field.line = m_nLine;
    if (m_nPos >= m_text.size()) {
        // A field after a trailing comma is present but empty, not missing. For "a,", the first
        // Next gives "a" and sets the flag. The second Next then returns empty text with missing
        // false, and a third returns missing true.
        field.missing = !m_bAfterComma;
        m_bAfterComma = false;
        return field;
    }

    std::size_t start = m_nPos;
    if (m_text[m_nPos] == '"') {
        field.quoted = true;
        const std::size_t close = m_text.find('"', m_nPos + 1);
        if (close == std::string_view::npos) {
            // With no closing quote, the rest of the text is the field, and the stream is left at
            // its end.
            field.unclosedQuote = true;
            field.text = m_text.substr(m_nPos + 1);
            m_nPos = m_text.size();
            m_bAfterComma = false;
            return field;
        }
        for (std::size_t i = m_nPos + 1; i < close; ++i) {
            // Counts line ends inside the quotes so that later fields report the right line. CR LF
            // counts once, at the LF. i + 1 ≤ close, so the index stays in range.
            if (m_text[i] == '\n' || (m_text[i] == '\r' && m_text[i + 1] != '\n'))
                ++m_nLine;
        }
        field.text = m_text.substr(m_nPos + 1, close - m_nPos - 1);
        m_nPos = close + 1;
        start = m_nPos;
    }

    // Up to the delimiter. After a quoted field anything before the delimiter is kept, so that a
    // stray character after the closing quote is not lost without a trace.
    std::size_t end = start;
    while (end < m_text.size() && m_text[end] != ',' && m_text[end] != '\r' &&
           m_text[end] != '\n') {
        ++end;
    }
    // Appended to the quoted text. For `"ab"x ,` the field is "abx".
    field.text += TrimBlanks(m_text.substr(start, end - start));
    m_nPos = end;
    m_bAfterComma = m_nPos < m_text.size() && m_text[m_nPos] == ',';
    if (m_nPos < m_text.size()) {
        if (m_text[m_nPos] == ',') {
            ++m_nPos;
        } else {
            SkipLineEnd();
        }
    }
    return field;
}

std::optional<double> FieldNumber(std::string_view text) {
    std::string_view trimmed = TrimBlanks(text);
    // One leading '+' is dropped, since from_chars accepts no plus sign. The second test refuses
    // "++1".
    if (!trimmed.empty() && trimmed.front() == '+')
        trimmed.remove_prefix(1);
    if (trimmed.empty() || trimmed.front() == '+')
        return std::nullopt;
    // Plain decimal notation only: no "inf" or "nan", whatever the locale.
    for (char c : trimmed) {
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E')) {
            return std::nullopt;
        }
    }
    double value = 0;
    // from_chars does not depend on the locale. The whole text must be used: "1-2" stops after "1"
    // and is refused. A value out of range gives an error and nothing.
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(),
                                              value, std::chars_format::general);
    if (error != std::errc() || end != trimmed.data() + trimmed.size())
        return std::nullopt;
    return value;
}
