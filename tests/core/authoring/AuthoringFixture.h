/*
 * Shared fixture for the authoring tests. SetUp writes two character files and a dictionary into
 * an in-memory data folder, defines two fake speech modes and wraps them in a TSpeechWrapper.
 * Ports bundles the scripted dialogs, the file system and both folder paths for the code under
 * test.
 */
#ifndef BRIVOLAN_TESTS_CORE_AUTHORING_AUTHORINGFIXTURE_H_
#define BRIVOLAN_TESTS_CORE_AUTHORING_AUTHORINGFIXTURE_H_

#include <gtest/gtest.h>

#include <memory>

#include "../speech/FakeSpeech.h"
#include "AuthoringFakes.h"
#include "core/base/Utils.h"
#include "core/files/MemoryFileSystem.h"
#include "core/speech/SpeechWrapper.h"

inline constexpr char kAnnaId[] = "{11111111-2222-3333-4444-555555555555}";
inline constexpr char kBobId[] = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";

// A program folder with two characters in its data folder, two voices, and dialogs
// that answer from scripts.
class AuthoringTest : public testing::Test {
protected:
  void SetUp() override {
    files->PutFile(DataDir + "Scientist.acs", "ACS");
    files->PutFile(DataDir + "agent.dic", "DIC");
    files->PutFile(DataDir + "Quillfern.acs", "ACS");
    TFakeMode anna;
    anna.Info = {MakeGUID(kAnnaId), "Anna"};
    TFakeMode bob;
    bob.Info = {MakeGUID(kBobId), "Bob"};
    // Bob's pitch range 0..40 at 10, and a speed range of zero width at 100, give the property
    // editor tests their step and position numbers.
    bob.MinPitch = 0;
    bob.MaxPitch = 40;
    bob.Pitch = 10;
    bob.MinSpeed = 100;
    bob.MaxSpeed = 100;
    bob.Speed = 100;
    world.Modes = {anna, bob};
    speech = std::make_shared<TSpeechWrapper>(std::make_shared<TFakeSpeechPlatform>(world));
  }
  // Built on each call from the current members, so a test that replaces files before building its
  // object hands the new one in.
  TAuthoringPorts Ports() const { return {dialogs, files, {AppDir, DataDir}}; }

  const std::string AppDir = "C:\\Agent\\";
  const std::string DataDir = "C:\\Agent\\data\\";
  TFakeSpeechWorld world;
  std::shared_ptr<ISpeechWrapper> speech;
  std::shared_ptr<TScriptedDialogs> dialogs = std::make_shared<TScriptedDialogs>();
  std::shared_ptr<TMemoryFileSystem> files = std::make_shared<TMemoryFileSystem>();
};

#endif  // BRIVOLAN_TESTS_CORE_AUTHORING_AUTHORINGFIXTURE_H_
