#ifndef BRIVOLAN_CORE_BALLOON_IBALLOONEDIT_H_
#define BRIVOLAN_CORE_BALLOON_IBALLOONEDIT_H_

#include "core/balloon/IBalloonControl.h"

// A one-line text box or a memo; its text is its contents.
class IBalloonEdit : public IBalloonControl {
public:
  static constexpr TGUID IID = MakeGUID("{275E8CB7-9839-48AE-B077-BC58EEA94782}");

  // 0: no limit.
  virtual int32_t GetMaxLength() const = 0;
  // Selects the whole text.
  virtual void SelectAll() = 0;
  virtual bool GetReadOnly() const = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
};

#endif  // BRIVOLAN_CORE_BALLOON_IBALLOONEDIT_H_
