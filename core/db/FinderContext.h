/*
 * Holds a table walk's cursor as three plain values: the search key, the block index and the slot
 * position. They are given at construction, and each setter overwrites one of them with no check
 * and no order among them.
 */
#ifndef BRIVOLAN_CORE_DB_FINDERCONTEXT_H_
#define BRIVOLAN_CORE_DB_FINDERCONTEXT_H_

#include <memory>

#include "core/db/IFinderContext.h"

class TFinderContext : public IFinderContext {
public:
  TFinderContext(std::shared_ptr<IKeyValue> key, int blockIndex, int position)
      : key_(std::move(key)), block_(blockIndex), position_(position) {}

  int BlockIndex() const override { return block_; }
  int Position() const override { return position_; }
  std::shared_ptr<IKeyValue> GetKey() const override { return key_; }
  void SetBlockIndex(int value) override { block_ = value; }
  void SetPosition(int value) override { position_ = value; }
  void SetKey(std::shared_ptr<IKeyValue> value) override { key_ = std::move(value); }

private:
  // GetKey hands out this same shared key object, not a copy of it.
  std::shared_ptr<IKeyValue> key_;
  int block_;
  int position_;
};

#endif  // BRIVOLAN_CORE_DB_FINDERCONTEXT_H_
