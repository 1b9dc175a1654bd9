// The two ways formpilot compares a page element's text with an instruction's target.
#pragma once

#include <string_view>

// Wildcard test, case-sensitive, character by character (UTF-8 is decoded first, so a Japanese
// character is one character):
//   *        any run of characters, the empty run included
//   ?        exactly one character
//   #        one digit 0-9
//   [list]   one of the characters in the list; a-z inside the list is a range
//   [!list]  one character not in the list
// A pattern with an unclosed bracket or a descending range is malformed and matches nothing.
bool MatchesWildcard(std::string_view text, std::string_view pattern);
