#ifndef BRIVOLAN_TESTS_WIN_AGENT_FAKEWIN32CHARACTER_H_
#define BRIVOLAN_TESTS_WIN_AGENT_FAKEWIN32CHARACTER_H_

#include <memory>
#include <string>
#include <vector>

#include "core/character/ICharacterControl.h"
#include "win/base/Win.h"

// Messages the test posts to the character's window: a drag to (wParam, lParam).
inline constexpr UINT WM_TEST_DRAG = WM_APP + 40;

// A character control for the driver's Windows tests: any existing file loads as a
// 100 x 120 top-most pop-up window that turns the mouse messages it receives into the
// control's events, and records the animations played.
class TFakeWin32CharacterControl : public ICharacterControl {
public:
  TFakeWin32CharacterControl();
  ~TFakeWin32CharacterControl() override;
  std::shared_ptr<ICharacterRequest> Load(const std::string& id, const std::string& path) override;
  std::shared_ptr<ICharacter> Character(const std::string& id) override;
  void Unload(const std::string& id) override;
  void SetEvents(ICharacterEvents* events) override;

  // The window of the loaded character, or null; the shared log of plays.
  static HWND Window();
  static std::vector<std::string>& Played();

  class TCharacter;

private:
  std::shared_ptr<TCharacter> character_;
};

#endif  // BRIVOLAN_TESTS_WIN_AGENT_FAKEWIN32CHARACTER_H_
