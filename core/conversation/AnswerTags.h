#ifndef BRIVOLAN_CORE_CONVERSATION_ANSWERTAGS_H_
#define BRIVOLAN_CORE_CONVERSATION_ANSWERTAGS_H_

#include <array>
#include <string>
#include <string_view>

// The beginnings the text after a "<" may have in an answer. Entries ending in ">"
// admit their tag only without attributes.
inline constexpr std::array<std::string_view, 16> AllowedAnswerTags = {
    "b>",  "i>",  "u>",  "p>",  "center>", "font", "br>", "h1>",
    "h2>", "h3>", "h4>", "h5>", "table",   "tr",   "th",  "td"};

// True when every "<" of answer opens an allowed tag (tabs, blanks, "/" and "<" after
// it are skipped; compared without regard to case).
bool CheckAnswerTags(std::string_view answer);

// "<b>, <i>, ..., <font ...>, ...": the list the inadmissible-tag balloon shows.
std::string AllowedAnswerTagsText();

#endif  // BRIVOLAN_CORE_CONVERSATION_ANSWERTAGS_H_
