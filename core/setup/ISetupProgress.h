/*
 * A progress-bar port: the installer sets its range to the entry indexes, shows it, then moves the
 * position to each entry as it copies it.
 */
#ifndef BRIVOLAN_CORE_SETUP_ISETUPPROGRESS_H_
#define BRIVOLAN_CORE_SETUP_ISETUPPROGRESS_H_

#include "core/base/Guid.h"

// The setup window's progress bar.
class ISetupProgress {
public:
  static constexpr TGUID IID = MakeGUID("{E72D0B9D-82D5-4CD4-84FC-3D978BEFED4F}");
  virtual ~ISetupProgress() = default;
  virtual void SetRange(int min, int max) = 0;
  virtual void SetPosition(int position) = 0;
  virtual void Show() = 0;
};

#endif  // BRIVOLAN_CORE_SETUP_ISETUPPROGRESS_H_
