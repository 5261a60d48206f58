#ifndef BRIVOLAN_CORE_DB_IFINDERCONTEXT_H_
#define BRIVOLAN_CORE_DB_IFINDERCONTEXT_H_

#include <memory>

#include "core/base/Guid.h"
#include "core/db/IKeyValue.h"

// A cursor of a table walk: the search key and the current block and slot.
class IFinderContext {
public:
  static constexpr TGUID IID = MakeGUID("{8E8D5887-EB97-4D58-8BFF-3428F5184597}");
  virtual ~IFinderContext() = default;

  virtual int BlockIndex() const = 0;
  virtual int Position() const = 0;
  virtual std::shared_ptr<IKeyValue> GetKey() const = 0;
  virtual void SetBlockIndex(int value) = 0;
  virtual void SetPosition(int value) = 0;
  virtual void SetKey(std::shared_ptr<IKeyValue> value) = 0;
};

#endif  // BRIVOLAN_CORE_DB_IFINDERCONTEXT_H_
