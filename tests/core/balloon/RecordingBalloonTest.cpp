// The recording balloon is what the conversation's tests drive; it must keep the
// balloon's rules where they reach a dialog.
#include "tests/common/RecordingBalloon.h"

#include <gtest/gtest.h>

TEST(RecordingBalloonTest, RecordsCallsAndLaysOutByTheRules) {
  TRecordingBalloon b;
  b.AddTitle("Have a Question?");
  b.AddSpace(12);
  auto memo = b.AddMemo("What is it?", 5);
  int asked = 0;
  IBalloonObject* sender = nullptr;
  // The first handler counts clicks and records the sender through the comma operator; the second
  // caption gets no handler, so clicking "&Cancel" would run nothing.
  auto buttons =
      b.AddButtons({"&Ask", "&Cancel"}, {[&](IBalloonObject* s) { ++asked, sender = s; }, nullptr});
  b.Popup();
  EXPECT_EQ(b.CallTexts(), (std::vector<std::string>{"AddTitle(Have a Question?)", "AddSpace(12)",
                                                     "AddMemo(What is it?, 5)",
                                                     "AddButtons(&Ask|&Cancel)", "Popup()"}));
  EXPECT_EQ(memo->GetText(), "What is it?");  // the program's text is not cut
  // Type acts like the user typing, so the memo's limit of 5 applies: "What is it?" is cut to its
  // first five characters, "What ".
  std::static_pointer_cast<TRecordedEdit>(memo)->Type("What is it?");
  EXPECT_EQ(memo->GetText(), "What ");  // what is typed is
  memo->SetText("What is it?");
  // The memo's top is the sum of what was laid out above it, including the 12 from AddSpace; the
  // form's height then adds further fixed terms below the memo's top.
  EXPECT_EQ(memo->GetTop(), 8 + 17 + 12);
  EXPECT_EQ(b.Form().GetHeight(), 8 + 17 + 12 + 85 + 25 + 8);
  EXPECT_TRUE(b.ClickButton("&Ask"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(sender, buttons[0].get());
  // A disabled button cannot be clicked, and neither can a caption that no button has; both report
  // false.
  buttons[0]->SetEnabled(false);
  EXPECT_FALSE(b.ClickButton("&Ask"));
  EXPECT_FALSE(b.ClickButton("&Nope"));
  // One caption with no handlers throws, so captions and handlers must come in equal numbers.
  EXPECT_THROW(b.AddButtons({"a"}, {}), EAssertionFailed);
}

TEST(RecordingBalloonTest, CloseItemsCloseKeysAndLock) {
  TRecordingBalloon b;
  std::vector<IBalloonObject*> closes;
  b.SetOnClose([&](IBalloonObject* s) { closes.push_back(s); });
  b.AddMenuItem("Print Answer", nullptr);
  b.Popup();
  b.SetVisible(true);
  // A menu item added after Popup still lands above the "-" separator and the "Close" entry.
  b.AddMenuItem("Save Answer", nullptr);
  EXPECT_EQ(b.MenuCaptions(),
            (std::vector<std::string>{"Print Answer", "Save Answer", "-", "Close"}));
  EXPECT_TRUE(b.ClickMenuItem("Close"));
  b.PressEscape();
  b.ClickCloseImage();
  // The three closes come from the Close menu item, Escape and the close image; the sender shows
  // which of them fired.
  ASSERT_EQ(closes.size(), 3u);
  EXPECT_EQ(closes[1], b.GetForm());
  EXPECT_EQ(closes[2], b.CloseImage());
  // Once the balloon is locked, SetVisible(false) is ignored and it stays shown.
  b.SetLocked(true);
  b.SetVisible(false);
  EXPECT_TRUE(b.GetVisible());
}

TEST(RecordingBalloonTest, ControlsOutliveTheBalloonAndFocusGoesToTheForm) {
  std::shared_ptr<IBalloonEdit> edit;
  {
    TRecordingBalloon b;
    edit = b.AddEdit("x", 0);
    edit->SetFocus();
    // Focusing a control makes it the form's active control.
    EXPECT_EQ(b.Form().ActiveControl(), edit.get());
    // The list is given as quoted, comma-separated names and is sorted, so item 0 is "a" and index
    // 2 is "c".
    auto list = b.AddFileList("\"b\",\"a\",\"c\"");
    EXPECT_EQ(list->GetItem(0), "a");
    list->SetSelected(2, true);
    list->OpenSelected();
    EXPECT_EQ(std::static_pointer_cast<TRecordedFileList>(list)->Opened,
              std::vector<std::string>{"c"});
  }
  // The edit is shared, so it outlives the balloon that made it, and it keeps its text.
  edit->SetFocus();  // the balloon is gone: nothing happens
  EXPECT_EQ(edit->GetText(), "x");
}
