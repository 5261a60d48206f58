/*
 * Tests TEngineList, a pair of parallel name and URL vectors with a selection index, and the
 * default list. Add and Edit open the engine editor through the dialogs port, and Delete asks for
 * confirmation. Each returns whether the list changed.
 */
#include <gtest/gtest.h>

#include "AuthoringFakes.h"
#include "core/authoring/EngineList.h"
#include "core/conversation/IShell.h"

namespace {

TEST(DefaultEngines, EightEnginesAtTheirSearchHosts) {
  struct Row {
    const char* name;
    const char* address;
  };
  const Row rows[] = {
      {"Google", "https://www.google.com/search?q=%s"},
      {"Yahoo", "https://search.yahoo.com/bin/search?p=%s"},
      {"Altavista", "http://www.altavista.com/sites/search/web?q=%s"},
      {"Ask Jeeves", "https://www.ask.com/main/askjeeves.asp?ask=%s"},
      {"About", "http://search.about.com/fullsearch.htm?terms=%s"},
      {"Lycos", "https://search.lycos.com/default.asp?query=%s"},
      {"AllTheWeb", "http://www.alltheweb.com/search?q=%s"},
      {"AOL Anywhere", "https://search.aol.com/dirsearch.adp?query=%s"},
  };
  // The defaults are checked for count, order and exact text.
  TEngineList list = DefaultEngineList();
  ASSERT_EQ(list.Names().size(), std::size(rows));
  ASSERT_EQ(list.URLs().size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(list.Names()[i], rows[i].name);
    const std::string& url = list.URLs()[i];
    EXPECT_EQ(url, rows[i].address);
    // The conversation opens only web addresses, and fills one "%s" with the question.
    EXPECT_TRUE(IsWebAddress(url)) << url;
    // The first '%' starts "%s" and no '%' follows it, so each address holds exactly one
    // placeholder and no other percent sign.
    EXPECT_EQ(url.find('%'), url.find("%s")) << url;
    EXPECT_EQ(url.find('%', url.find("%s") + 1), std::string::npos) << url;
  }
}

class EngineListEdits : public testing::Test {
protected:
  // Two entries with no selection, as the first Edit and Delete calls show.
  TEngineList list{{"A", "B"}, {"http://a/%s", "http://b/%s"}};
  TScriptedDialogs dialogs;
};

TEST_F(EngineListEdits, AddKeepsWhatWasTypedAndSelectsIt) {
  struct Case {
    TScriptedDialogs::TEngineAnswer answer;
    bool added;
  };
  const Case cases[] = {
      {{true, " C ", " http://c/%s"}, true},  // untrimmed text is stored as typed
      {{true, "A", "http://other"}, true},    // equal names and no "%s" accepted
      {{true, "   ", "http://c/%s"}, false},  // blank name
      {{true, "C", " \t"}, false},            // blank address
      {{false, "C", "http://c/%s"}, false},   // editor cancelled
  };
  for (const Case& c : cases) {
    // Each row edits a copy, so no row sees another row's change.
    TEngineList l = list;
    dialogs.EngineAnswers = {c.answer};
    EXPECT_EQ(l.Add(dialogs), c.added) << c.answer.Name;
    if (c.added) {
      ASSERT_EQ(l.Names().size(), 3u);
      EXPECT_EQ(l.Names()[2], c.answer.Name);
      EXPECT_EQ(l.URLs()[2], c.answer.URL);
      EXPECT_EQ(l.Selected(), 2);
    } else {
      EXPECT_EQ(l.Names(), list.Names());
    }
  }
  // Add opens the editor with an empty name and URL.
  EXPECT_EQ(dialogs.EditorCalls.front(), "Add new search engine||");
}

TEST_F(EngineListEdits, EditReplacesTheSelectedEntryOnly) {
  EXPECT_FALSE(list.Edit(dialogs));  // nothing selected: no editor
  EXPECT_TRUE(dialogs.EditorCalls.empty());
  list.Select(1);
  dialogs.EngineAnswers = {{true, "Bee", "http://bee/%s"}};
  EXPECT_TRUE(list.Edit(dialogs));
  EXPECT_EQ(dialogs.EditorCalls.back(), "Edit search engine|B|http://b/%s");
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"A", "Bee"}));
  EXPECT_EQ(list.URLs(), (std::vector<std::string>{"http://a/%s", "http://bee/%s"}));
  // A blank name is refused, and the selected entry keeps its values.
  dialogs.EngineAnswers = {{true, "", "http://x"}};
  EXPECT_FALSE(list.Edit(dialogs));
  EXPECT_EQ(list.Names()[1], "Bee");
}

TEST_F(EngineListEdits, DeleteAsksAndKeepsTheListsParallel) {
  EXPECT_FALSE(list.Delete(dialogs));
  EXPECT_TRUE(dialogs.Log.empty());  // no selection: no question
  list.Select(0);
  dialogs.ConfirmAnswers = {false};
  EXPECT_FALSE(list.Delete(dialogs));
  EXPECT_EQ(list.Names().size(), 2u);
  dialogs.ConfirmAnswers = {true};
  EXPECT_TRUE(list.Delete(dialogs));
  EXPECT_EQ(dialogs.Log.back(), "confirm: Delete selected search engine?");
  EXPECT_EQ(list.Names(), std::vector<std::string>{"B"});
  EXPECT_EQ(list.URLs(), std::vector<std::string>{"http://b/%s"});
  // After a delete the selection is cleared rather than moved to a neighbour.
  EXPECT_EQ(list.Selected(), -1);
}

}  // namespace
