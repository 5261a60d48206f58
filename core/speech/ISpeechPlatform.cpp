/*
 * Keeps the process's speech platform in a function-local static; SetSpeechPlatform installs a new
 * one and returns the one it replaced.
 */
#include "core/speech/ISpeechPlatform.h"

#include <utility>

namespace {
std::shared_ptr<ISpeechPlatform>& Platform() {
  static std::shared_ptr<ISpeechPlatform> platform;
  return platform;
}
}  // namespace

std::shared_ptr<ISpeechPlatform> SpeechPlatform() { return Platform(); }

std::shared_ptr<ISpeechPlatform> SetSpeechPlatform(std::shared_ptr<ISpeechPlatform> platform) {
  return std::exchange(Platform(), std::move(platform));
}
