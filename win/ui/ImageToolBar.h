#ifndef BRIVOLAN_WIN_UI_IMAGETOOLBAR_H_
#define BRIVOLAN_WIN_UI_IMAGETOOLBAR_H_

#include <map>
#include <string>
#include <vector>

#include "win/base/Handle.h"
#include "win/ui/Control.h"
#include "win/ui/ToolPictures.h"

// A flat tool bar of picture buttons with hints. A button sends WM_COMMAND with its command
// id to the parent and never takes the focus. Its hint is the text up to "|" (what follows
// is the long form a status line may show). The bar draws the pictures itself, blended by
// their alpha, with a pale form for disabled buttons: image lists do not blend alike
// everywhere.
class TImageToolBar : public TControl {
public:
  void Create(const TControlParams& params, const std::vector<TToolPicture>& pictures,
              int pictureSize);
  // image: index into Create's pictures.
  void AddButton(int commandId, int image, const std::string& hint);
  void AddSeparator();
  void SetButtonEnabled(int commandId, bool enabled) const;
  bool ButtonEnabled(int commandId) const;
  // The bar's height after its buttons were added.
  int Height() const;
  // The hint shown for a button (its short form).
  std::string Hint(int commandId) const;

  bool OnNotify(NMHDR& header, LRESULT& result) override;

private:
  LRESULT CustomDraw(NMTBCUSTOMDRAW& draw) const;

  int size_ = 0;
  std::vector<TGdiObject> pictures_;
  std::vector<TGdiObject> disabled_;
  std::map<int, int> images_;  // command id -> picture
  std::map<int, std::string> hints_;
};

#endif  // BRIVOLAN_WIN_UI_IMAGETOOLBAR_H_
