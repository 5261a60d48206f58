#ifndef BRIVOLAN_CORE_SETUP_SETUPDIALOGS_H_
#define BRIVOLAN_CORE_SETUP_SETUPDIALOGS_H_

#include <string>

#include "core/base/Guid.h"

// A confirmation box with Yes and No; true for Yes.
class ISetupConfirm {
public:
  static constexpr TGUID IID = MakeGUID("{F52ADBCB-68E2-42F2-8A19-5FE72CD75BC9}");
  virtual ~ISetupConfirm() = default;
  virtual bool Confirm(const std::string& text) = 0;
};

// The setup window's progress bar.
class ISetupProgress {
public:
  static constexpr TGUID IID = MakeGUID("{E72D0B9D-82D5-4CD4-84FC-3D978BEFED4F}");
  virtual ~ISetupProgress() = default;
  virtual void SetRange(int min, int max) = 0;
  virtual void SetPosition(int position) = 0;
  virtual void Show() = 0;
};

#endif  // BRIVOLAN_CORE_SETUP_SETUPDIALOGS_H_
