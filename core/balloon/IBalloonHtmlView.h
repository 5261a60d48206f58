#ifndef BRIVOLAN_CORE_BALLOON_IBALLOONHTMLVIEW_H_
#define BRIVOLAN_CORE_BALLOON_IBALLOONHTMLVIEW_H_

#include <string>

#include "core/balloon/IBalloonControl.h"

// The HTML block of an answer balloon.
class IBalloonHtmlView : public IBalloonControl {
public:
  static constexpr TGUID IID = MakeGUID("{9D7A3307-B454-4797-B2F7-9961F8C0DCFC}");

  // The text as the view shows it, without tags (what Read speaks).
  virtual std::string GetInnerText() const = 0;
};

#endif  // BRIVOLAN_CORE_BALLOON_IBALLOONHTMLVIEW_H_
