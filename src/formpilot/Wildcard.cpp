/*
 * Decides whether a text matches a wildcard pattern. It decodes both from UTF-8 into code points
 * and turns the pattern into tokens, where each token takes one character except the star, which
 * takes any run. It then walks text and tokens together. When a token fails, the walk goes back to
 * the latest star and lets it take one more character. A pattern that does not tokenize matches
 * nothing.
 */
#include "Wildcard.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Decodes UTF-8 into code points. A byte that does not begin a well-formed sequence stands for
// itself (offset into a private range), so malformed text still compares byte by byte.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    // A code point never takes less than one byte, so the byte count bounds the result.
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        }
        bool wellFormed = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                wellFormed = false;
            } else {
                // Each continuation byte adds six bits: C3 A9 starts at 0x03 and gives (0x03 << 6)
                // | 0x29 = 0xE9.
                code = (code << 6) | (next & 0x3F);
            }
        }
        if (!wellFormed) {
            // Values from 0x110000 up lie above every Unicode code point, so a stray byte equals
            // only the same stray byte. Only the lead byte is consumed, and the bytes after it are
            // decoded again.
            result.push_back(0x110000 + lead);
            ++i;
        } else {
            result.push_back(code);
            i += length;
        }
    }
    return result;
}

struct Token {
    enum Kind { literal, anyRun, anyOne, digit, set } kind = literal;
    char32_t character = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;  // inclusive, for `set`

    // The star accepts nothing here; the matcher handles it before asking.
    bool Accepts(char32_t c) const {
        switch (kind) {
            case literal:
                return c == character;
            case anyOne:
                return true;
            case digit:
                return c >= U'0' && c <= U'9';
            case set: {
                bool inList = false;
                for (const auto& [low, high] : ranges) {
                    if (c >= low && c <= high) {
                        inList = true;
                        break;
                    }
                }
                // Negation flips membership, so "[!]", whose list is empty, accepts every
                // character.
                return inList != negated;
            }
            case anyRun:
                break;
        }
        return false;
    }
};

bool Tokenize(const std::u32string& pattern, std::vector<Token>& tokens) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        Token token;
        const char32_t c = pattern[i];
        if (c == U'*') {
            token.kind = Token::anyRun;
        } else if (c == U'?') {
            token.kind = Token::anyOne;
        } else if (c == U'#') {
            token.kind = Token::digit;
        } else if (c == U'[') {
            token.kind = Token::set;
            std::size_t k = i + 1;
            if (k < pattern.size() && pattern[k] == U'!') {
                token.negated = true;
                ++k;
            }
            const std::size_t listStart = k;
            // The first closing bracket ends the list, so ']' cannot be a member.
            while (k < pattern.size() && pattern[k] != U']')
                ++k;
            if (k == pattern.size())
                return false;  // unclosed bracket
            // In "[a-c-]" the first three characters make the range a to c, and the last hyphen,
            // with nothing after it inside the list, stands for itself.
            for (std::size_t m = listStart; m < k; ++m) {
                char32_t low = pattern[m];
                char32_t high = low;
                // A hyphen between two characters makes a range; first or last it is itself.
                if (m + 2 < k && pattern[m + 1] == U'-') {
                    high = pattern[m + 2];
                    if (high < low)
                        return false;
                    m += 2;
                }
                token.ranges.emplace_back(low, high);
            }
            // Leaves i on the ']' so that the loop's increment steps past it.
            i = k;
        } else {
            // Any other character is a literal, including ']' and '!' outside a list.
            token.character = c;
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

}  // namespace

bool MatchesWildcard(std::string_view text, std::string_view pattern) {
    std::vector<Token> tokens;
    // An unclosed bracket or a descending range gives false even for empty text.
    if (!Tokenize(DecodeUtf8(pattern), tokens))
        return false;
    const std::u32string subject = DecodeUtf8(text);

    // Every token but `*` takes exactly one character, so backtracking to the latest `*` is
    // enough: linear in practice and never exponential.
    std::size_t t = 0;
    std::size_t s = 0;
    std::size_t starToken = std::u32string::npos;
    std::size_t starSubject = 0;
    while (s < subject.size()) {
        // A star first takes the empty run; its token and subject positions are kept for retries.
        if (t < tokens.size() && tokens[t].kind == Token::anyRun) {
            starToken = t++;
            starSubject = s;
        } else if (t < tokens.size() && tokens[t].Accepts(subject[s])) {
            ++t;
            ++s;
        } else if (starToken != std::u32string::npos) {
            t = starToken + 1;
            s = ++starSubject;
        } else {
            return false;
        }
    }
    // Stars left over after the text is used up match the empty run.
    while (t < tokens.size() && tokens[t].kind == Token::anyRun)
        ++t;
    return t == tokens.size();
}
