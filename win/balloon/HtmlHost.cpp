#include "win/balloon/HtmlHost.h"

#include "win/balloon/BalloonControls.h"

namespace {
// Until the rich-text view is in place: a read-only memo of the answer's text, tags
// left out and line breaks kept.
std::string PlainText(const std::string& html) {
  std::string out;
  for (size_t i = 0; i < html.size(); ++i) {
    char c = html[i];
    if (c == '<') {
      size_t close = html.find('>', i);
      if (close == std::string::npos) break;
      std::string tag = html.substr(i + 1, close - i - 1);
      if (tag.size() >= 2 && (tag[0] == 'b' || tag[0] == 'B') && (tag[1] == 'r' || tag[1] == 'R')) out += "\r\n";
      i = close;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < html.size() && html[i + 1] == '\n') ++i;
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

class TPlainHtmlView : public TBalloonControlOf<IBalloonHtmlView, TEdit> {
public:
  std::string GetInnerText() const override { return ctl_.GetText(); }
};
}  // namespace

std::shared_ptr<IBalloonHtmlView> CreateBalloonHtmlView(HWND parent, const TBalloonRect& rect, HFONT font,
                                                        const std::string& answerHtml) {
  auto view = std::make_shared<TPlainHtmlView>();
  TControlParams p;
  p.Parent = parent;
  p.X = rect.Left;
  p.Y = rect.Top;
  p.Width = rect.Width;
  p.Height = rect.Height;
  p.Style = ES_MULTILINE | ES_READONLY | WS_VSCROLL;
  p.Text = PlainText(answerHtml);
  view->Control().Create(p);
  view->Control().SetFont(font);
  return view;
}
