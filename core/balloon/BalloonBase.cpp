/*
 * Holds the steps every balloon shares. AddHtml keeps the prepared HTML and passes its start-page
 * rich text to the subclass's AddRichText. AddText and AddLink first send captions through Fit,
 * which measures them with the subclass's TextHeight at the form's content width. The fitted text
 * then goes to PlaceText or PlaceLink.
 */
#include "core/balloon/BalloonBase.h"

#include "core/balloon/BalloonLayout.h"
#include "core/balloon/BalloonText.h"
#include "core/html/StartPage.h"
#include "core/html/Transforms.h"

std::shared_ptr<IBalloonHtmlView> TBalloonBase::AddHtml(const std::string& html) {
  // The prepared text is stored here so that Html() returns it.
  html_ = PrepareBalloonHtml(html);
  return AddRichText(StartPageRichText(html_));
}

std::string TBalloonBase::Fit(const std::string& caption, TFontStyles style) {
  const int32_t width = balloon::ContentWidth(GetForm()->GetWidth());
  // "Wg" has both an ascender and a descender, so its height is one full line; FitBalloonText
  // allows MaxTextLines of these.
  const int32_t line = TextHeight("Wg", width, style);
  return FitBalloonText(caption, width, line, [this, width, style](const std::string& text) {
    return TextHeight(text, width, style);
  });
}

std::shared_ptr<IBalloonLabel> TBalloonBase::AddText(const std::string& caption,
                                                     TFontStyles style) {
  return PlaceText(Fit(caption, style), style);
}

std::shared_ptr<IBalloonLabel> TBalloonBase::AddLink(const std::string& caption,
                                                     TNotifyEvent onClick) {
  // Links are measured with no font style (0).
  return PlaceLink(Fit(caption, 0), std::move(onClick));
}

void TBalloonHtmlViewBase::SetText(const std::string& html) { Show(StartPageRichText(html)); }
