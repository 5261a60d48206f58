// Texts of any length a brain can hold, in every balloon that shows them: each balloon
// stays inside the work area, a question shown as a text or link is cut to six lines
// ending in "...", and the conversation goes on through every balloon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/balloon/BalloonText.h"
#include "tests/core/conversation/ConversationHarness.h"

namespace {

const std::string kLong = "why " + std::string(100 * 1024, 'x');
const std::string kOtherLong = "why " + std::string(20 * 1024, 'y');

class LongTextsTest : public ConversationTest {
protected:
  // The balloon on the screen's work area, no text or link above six lines; the texts
  // and links that were cut.
  std::vector<std::string> CheckFitsAndCutTexts() {
    auto b = Balloon();
    EXPECT_NE(b, nullptr);
    if (!b) return {};
    EXPECT_GE(b->GetTop(), 0) << State();
    EXPECT_LE(b->GetTop() + b->Form().GetHeight(), TRecordingBalloon::kWorkAreaBottom) << State();
    std::vector<std::string> cut;
    for (auto& label : b->ControlsOf<TRecordedLabel>()) {
      EXPECT_LE(label->GetHeight(), balloon::MaxTextLines * 13) << State();
      const std::string text = label->GetText();
      if (label->Kind() != "Title" && text.size() > 3 &&
          text.compare(text.size() - 3, 3, "...") == 0)
        cut.push_back(text);
    }
    return cut;
  }
  // The text box of the current balloon gets text as a paste or a program would put it.
  void Put(const std::string& text) { Balloon()->ControlsOf<TRecordedEdit>().at(0)->SetText(text); }
};

TEST_F(LongTextsTest, AHundredKilobyteQuestionInTheAnswerEditRemoveAndTeachBalloons) {
  Teach(kLong, "the answer");
  Run({{"start", "TAskQuestionDlg", ""}});
  Put(kLong);
  Run({{"click:&Ask", "TAnswerDlg", "&OK,&Edit,&Remove,Rea&d"}});
  std::vector<std::string> cut = CheckFitsAndCutTexts();
  ASSERT_EQ(cut.size(), 1u) << "the question";
  EXPECT_EQ(cut[0].compare(0, 8, "why xxxx"), 0);
  EXPECT_EQ(Balloon()->ControlsOf<TRecordedHtmlView>().at(0)->GetInnerText(), "the answer");

  Run({{"click:&Edit", "TAnswerEditDlg", ""}});
  EXPECT_EQ(CheckFitsAndCutTexts().size(), 1u);
  Run({{"click:&Cancel", "none", ""}, {"start", "TAskQuestionDlg", ""}});
  Put(kLong);
  Run({{"click:&Ask", "TAnswerDlg", ""}, {"click:&Remove", "TRemoveConfirmationDlg", ""}});
  CheckFitsAndCutTexts();
  Run({{"click:&No", "TAnswerDlg", ""},
       {"click:&Remove", "TRemoveConfirmationDlg", ""},
       {"click:&Yes", "TAskQuestionDlg", ""}});
  EXPECT_TRUE(brain_->Rows.empty());

  // Asked again it is not known: taught through the teaching balloon.
  Put(kLong);
  Run({{"click:&Ask", "TAnswerNotFoundDlg", ""}});
  CheckFitsAndCutTexts();
  Run({{"click:&Teach", "TAnswerInputDlg", ""}});
  EXPECT_EQ(CheckFitsAndCutTexts().size(), 1u);
  Run({{"type:again", "TAnswerInputDlg", ""}, {"click:&OK", "TTeachDoneDlg", ""}});
  EXPECT_EQ(brain_->Rows.at(kLong).Answer, "again");
}

TEST_F(LongTextsTest, LongQuestionsInTheListAndTheChosenAnswer) {
  Teach(kLong, "one");
  Teach(kOtherLong, "two");
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:why", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerListDlg", "[< &Back],[&Next >],&Cancel"}});
  EXPECT_EQ(CheckFitsAndCutTexts().size(), 2u) << "both links";
  std::shared_ptr<TRecordedLabel> second;
  for (auto& l : Balloon()->ControlsOf<TRecordedLabel>())
    if (l->Kind() == "Link" && l->GetTag() == 1) second = l;
  ASSERT_NE(second, nullptr);
  second->Click();
  ProcessPostedMessages();
  EXPECT_EQ(State(), "TSelectedAnswerDlg");
  std::vector<std::string> cut = CheckFitsAndCutTexts();
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].compare(0, 8, "why yyyy"), 0);
  EXPECT_EQ(Balloon()->ControlsOf<TRecordedHtmlView>().at(0)->GetInnerText(), "two");
}

TEST_F(LongTextsTest, AnErrorTextOfAnyLengthKeepsTheErrorBalloonOnTheScreen) {
  brain_->Fail = "Stream read error " + std::string(100 * 1024, 'e');
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:anything", "TAskQuestionDlg", ""},
       {"click:&Ask", "TErrorDlg", "&OK"}});
  EXPECT_EQ(CheckFitsAndCutTexts().size(), 1u);
}

}  // namespace
