#ifndef BRIVOLAN_CORE_BALLOON_IBALLOON_H_
#define BRIVOLAN_CORE_BALLOON_IBALLOON_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/balloon/CharacterRect.h"
#include "core/balloon/IBalloonButton.h"
#include "core/balloon/IBalloonCheckBox.h"
#include "core/balloon/IBalloonComboBox.h"
#include "core/balloon/IBalloonDivider.h"
#include "core/balloon/IBalloonEdit.h"
#include "core/balloon/IBalloonFileList.h"
#include "core/balloon/IBalloonForm.h"
#include "core/balloon/IBalloonHtmlView.h"
#include "core/balloon/IBalloonLabel.h"
#include "core/balloon/IBalloonMenuItem.h"
#include "core/base/Exception.h"

// A speech balloon beside the character, filled from top to bottom by the Add operations
// and then popped up. Each Add places its control at the current top, moves the top down
// and returns the control; the window owns it. User-interface thread only.
class IBalloon {
public:
  static constexpr TGUID IID = MakeGUID("{0717BE15-46F8-4EE7-ACCA-DB688ADF3542}");
  virtual ~IBalloon() = default;

  virtual void SetTop(int32_t top) = 0;
  virtual void SetLeft(int32_t left) = 0;
  // Nothing while locked; otherwise shows or hides, and pops up when visible afterwards.
  virtual void SetVisible(bool visible) = 0;
  // Final height (next top + 8), the separator and "Close" menu items (once), show,
  // foreground. May run any number of times.
  virtual void Popup() = 0;
  // Places the balloon beside the character and chooses the tail side.
  virtual void SetAnchorRect(const TCharacterRect& rect) = 0;
  virtual void SetLocked(bool locked) = 0;
  // The one way out the balloon offers: close image, "Close" item, Escape, Alt+F4.
  virtual void SetOnClose(TNotifyEvent handler) = 0;
  // The window; lives as long as the balloon.
  virtual IBalloonForm* GetForm() = 0;
  virtual int32_t GetLeft() const = 0;
  virtual int32_t GetTop() const = 0;
  virtual bool GetVisible() const = 0;

  // An HTML block 101 pixels high showing the answer with its addresses linked.
  virtual std::shared_ptr<IBalloonHtmlView> AddHtml(const std::string& html) = 0;
  // A centred bold title.
  virtual std::shared_ptr<IBalloonLabel> AddTitle(const std::string& caption) = 0;
  virtual std::shared_ptr<IBalloonCheckBox> AddCheckBox(const std::string& caption,
                                                        bool checked) = 0;
  // A left-aligned word-wrapped text of at most MaxTextLines lines (BalloonText.h): a
  // longer one is cut and ends in "...".
  virtual std::shared_ptr<IBalloonLabel> AddText(const std::string& caption, TFontStyles style) = 0;
  // An editable combo box with an empty list; onSelect when the user picks an entry.
  virtual std::shared_ptr<IBalloonComboBox> AddComboBox(const std::string& text,
                                                        TNotifyEvent onSelect) = 0;
  // A one-line text box; maxLength 0: no limit.
  virtual std::shared_ptr<IBalloonEdit> AddEdit(const std::string& text, int32_t maxLength) = 0;
  // A one-line text box with a "..." button that calls onClick; both enabled as given.
  virtual std::shared_ptr<IBalloonEdit> AddEditWithButton(const std::string& text,
                                                          int32_t maxLength, TNotifyEvent onClick,
                                                          bool enabled) = 0;
  // A text acting as a hyperlink, cut as AddText cuts.
  virtual std::shared_ptr<IBalloonLabel> AddLink(const std::string& caption,
                                                 TNotifyEvent onClick) = 0;
  // A centred row of push buttons. Captions and handlers must have the same count
  // (EAssertionFailed otherwise, before anything is created).
  virtual TButtonDynArray AddButtons(const std::vector<std::string>& captions,
                                     const std::vector<TNotifyEvent>& handlers) = 0;
  // A drop-down list with a "..." button; both enabled as given.
  virtual std::shared_ptr<IBalloonComboBox> AddComboWithButton(bool enabled, TNotifyEvent onClick,
                                                               TNotifyEvent onChange) = 0;
  // Appends an item to the pop-up menu; adds no row.
  virtual std::shared_ptr<IBalloonMenuItem> AddMenuItem(const std::string& caption,
                                                        TNotifyEvent onClick) = 0;
  // A multi-line text box 81 pixels high.
  virtual std::shared_ptr<IBalloonEdit> AddMemo(const std::string& text, int32_t maxLength) = 0;
  virtual std::shared_ptr<IBalloonDivider> AddDivider() = 0;
  // An empty gap; returns height.
  virtual int32_t AddSpace(int32_t height) = 0;
  virtual bool GetLocked() const = 0;
  virtual TNotifyEvent GetOnClose() const = 0;
  // A list of attached files 150 pixels high, from the attached-files text.
  virtual std::shared_ptr<IBalloonFileList> AddFileList(const std::string& links) = 0;
};

#endif  // BRIVOLAN_CORE_BALLOON_IBALLOON_H_
