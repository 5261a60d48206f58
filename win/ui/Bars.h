#ifndef BRIVOLAN_WIN_UI_BARS_H_
#define BRIVOLAN_WIN_UI_BARS_H_

#include <string>

#include "win/ui/Control.h"

// Thin wrappers of the common bars and pages, in the style of the other controls.

// A track bar; OnChange whenever the thumb moves.
class TTrackBar : public TControl {
public:
  void Create(const TControlParams& params);
  void SetRange(int min, int max) const;
  int GetPosition() const;
  void SetPosition(int position) const;
  TEventHandler OnChange;
  bool OnCommand(WORD scrollCode) override;
};

class TProgressBar : public TControl {
public:
  void Create(const TControlParams& params);
  void SetRange(int min, int max) const;
  void SetPosition(int position) const;
  int GetPosition() const;
};

// Tab pages: the tab strip; the caller shows the page of the current tab in OnChange.
class TTabControl : public TControl {
public:
  void Create(const TControlParams& params);
  int AddTab(const std::string& caption) const;
  int GetTabIndex() const;
  void SetTabIndex(int index) const;
  // The area below the tabs, in the parent's coordinates.
  RECT PageRect() const;
  TEventHandler OnChange;
  bool OnNotify(NMHDR& header, LRESULT& result) override;
};

// A tool bar of text buttons; OnClick gets the button's command id (sent to the parent).
class TToolBar : public TControl {
public:
  void Create(const TControlParams& params);
  void AddButton(int commandId, const std::string& caption) const;
  void SetButtonEnabled(int commandId, bool enabled) const;
};

// A status bar of text parts.
class TStatusBar : public TControl {
public:
  void Create(const TControlParams& params);
  void SetParts(const int* rightEdges, int count) const;
  void SetPartText(int part, const std::string& text) const;
};

#endif  // BRIVOLAN_WIN_UI_BARS_H_
