#ifndef BRIVOLAN_CORE_BALLOON_BALLOONBASE_H_
#define BRIVOLAN_CORE_BALLOON_BALLOONBASE_H_

#include <memory>
#include <string>

#include "core/balloon/IBalloon.h"
#include "core/balloon/IBalloonHtmlView.h"
#include "core/html/RichText.h"

// What every balloon does alike, with a window or without: the answer's HTML block and
// the length of texts. AddHtml prepares the answer with the balloon's transforms,
// appends it to the start page and converts it, links and all, here; the balloon's
// AddRichText only places a view that shows the result. AddText and AddLink show at
// most MaxTextLines lines (FitBalloonText) and leave the label to PlaceText and
// PlaceLink. User-interface thread only.
class TBalloonBase : public IBalloon {
public:
  std::shared_ptr<IBalloonHtmlView> AddHtml(const std::string& html) override;
  std::shared_ptr<IBalloonLabel> AddText(const std::string& caption, TFontStyles style) final;
  std::shared_ptr<IBalloonLabel> AddLink(const std::string& caption, TNotifyEvent onClick) final;

  // The prepared HTML of the balloon's HTML block; empty before AddHtml.
  const std::string& Html() const { return html_; }

protected:
  // Places an HTML block 101 pixels high at the next row showing TEXT and returns it.
  virtual std::shared_ptr<IBalloonHtmlView> AddRichText(const TRichText& text) = 0;
  // A word-wrapped label of the content width showing caption as it is given.
  virtual std::shared_ptr<IBalloonLabel> PlaceText(const std::string& caption,
                                                   TFontStyles style) = 0;
  virtual std::shared_ptr<IBalloonLabel> PlaceLink(const std::string& caption,
                                                   TNotifyEvent onClick) = 0;
  // The height of text word-wrapped at width in the balloon font with these styles.
  virtual int32_t TextHeight(const std::string& text, int32_t width, TFontStyles style) = 0;

private:
  std::string Fit(const std::string& caption, TFontStyles style);

  std::string html_;
};

// The HTML block's half that converts: SetText shows HTML appended to the start page
// (as it stands: the answer's transforms are AddHtml's), and the view only shows.
class TBalloonHtmlViewBase : public IBalloonHtmlView {
public:
  void SetText(const std::string& html) final;

protected:
  virtual void Show(const TRichText& text) = 0;
};

#endif  // BRIVOLAN_CORE_BALLOON_BALLOONBASE_H_
