#ifndef BRIVOLAN_CORE_BASE_IDATETIMEFORMAT_H_
#define BRIVOLAN_CORE_BASE_IDATETIMEFORMAT_H_

#include <memory>
#include <string>

#include "core/base/DateTime.h"

// Text of a date-time in the user's formats: the short date, a blank, the long time.
// Windows answers with the system's formats; natively "yyyy-mm-dd hh:nn:ss" stands in.
class IDateTimeFormat {
public:
  virtual ~IDateTimeFormat() = default;
  virtual std::string ShortDate(TDateTime d) const = 0;
  virtual std::string LongTime(TDateTime d) const = 0;
};

class TFixedDateTimeFormat : public IDateTimeFormat {
public:
  std::string ShortDate(TDateTime d) const override;
  std::string LongTime(TDateTime d) const override;
};

// The process's formats; never null. Installed on the main thread at start-up.
const IDateTimeFormat& DateTimeFormat();
std::shared_ptr<const IDateTimeFormat> SetDateTimeFormat(
    std::shared_ptr<const IDateTimeFormat> format);

// ShortDate + " " + LongTime, as DateTimeToStr gives it.
std::string DateTimeToStr(TDateTime d);

#endif  // BRIVOLAN_CORE_BASE_IDATETIMEFORMAT_H_
