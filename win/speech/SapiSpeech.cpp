/*
 * Adapts SAPI 5 voices to the speech wrapper's platform, enumerator and engine interfaces. The
 * platform creates an audio output and an enumerator over the voice category. The enumerator turns
 * voice tokens into TSpeechModeInfo entries, and Select creates a voice for the token whose mode
 * id matches, pointed at the given output. The engine speaks asynchronously and maps the wrapper's
 * 0..20 pitch and speed onto SAPI's -10..10, keeping pitch itself and sending it as markup.
 * InstallSapiSpeech installs the platform, releases the wrapper's objects, and queues that release
 * on the scope as well.
 */
#include "win/speech/SapiSpeech.h"

#include <initguid.h>
#include <sapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/speech/SpeechWrapper.h"
#include "core/speech/VoiceModeId.h"
#include "win/base/ComPtr.h"
#include "win/base/Handle.h"

namespace {

// Wrapper units: 0..20, SAPI's -10..10 shifted.
constexpr int kSapiMiddle = 10;
constexpr int kSapiHighest = 20;

// A length of -1 makes the count include the terminator, so n is 1 for an empty result, which is
// treated as nothing. The resize drops the null written at n - 1.
std::string WideToCodePage(const wchar_t* s, UINT codePage) {
  if (!s || !*s) return {};
  int n = ::WideCharToMultiByte(codePage, 0, s, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(codePage, 0, s, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

std::wstring CodePageToWide(std::string_view s) {
  if (s.empty()) return {};
  // With an explicit length no terminator is written, so n is exactly the number of characters.
  int n = ::MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

struct TVoiceToken {
  TSpeechModeInfo Info;
  TComPtr<ISpObjectToken> Token;
};

// The mode of a voice token: id from the token id (case folded, as registry
// paths are), name from its default value or else the last part of its id.
bool ReadToken(ISpObjectToken* token, TSpeechModeInfo& info) {
  TCoTaskMem<wchar_t*> id;
  if (FAILED(token->GetId(id.Put())) || !id) return false;
  std::wstring original(id.Get());
  std::wstring folded = original;
  // Mode ids come from the upper-cased id, so two ids that differ only in case give the same mode
  // id.
  if (!folded.empty()) ::CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
  info.ModeId = VoiceModeId(WideToCodePage(folded.c_str(), CP_UTF8));
  TCoTaskMem<wchar_t*> name;
  if (SUCCEEDED(token->GetStringValue(nullptr, name.Put())) && name)
    info.ModeName = WideToCodePage(name.Get(), CP_ACP);
  if (info.ModeName.empty()) {
    // For example, a token id ending in \Tokens\VoiceA gives the name VoiceA.
    size_t slash = original.find_last_of(L'\\');
    info.ModeName =
        WideToCodePage(original.c_str() + (slash == std::wstring::npos ? 0 : slash + 1), CP_ACP);
  }
  return true;
}

std::vector<TVoiceToken> ListVoices(ISpObjectTokenCategory* category) {
  std::vector<TVoiceToken> voices;
  TComPtr<IEnumSpObjectTokens> tokens;
  if (FAILED(category->EnumTokens(nullptr, nullptr, tokens.Put())) || !tokens) return voices;
  for (;;) {
    TVoiceToken v;
    ULONG fetched = 0;
    // Stops at the first result other than S_OK, including S_FALSE at the end of the list. Tokens
    // whose id cannot be read are skipped.
    if (tokens->Next(1, v.Token.Put(), &fetched) != S_OK || fetched != 1 || !v.Token) break;
    if (ReadToken(v.Token.Get(), v.Info)) voices.push_back(std::move(v));
  }
  return voices;
}

class TSapiAudio : public ISpeechAudioDestination {
public:
  explicit TSapiAudio(TComPtr<IUnknown> out) : out_(std::move(out)) {}
  IUnknown* Get() const { return out_.Get(); }

private:
  TComPtr<IUnknown> out_;
};

class TSapiEngine : public ISpeechEngine,
                    public ISpeechAttributes,
                    public std::enable_shared_from_this<TSapiEngine> {
public:
  TSapiEngine(TComPtr<ISpVoice> voice, TSpeechModeInfo info)
      : voice_(std::move(voice)), info_(std::move(info)) {}
  TSapiEngine(const TSapiEngine&) = delete;
  TSapiEngine& operator=(const TSapiEngine&) = delete;

  std::shared_ptr<ISpeechAttributes> Attributes() override {
    // Uses the aliasing constructor, so the attributes pointer shares ownership of the engine and
    // keeps it alive. shared_from_this requires the engine to be held by a shared_ptr already,
    // which is how Select creates it.
    return std::shared_ptr<ISpeechAttributes>(shared_from_this(), this);
  }
  bool ModeGet(TSpeechModeInfo& mode) override {
    mode = info_;
    return true;
  }
  bool AudioReset() override {
    // Speaking null text with the purge flag discards any speech that is queued or playing.
    return SUCCEEDED(voice_->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr));
  }
  bool TextData(std::string_view text) override {
    std::wstring w = CodePageToWide(text);
    DWORD flags = SPF_ASYNC;
    // At the middle pitch of 10 the text goes as plain text. Otherwise, for example at pitch 15,
    // it is wrapped in <pitch absmiddle="5">, markup characters are escaped, and control
    // characters other than tab and line breaks become spaces.
    if (pitch_ == kSapiMiddle) {
      flags |= SPF_IS_NOT_XML;
    } else {
      // SAPI 5 has pitch only as markup; the text itself stays plain.
      std::wstring xml = L"<pitch absmiddle=\"" + std::to_wstring(pitch_ - kSapiMiddle) + L"\">";
      for (wchar_t c : w) {
        if (c == L'<')
          xml += L"&lt;";
        else if (c == L'>')
          xml += L"&gt;";
        else if (c == L'&')
          xml += L"&amp;";
        else if (c < 0x20 && c != L'\t' && c != L'\r' && c != L'\n')
          xml += L' ';
        else
          xml += c;
      }
      w = xml + L"</pitch>";
      flags |= SPF_IS_XML;
    }
    return SUCCEEDED(voice_->Speak(w.c_str(), flags, nullptr));
  }

  bool PitchGet(uint16_t& value) override {
    value = static_cast<uint16_t>(pitch_);
    return true;
  }
  bool PitchSet(uint16_t value) override {
    // Values above 20 are cut to 20. The stored pitch affects only text spoken afterwards.
    pitch_ = std::min<int>(value, kSapiHighest);
    return true;
  }
  bool SpeedGet(uint32_t& value) override {
    long rate = 0;
    if (FAILED(voice_->GetRate(&rate))) return false;
    // The SAPI rate is shifted up by 10, and anything outside 0..20 is clamped, so a rate of -12
    // gives 0.
    value = static_cast<uint32_t>(std::clamp<long>(rate + kSapiMiddle, 0, kSapiHighest));
    return true;
  }
  bool SpeedSet(uint32_t value) override {
    // For example, 25 is first cut to 20 and then shifted to a rate of 10.
    long rate = static_cast<long>(std::min<uint32_t>(value, kSapiHighest)) - kSapiMiddle;
    return SUCCEEDED(voice_->SetRate(rate));
  }

private:
  TComPtr<ISpVoice> voice_;
  TSpeechModeInfo info_;
  int pitch_ = kSapiMiddle;
};

class TSapiEnumerator : public ISpeechEnumerator {
public:
  explicit TSapiEnumerator(TComPtr<ISpObjectTokenCategory> category)
      : category_(std::move(category)) {}

  bool Reset() override {
    // Reset takes a fresh list of voices. Next walks that list and returns false once it is
    // exhausted.
    voices_ = ListVoices(category_.Get());
    next_ = 0;
    return true;
  }
  bool Next(TSpeechModeInfo& mode) override {
    if (next_ >= voices_.size()) return false;
    mode = voices_[next_++].Info;
    return true;
  }
  std::shared_ptr<ISpeechEngine> Select(
      const TGUID& modeId, const std::shared_ptr<ISpeechAudioDestination>& audio) override {
    // Lists the voices again instead of using Reset's list, so Select does not need an earlier
    // Reset. No match returns null.
    for (auto& v : ListVoices(category_.Get())) {
      if (!(v.Info.ModeId == modeId)) continue;
      TComPtr<ISpVoice> voice;
      if (FAILED(::CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_INPROC_SERVER, IID_ISpVoice,
                                    voice.PutVoid())) ||
          !voice)
        return nullptr;
      if (FAILED(voice->SetVoice(v.Token.Get()))) return nullptr;
      // Only a destination made by this platform's CreateAudioDestination is used; any other
      // destination type is ignored.
      if (auto* a = dynamic_cast<TSapiAudio*>(audio.get()); a && a->Get()) {
        // The voice keeps its default output when ours is refused.
        voice->SetOutput(a->Get(), TRUE);
      }
      return std::make_shared<TSapiEngine>(std::move(voice), v.Info);
    }
    return nullptr;
  }

private:
  TComPtr<ISpObjectTokenCategory> category_;
  std::vector<TVoiceToken> voices_;
  size_t next_ = 0;
};

// Every SAPI 5 class lives in sapi.dll: asked in process only, no lookup of a class the
// system lacks goes to the COM service (in a session whose service cannot start, as a
// new Wine prefix's first, each such lookup stalled the user-interface thread 3 s).
class TSapiPlatform : public ISpeechPlatform {
public:
  std::shared_ptr<ISpeechAudioDestination> CreateAudioDestination() override {
    TComPtr<IUnknown> out;
    if (FAILED(::CoCreateInstance(CLSID_SpMMAudioOut, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                  out.PutVoid())) ||
        !out)
      return nullptr;
    return std::make_shared<TSapiAudio>(std::move(out));
  }
  std::shared_ptr<ISpeechEnumerator> CreateEnumerator() override {
    TComPtr<ISpObjectTokenCategory> category;
    if (FAILED(::CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_ISpObjectTokenCategory, category.PutVoid())) ||
        !category)
      return nullptr;
    // Binds the category to the voices' category. FALSE means it is not created when missing, and
    // the enumerator is then null.
    if (FAILED(category->SetId(SPCAT_VOICES, FALSE))) return nullptr;
    return std::make_shared<TSapiEnumerator>(std::move(category));
  }
};

}  // namespace

std::shared_ptr<ISpeechPlatform> CreateSapiSpeechPlatform() {
  return std::make_shared<TSapiPlatform>();
}

void InstallSapiSpeech(TPortScope& scope) {
  scope.Install(&SetSpeechPlatform, CreateSapiSpeechPlatform());
  // The wrapper holds the platform's objects: it goes first.
  ReleaseSpeechWrapper();
  // Also queued on the scope, so the wrapper is released again when the scope runs its deferred
  // calls.
  scope.Defer(&ReleaseSpeechWrapper);
}
