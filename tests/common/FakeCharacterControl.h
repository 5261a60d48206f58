#ifndef BRIVOLAN_TESTS_COMMON_FAKECHARACTERCONTROL_H_
#define BRIVOLAN_TESTS_COMMON_FAKECHARACTERCONTROL_H_

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/character/ICharacterControl.h"

// What the fake control and its characters share with the test: the character files it
// can load, the calls made on them in order, and the event sink the driver set.
struct TFakeCharacterWorld {
  // Path -> animation names; a path not listed fails to load.
  std::map<std::string, std::vector<std::string>> Files;
  // Statuses a load request reports before its final one (Pending, InProgress ...).
  std::vector<TCharacterLoadStatus> PendingStatuses;
  // When set, the final status of every load.
  bool FinalStatusSet = false;
  TCharacterLoadStatus FinalStatus = TCharacterLoadStatus::Complete;
  std::vector<std::string> Log;  // "Load path", "Play Idle", "Show", "Left=10" ...
  ICharacterEvents* Events = nullptr;
  int16_t Width = 100, Height = 120;
  bool Visible = false;
  int Loaded = 0;  // characters in the control now

  void Click(int button, int shift = 0, int x = 10, int y = 10);
  void DblClick(int button, int x = 10, int y = 10);
  void Drag(int left, int top);  // DragStart, the window moved, DragComplete
  std::shared_ptr<ICharacter> Current;
};

class TFakeCharacterControl : public ICharacterControl {
public:
  explicit TFakeCharacterControl(std::shared_ptr<TFakeCharacterWorld> world)
      : world_(std::move(world)) {}
  ~TFakeCharacterControl() override;
  std::shared_ptr<ICharacterRequest> Load(const std::string& id, const std::string& path) override;
  std::shared_ptr<ICharacter> Character(const std::string& id) override;
  void Unload(const std::string& id) override;
  void SetEvents(ICharacterEvents* events) override { world_->Events = events; }

private:
  std::shared_ptr<TFakeCharacterWorld> world_;
  std::map<std::string, std::shared_ptr<ICharacter>> characters_;
};

#endif  // BRIVOLAN_TESTS_COMMON_FAKECHARACTERCONTROL_H_
