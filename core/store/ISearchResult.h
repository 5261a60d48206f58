#ifndef BRIVOLAN_CORE_STORE_ISEARCHRESULT_H_
#define BRIVOLAN_CORE_STORE_ISEARCHRESULT_H_

#include <string>

#include "core/base/Guid.h"

// The rows a brain search hands back: question, answer, web address and attached
// files (the attached-files text, never looked into here). Index runs from 0; an index
// outside 0 .. Count() - 1 raises Exception "List index out of bounds (%d)".
class ISearchResult {
public:
  static constexpr TGUID IID = MakeGUID("{8402F39A-DFF0-4C58-8303-6701A9D9C0A1}");
  virtual ~ISearchResult() = default;

  virtual int Count() const = 0;
  virtual std::string Answer(int index) const = 0;
  virtual std::string Question(int index) const = 0;
  virtual std::string URL(int index) const = 0;
  virtual std::string Links(int index) const = 0;
  // Removes the row; later rows move up.
  virtual void Delete(int index) = 0;
  // These change the list only; nothing is stored in a brain.
  virtual void SetAnswer(int index, const std::string& value) = 0;
  virtual void SetQuestion(int index, const std::string& value) = 0;
  virtual void SetURL(int index, const std::string& value) = 0;
  virtual void SetLinks(int index, const std::string& value) = 0;
  virtual void Add(const std::string& question, const std::string& answer, const std::string& url,
                   const std::string& links) = 0;
  // Ascending by question, ignoring the case of A-Z only. Not stable: questions that
  // differ only in ASCII case end in no defined order.
  virtual void Sort() = 0;
};

#endif  // BRIVOLAN_CORE_STORE_ISEARCHRESULT_H_
