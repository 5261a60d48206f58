#ifndef BRIVOLAN_WIN_BALLOON_HTMLHOST_H_
#define BRIVOLAN_WIN_BALLOON_HTMLHOST_H_

#include <memory>
#include <string>

#include "win/base/Win.h"
#include "core/balloon/BalloonLayout.h"
#include "core/balloon/IBalloonHtmlView.h"

// The seam between the balloon and the view that shows an answer's HTML: creates the
// view in parent at rect, showing the balloon's prepared HTML appended to the start
// page. The balloon keeps the returned object alive as long as its window.
std::shared_ptr<IBalloonHtmlView> CreateBalloonHtmlView(HWND parent, const TBalloonRect& rect, HFONT font,
                                                        const std::string& preparedHtml);

#endif  // BRIVOLAN_WIN_BALLOON_HTMLHOST_H_
