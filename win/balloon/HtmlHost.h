#ifndef BRIVOLAN_WIN_BALLOON_HTMLHOST_H_
#define BRIVOLAN_WIN_BALLOON_HTMLHOST_H_

#include <memory>

#include "core/balloon/BalloonLayout.h"
#include "core/balloon/IBalloonHtmlView.h"
#include "core/html/RichText.h"
#include "win/base/Win.h"

// The seam between the balloon and the view that shows an answer: creates the view in
// parent at rect, showing TEXT (the answer as core converted it). The balloon keeps
// the returned object alive as long as its window.
std::shared_ptr<IBalloonHtmlView> CreateBalloonHtmlView(HWND parent, const TBalloonRect& rect,
                                                        const TRichText& text);

#endif  // BRIVOLAN_WIN_BALLOON_HTMLHOST_H_
