#ifndef BRIVOLAN_WIN_SPEECH_SAPISPEECH_H_
#define BRIVOLAN_WIN_SPEECH_SAPISPEECH_H_

#include <memory>

#include "core/base/PortScope.h"
#include "core/speech/ISpeechPlatform.h"

// The speech port over SAPI 5: the installed voices are the modes (ids derived
// from the voice token id), pitch and speed run from 0 to 20 with 10 the voice's
// normal (SAPI's -10..10), speech is asynchronous. Where SAPI, its voice list or a
// voice object is missing the pieces come out empty and the program is mute.
// COM must be initialised on the calling thread.
std::shared_ptr<ISpeechPlatform> CreateSapiSpeechPlatform();

// Makes SAPI 5 the process's speech platform while scope lasts; the speech wrapper made
// on it is released before the platform goes.
void InstallSapiSpeech(TPortScope& scope);

#endif  // BRIVOLAN_WIN_SPEECH_SAPISPEECH_H_
