#ifndef BRIVOLAN_CORE_BALLOON_BALLOONBASE_H_
#define BRIVOLAN_CORE_BALLOON_BALLOONBASE_H_

#include <memory>
#include <string>

#include "core/balloon/IBalloon.h"
#include "core/balloon/IBalloonHtmlView.h"
#include "core/html/RichText.h"

// What every balloon does alike, with a window or without: the answer's HTML block.
// AddHtml prepares the answer with the balloon's transforms, appends it to the start
// page and converts it, links and all, here; the balloon's AddRichText only places a
// view that shows the result. User-interface thread only.
class TBalloonBase : public IBalloon {
public:
  std::shared_ptr<IBalloonHtmlView> AddHtml(const std::string& html) override;

  // The prepared HTML of the balloon's HTML block; empty before AddHtml.
  const std::string& Html() const { return html_; }

protected:
  // Places an HTML block 101 pixels high at the next row showing TEXT and returns it.
  virtual std::shared_ptr<IBalloonHtmlView> AddRichText(const TRichText& text) = 0;

private:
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
