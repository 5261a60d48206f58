#ifndef BRIVOLAN_CORE_CONVERSATION_STATEEVENT_H_
#define BRIVOLAN_CORE_CONVERSATION_STATEEVENT_H_

#include <cstdint>

// What happened in a conversation. Only the low seven bits travel in the message.
enum TStateEvent : uint8_t {
  evListBack = 2,
  evStart = 4,
  evApostrophe = 7,
  evListNext = 8,
  evNotFound = 11,
  evFoundOne = 12,
  evFoundMany = 13,
  evBack = 14,
  evAsk = 15,
  evSelect = 16,
  evTeach = 17,
  evOk = 18,
  evInvalidTag = 19,
  evWebSearch = 20,
  evAttach = 21,
  evViewAttached = 22,
  evDone = 23,
  evBackToList = 24,
  // The save action stored nothing: the question has no word the brain can keep.
  evNotLearned = 25,
  evError = 27,
  evClose = 28,
  evEdit = 29,
  evRemove = 30,
};

// The state machine's window message: WParam 0, the event in the low byte of LParam.
inline constexpr uint32_t WM_STATEEVENT = 0x500;

#endif  // BRIVOLAN_CORE_CONVERSATION_STATEEVENT_H_
