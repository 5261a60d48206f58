#ifndef BRIVOLAN_WIN_CHARACTER_WIN32CHARACTERCONTROL_H_
#define BRIVOLAN_WIN_CHARACTER_WIN32CHARACTERCONTROL_H_

#include <memory>
#include <string>
#include <utility>

#include "core/character/ICharacterControl.h"
#include "core/files/IFileSystem.h"

struct TLoadedCharacter;

// The character control on Windows: one character at a time, each in its own
// TCharacterWindow (window class kCharacterWindowClass, "BrivolanCharacter"). Loading reads
// and checks the whole file (through the given file system) before it returns. Unloading an id that
// holds no character does nothing. A control destroyed while its character is hiding leaves the
// window to finish the hiding animation on its own (at most three seconds), then it goes. Every
// call runs on the user-interface thread.
class TWin32CharacterControl : public ICharacterControl {
public:
  explicit TWin32CharacterControl(std::shared_ptr<IFileSystem> files);
  ~TWin32CharacterControl() override;
  TWin32CharacterControl(const TWin32CharacterControl&) = delete;
  TWin32CharacterControl& operator=(const TWin32CharacterControl&) = delete;

  std::shared_ptr<ICharacterRequest> Load(const std::string& id, const std::string& path) override;
  std::shared_ptr<ICharacter> Character(const std::string& id) override;
  void Unload(const std::string& id) override;
  void SetEvents(ICharacterEvents* events) override { events_ = events; }

  // Requests waiting behind the running animation (0 without a character); for tests.
  size_t QueuedAnimations() const;
  // The running animation's name, empty while resting; for tests.
  std::string CurrentAnimation() const;

private:
  std::shared_ptr<IFileSystem> files_;
  std::shared_ptr<TLoadedCharacter> loaded_;
  std::shared_ptr<ICharacter> character_;
  ICharacterEvents* events_ = nullptr;
};

// Plays the hiding characters of destroyed controls to their end (bounded as above)
// without a message loop, for the program's end after its loop has stopped.
void FinishDepartingCharacters();

// Controls that read their character files through files.
class TWin32CharacterControlFactory : public ICharacterControlFactory {
public:
  explicit TWin32CharacterControlFactory(std::shared_ptr<IFileSystem> files)
      : files_(std::move(files)) {}
  std::unique_ptr<ICharacterControl> Create() override {
    return std::make_unique<TWin32CharacterControl>(files_);
  }

private:
  std::shared_ptr<IFileSystem> files_;
};

#endif  // BRIVOLAN_WIN_CHARACTER_WIN32CHARACTERCONTROL_H_
