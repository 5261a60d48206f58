#ifndef BRIVOLAN_WIN_BASE_WIN32DATETIMEFORMAT_H_
#define BRIVOLAN_WIN_BASE_WIN32DATETIMEFORMAT_H_

#include "core/base/DateTime.h"
#include "core/base/IDateTimeFormat.h"

// The user's short date and long time formats (GetDateFormat, GetTimeFormat).
class TWin32DateTimeFormat : public IDateTimeFormat {
public:
  std::string ShortDate(TDateTime d) const override;
  std::string LongTime(TDateTime d) const override;
};

#endif  // BRIVOLAN_WIN_BASE_WIN32DATETIMEFORMAT_H_
