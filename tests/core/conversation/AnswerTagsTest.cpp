/*
 * Sets which HTML-like tags CheckAnswerTags accepts in an answer, and the text that lists the
 * allowed tags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/conversation/AnswerTags.h"

namespace {

struct TTagCase {
  const char* answer;
  bool accepted;
};

// Entries listed with "..." accept any text after the name, which is why "<thead>" and
// "<fontastic>" pass. Other tags must close right after the name, so "<b >" and "<br/>" fail.
// Blanks are allowed before the name or the slash. A "<" that opens no allowed tag refuses the
// whole answer, while a lone ">" is fine.
TEST(CheckAnswerTags, AcceptedAndRefusedAnswers) {
  const std::vector<TTagCase> cases = {
      {"<b>bold</b> and <i>it</i>", true},
      {"line<BR>next", true},
      {"<font color=red>x</font>", true},
      {"<table border=1><tr><th>h</th><td>d</td></tr></table>", true},
      {"< b>x</ b>", true},
      {"</b>", true},
      {"< /b>", true},
      {"<<b>x", true},
      {"<thead>", true},
      {"<fontastic>", true},
      {"<u>u</u><p>p</p><center>c</center><h1>1</h1><h5>5</h5>", true},
      {"plain text", true},
      {"a > b", true},
      {"", true},
      {"<br/>", false},
      {"<br />", false},
      {"<b >x</b>", false},
      {"<p align=left>", false},
      {"<h1 class=x>", false},
      {"<h6>x</h6>", false},
      {"<hr>", false},
      {"<a href=x>", false},
      {"<img src=x>", false},
      {"<tbody>", false},
      {"<>", false},
      {"1 < 2", false},
      {"ends in <", false},
      {"<b>ok</b> then <script>", false},
      {"< \t/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckAnswerTags(c.answer), c.accepted) << c.answer;
}

// The text names all sixteen entries in a fixed order, with "..." marking those that take further
// text.
TEST(CheckAnswerTags, TheListTextShowsTheSixteenEntriesInOrder) {
  EXPECT_EQ(AllowedAnswerTagsText(),
            "<b>, <i>, <u>, <p>, <center>, <font ...>, <br>, <h1>, <h2>, <h3>, <h4>, <h5>, "
            "<table ...>, <tr ...>, <th ...>, <td ...>");
}

}  // namespace
