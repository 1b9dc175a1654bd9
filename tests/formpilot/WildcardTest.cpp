/*
 * Tests MatchesWildcard on patterns where * matches any run of characters, ? matches one character
 * and # matches one ASCII digit. Brackets match one character from a list or, after !, one not in
 * the list, and the list may hold ranges such as a-z. Matching is case-sensitive, counts a
 * Japanese character as one, and lets * cross line ends. A malformed pattern matches nothing, and
 * many stars must not slow matching badly.
 */
#include <gtest/gtest.h>

#include "formpilot/Wildcard.h"

namespace {

struct WildcardCase {
    const char* text;
    const char* pattern;
    bool matches;
};

TEST(Wildcard, PatternElements) {
    const WildcardCase cases[] = {
        {"", "", true},
        {"", "*", true},
        {"a", "", false},
        {"abc", "abc", true},
        {"abc", "ABC", false},  // case counts
        {"abc", "a*", true},
        {"abc", "*c", true},
        {"abc", "*b*", true},
        {"abc", "*d*", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"a1c", "a#c", true},
        {"abc", "a#c", false},
        {"a１c", "a#c", false},  // a full-width digit is not a digit here
        {"b", "[abc]", true},
        {"d", "[abc]", false},
        {"d", "[!abc]", true},
        {"b", "[!abc]", false},
        {"m", "[a-z]", true},
        {"M", "[a-z]", false},
        {"-", "[a-]", true},  // a hyphen at the end stands for itself
        {"*", "[*]", true},   // so does a star in brackets
        {"x", "[*]", false},
        {"[詳細]", "[詳細]", false},  // brackets make a list ...
        {"詳", "[詳細]", true},       // ... of one character
        {"ab", "a*[!x]", true},
        {"aaab", "*a*a*b", true},
        {"aaaa", "*a*a*b", false},
    };
    for (const WildcardCase& c : cases) {
        EXPECT_EQ(MatchesWildcard(c.text, c.pattern), c.matches)
            << "\"" << c.text << "\" against \"" << c.pattern << "\"";
    }
}

TEST(Wildcard, JapaneseCharactersCountAsOneEach) {
    EXPECT_TRUE(MatchesWildcard("給湯設備", "給湯??"));
    EXPECT_FALSE(MatchesWildcard("給湯設備", "給湯?"));
    EXPECT_TRUE(MatchesWildcard("<a>入力内容をクリア</a>", "*クリア*"));
    EXPECT_TRUE(MatchesWildcard("暖房", "[冷暖]房"));
    EXPECT_TRUE(MatchesWildcard("<th>給湯設備</th>\n", "*給湯設備</th>*"));  // * spans line ends
}

TEST(Wildcard, MalformedPatternsMatchNothing) {
    // An unclosed bracket is not taken as literal text, so even identical text fails.
    EXPECT_FALSE(MatchesWildcard("[abc", "[abc"));
    // A reversed range counts as malformed, so it matches no character at all.
    EXPECT_FALSE(MatchesWildcard("b", "[c-a]"));
    EXPECT_FALSE(MatchesWildcard("anything", "*["));
}

TEST(Wildcard, ManyStarsStayFast) {
    const std::string text(4000, 'a');
    // With 4000 characters and ten stars, trying every way to split the text among the stars would
    // not finish. The b that never comes must be found missing quickly.
    EXPECT_FALSE(MatchesWildcard(text, "*a*a*a*a*a*a*a*a*a*a*b"));
}

}  // namespace
