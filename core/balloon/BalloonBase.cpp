#include "core/balloon/BalloonBase.h"

#include "core/html/StartPage.h"
#include "core/html/Transforms.h"

std::shared_ptr<IBalloonHtmlView> TBalloonBase::AddHtml(const std::string& html) {
  html_ = PrepareBalloonHtml(html);
  return AddRichText(StartPageRichText(html_));
}

void TBalloonHtmlViewBase::SetText(const std::string& html) { Show(StartPageRichText(html)); }
