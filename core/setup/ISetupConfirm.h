#ifndef BRIVOLAN_CORE_SETUP_ISETUPCONFIRM_H_
#define BRIVOLAN_CORE_SETUP_ISETUPCONFIRM_H_

#include <string>

#include "core/base/Guid.h"

// A confirmation box with Yes and No; true for Yes.
class ISetupConfirm {
public:
  static constexpr TGUID IID = MakeGUID("{F52ADBCB-68E2-42F2-8A19-5FE72CD75BC9}");
  virtual ~ISetupConfirm() = default;
  virtual bool Confirm(const std::string& text) = 0;
};

#endif  // BRIVOLAN_CORE_SETUP_ISETUPCONFIRM_H_
