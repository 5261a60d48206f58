#ifndef BRIVOLAN_WIN_BASE_VARIANT_H_
#define BRIVOLAN_WIN_BASE_VARIANT_H_

#include "win/base/Win.h"

// An owned VARIANT: empty when made, cleared (its string or interface freed) when it goes.
class TVariant {
public:
  TVariant() { ::VariantInit(&v_); }
  ~TVariant() { ::VariantClear(&v_); }
  TVariant(const TVariant&) = delete;
  TVariant& operator=(const TVariant&) = delete;

  VARIANT* Get() { return &v_; }
  const VARIANT* Get() const { return &v_; }
  const VARIANT* operator->() const { return &v_; }

private:
  VARIANT v_;
};

#endif  // BRIVOLAN_WIN_BASE_VARIANT_H_
