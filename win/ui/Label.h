#ifndef BRIVOLAN_WIN_UI_LABEL_H_
#define BRIVOLAN_WIN_UI_LABEL_H_

#include "win/ui/Control.h"

// A static text. With a click handler it reports clicks (SS_NOTIFY). OnMouseEnter and
// OnMouseLeave track the pointer (the label is subclassed when either is set before
// Create).
class TLabel : public TControl {
public:
  // Style: SS_LEFT (word-wrapped), SS_CENTER, SS_LEFTNOWORDWRAP ...
  void Create(const TControlParams& params);
  TEventHandler OnClick;
  TEventHandler OnMouseEnter;
  TEventHandler OnMouseLeave;
  // Text colour (a COLORREF) or CLR_INVALID for the parent's; background brush or null.
  COLORREF TextColor = CLR_INVALID;
  HBRUSH Background = nullptr;
  HCURSOR Cursor = nullptr;
  // Sends STN_CLICKED as a click of the user would.
  void Click() const;

  bool OnCommand(WORD code) override;
  HBRUSH OnCtlColor(HDC dc) override;

protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
  bool inside_ = false;
};

// The colour of a link on this background: the system's hot-light colour, or a plain link
// blue where that hardly differs from the background (Wine's light scheme gives it next
// to none with the face and the tooltip colour), so a link always reads as one.
COLORREF LinkColor(COLORREF background);

#endif  // BRIVOLAN_WIN_UI_LABEL_H_
