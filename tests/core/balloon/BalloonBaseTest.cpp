// An answer's whole way into a balloon is TBalloonBase::AddHtml; the recording balloon
// keeps what it hands the view.
#include "core/balloon/BalloonBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/common/RecordingBalloon.h"

TEST(BalloonBaseTest, AddHtmlHandsTheViewTheAnswerPreparedAndConverted) {
  TRecordingBalloon b;
  auto view = b.AddHtml("Visit www.x.org\r\n<b>now</b> &amp; then");
  // Prepared: the address a link showing its host, the line break an HTML one.
  EXPECT_EQ(b.Html(),
            "Visit <a href=\"http://www.x.org\" target=\"_blank\">www.x.org</a><br><b>now</b> "
            "&amp; then");
  const TRichText& rich = std::static_pointer_cast<TRecordedHtmlView>(view)->Rich;
  EXPECT_EQ(view->GetInnerText(), "Visit www.x.org\r\nnow & then");
  ASSERT_EQ(rich.Links.size(), 1u);
  EXPECT_EQ(rich.Links[0].Address, "http://www.x.org");
  EXPECT_EQ(rich.Text.substr(6, 9), "www.x.org");
  EXPECT_EQ(rich.Links[0].Start, 6);
  EXPECT_EQ(rich.Links[0].End, 15);
  // In the start page, so in the balloon's font: Verdana at 11 pixels (17 half-points).
  EXPECT_NE(rich.Rtf.find("Verdana;"), std::string::npos);
  EXPECT_NE(rich.Rtf.find("\\f1\\fs17"), std::string::npos);
  EXPECT_EQ(view->GetHeight(), 101);
  EXPECT_EQ(b.CallTexts(),
            (std::vector<std::string>{"AddHtml(Visit www.x.org\r\n<b>now</b> &amp; then)"}));
}
