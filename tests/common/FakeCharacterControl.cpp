/*
 * Fakes the character control for tests. Load looks the path up in the shared world's Files,
 * creates a character with that entry's animation names, and returns a request that replays
 * PendingStatuses before a final status. Each character writes the calls it receives into the
 * world's Log and reads its size from the world, so tests check call order there. Unloading a
 * character, or destroying the control, marks characters dead, and any later call on a kept handle
 * throws ECharacterError. The world's click, double-click and drag helpers send events to the sink
 * set through SetEvents, naming the source "CurrentCharacter".
 */
#include "common/FakeCharacterControl.h"

#include <algorithm>
#include <cctype>

namespace {
class TFakeRequest : public ICharacterRequest {
public:
  TFakeRequest(std::vector<TCharacterLoadStatus> statuses, TCharacterLoadStatus final)
      : statuses_(std::move(statuses)), final_(final) {}
  TCharacterLoadStatus GetStatus() const override {
    // Each call hands out the next queued status, then the final one forever: statuses {Pending,
    // InProgress} with final Complete give Pending, InProgress, Complete, Complete.
    if (next_ < statuses_.size()) return statuses_[next_++];
    return final_;
  }

private:
  std::vector<TCharacterLoadStatus> statuses_;
  TCharacterLoadStatus final_;
  mutable size_t next_ = 0;
};

// Compares without regard to case; the unsigned char cast keeps tolower defined for negative
// chars. Lengths must match, so "idle" matches "Idle" but not "Idle ".
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

class TFakeCharacter : public ICharacter {
public:
  TFakeCharacter(TFakeCharacterWorld& world, std::vector<std::string> names)
      : world_(world), names_(std::move(names)) {}
  // Once set, Check makes every overridden call throw.
  bool Dead = false;

  // The comma operator runs Check first, so a dead character throws before any value is read.
  int16_t GetLeft() const override { return Check(), left_; }
  void SetLeft(int16_t v) override { Check(), left_ = v, Log("Left=" + std::to_string(v)); }
  int16_t GetTop() const override { return Check(), top_; }
  void SetTop(int16_t v) override { Check(), top_ = v, Log("Top=" + std::to_string(v)); }
  int16_t GetWidth() const override { return Check(), world_.Width; }
  int16_t GetHeight() const override { return Check(), world_.Height; }
  void SetAutoPopupMenu(bool on) override {
    Check(), Log(on ? "AutoPopupMenu on" : "AutoPopupMenu off");
  }
  void SetIdleOn(bool on) override { Check(), Log(on ? "IdleOn on" : "IdleOn off"); }
  void SetHelpModeOn(bool on) override { Check(), Log(on ? "HelpMode on" : "HelpMode off"); }
  void SetBalloonStyle(int style) override {
    Check(), Log("BalloonStyle=" + std::to_string(style));
  }
  void Activate(int state) override { Check(), Log("Activate " + std::to_string(state)); }
  void Show(bool fast) override {
    // Visibility lives in the world, shared by every character and cleared again by Unload.
    Check(), world_.Visible = true, Log(fast ? "Show fast" : "Show");
  }
  void Hide(bool fast) override {
    Check(), world_.Visible = false, Log(fast ? "Hide fast" : "Hide");
  }
  void Play(const std::string& animation) override {
    Check();
    // Only names from the file's entry are playable, compared without case; an unknown name throws
    // and nothing is logged.
    if (std::none_of(names_.begin(), names_.end(),
                     [&](const std::string& n) { return SameText(n, animation); }))
      throw ECharacterError("Unknown animation " + animation);
    Log("Play " + animation);
  }
  void StopAll() override { Check(), Log("StopAll"); }
  std::vector<std::string> AnimationNames() const override { return Check(), names_; }

private:
  void Check() const {
    if (Dead) throw ECharacterError("The character was unloaded");
  }
  void Log(const std::string& s) { world_.Log.push_back(s); }
  TFakeCharacterWorld& world_;
  std::vector<std::string> names_;
  int16_t left_ = 0, top_ = 0;
};
}  // namespace

void TFakeCharacterWorld::Click(int button, int shift, int x, int y) {
  if (Events) Events->OnClick({"CurrentCharacter", button, shift, x, y});
}

void TFakeCharacterWorld::DblClick(int button, int x, int y) {
  if (Events) Events->OnDblClick({"CurrentCharacter", button, 0, x, y});
}

// Without a sink nothing happens, not even the move. Otherwise the current character's Left= and
// Top= entries land in Log between the two events.
void TFakeCharacterWorld::Drag(int left, int top) {
  if (!Events) return;
  Events->OnDragStart({"CurrentCharacter", 1, 0, 0, 0});
  if (Current) {
    Current->SetLeft(static_cast<int16_t>(left));
    Current->SetTop(static_cast<int16_t>(top));
  }
  Events->OnDragComplete({"CurrentCharacter", 1, 0, left, top});
}

TFakeCharacterControl::~TFakeCharacterControl() {
  // Handles the test still holds throw from now on instead of logging.
  for (auto& [id, c] : characters_) static_cast<TFakeCharacter&>(*c).Dead = true;
  world_->Current.reset();
  world_->Loaded = 0;
}

std::shared_ptr<ICharacterRequest> TFakeCharacterControl::Load(const std::string& id,
                                                               const std::string& path) {
  // Logged before the lookup, so failed and duplicate loads appear in Log too.
  world_->Log.push_back("Load " + path);
  auto it = world_->Files.find(path);
  TCharacterLoadStatus final =
      it == world_->Files.end() ? TCharacterLoadStatus::Failed : TCharacterLoadStatus::Complete;
  // A forced status overrides the lookup: a forced Complete for an unlisted path creates no
  // character, and a forced Failed for a listed one creates none either.
  if (world_->FinalStatusSet) final = world_->FinalStatus;
  if (final == TCharacterLoadStatus::Complete && it != world_->Files.end()) {
    // A duplicate id throws before anything is stored, leaving the first character in place.
    if (characters_.count(id)) throw ECharacterError("A character is loaded under " + id);
    auto c = std::make_shared<TFakeCharacter>(*world_, it->second);
    characters_[id] = c;
    // The newest loaded character becomes Current.
    world_->Current = c;
    ++world_->Loaded;
  }
  // The request copies PendingStatuses as they are now; later changes do not reach it.
  return std::make_shared<TFakeRequest>(world_->PendingStatuses, final);
}

std::shared_ptr<ICharacter> TFakeCharacterControl::Character(const std::string& id) {
  auto it = characters_.find(id);
  if (it == characters_.end()) throw ECharacterError("No character " + id);
  return it->second;
}

void TFakeCharacterControl::Unload(const std::string& id) {
  world_->Log.push_back("Unload " + id);
  auto it = characters_.find(id);
  // An unknown id is only logged.
  if (it == characters_.end()) return;
  static_cast<TFakeCharacter&>(*it->second).Dead = true;
  // Hides and clears Current even when the unloaded character was not Current.
  world_->Visible = false;
  world_->Current.reset();
  --world_->Loaded;
  characters_.erase(it);
}
