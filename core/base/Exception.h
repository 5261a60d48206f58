#ifndef BRIVOLAN_CORE_BASE_EXCEPTION_H_
#define BRIVOLAN_CORE_BASE_EXCEPTION_H_

#include <stdexcept>
#include <string>

// The general exception class. Every failure the system reports is an Exception
// or one of its named subclasses; what() is the system's fixed text.
class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// Declares a named subclass: BRIVOLAN_EXCEPTION(EDBException, Exception).
#define BRIVOLAN_EXCEPTION(Name, Base)                           \
  class Name : public Base {                                     \
  public:                                                        \
    explicit Name(const std::string& message) : Base(message) {} \
  }

// The class library's conversion error ("'%s' is not a valid integer value").
BRIVOLAN_EXCEPTION(EConvertError, Exception);

// A caller broke an operation's precondition (a programming error).
BRIVOLAN_EXCEPTION(EAssertionFailed, Exception);

#endif  // BRIVOLAN_CORE_BASE_EXCEPTION_H_
