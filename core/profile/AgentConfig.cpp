/*
 * Holds the agent profile's defaults and maps each field to and from named text rows. LoadRows
 * reads each key and overwrites a field only when its row exists, decoding positions, options,
 * search engines, speech values and the creation date through the codec; SaveRows writes the same
 * keys except the creation date. ValidateAnimations repairs the per-state animation names against
 * a loaded set, falling back to the state's own name and then to a random one.
 */
#include "core/profile/AgentConfig.h"

#include <chrono>
#include <random>

#include "core/profile/AnimationSet.h"
#include "core/profile/ConfigCodec.h"

namespace {
std::mt19937& Random() {
  // One generator for all calls, default-seeded until Randomize runs.
  static std::mt19937 generator;
  return generator;
}

void Randomize() {
  using namespace std::chrono;
  // Seeds from the steady clock's milliseconds cut to 32 bits, so two calls in the same
  // millisecond give the same sequence.
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  Random().seed(static_cast<uint32_t>(ms));
}

const std::string kAnimationPrefix = "Animation_";
}  // namespace

TAgentConfig::TAgentConfig()
    : characterFileName_("Quillfern.acs"),
      speciality_("Default Specialty"),
      name_("Default Name"),
      creationDate_(Now()) {}

void TAgentConfig::LoadRows(IConfigRows& rows) {
  auto text = [&](const char* key, std::string& field) {
    // A missing row keeps the field's current value, defaults included.
    if (auto v = rows.Read(key)) field = *v;
  };
  text("CharacterFileName", characterFileName_);
  text("Name", name_);
  text("Speciality", speciality_);
  text("Comment", comment_);
  if (auto v = rows.Read("Left")) left_ = DecodePosition(*v);
  if (auto v = rows.Read("Top")) top_ = DecodePosition(*v);
  // A damaged rights word reads as none stored, so the brain still opens.
  if (auto v = rows.Read("Options")) options_ = DecodeOptions(*v).value_or(options_);
  if (auto v = rows.Read("WebSearchEngines")) DecodeWebSearchEngines(*v, engineNames_, engineURLs_);
  text("CreatorName", creatorName_);
  text("CreatorWWW", creatorWWW_);
  text("CreatorEMail", creatorEMail_);
  text("SpeechModeId", speechModeId_);
  if (auto v = rows.Read("SpeechPitch")) speechPitch_ = DecodeSpeechValue(*v);
  if (auto v = rows.Read("SpeechSpeed")) speechSpeed_ = DecodeSpeechValue(*v);
  if (auto v = rows.Read("CreationDate")) creationDate_ = DecodeCreationDate(*v);
  // One row per state, keyed by kAnimationPrefix followed by that state's name.
  for (TAgentState s : kAllAgentStates)
    if (auto v = rows.Read(kAnimationPrefix + AgentStateNames[Ord(s)])) animations_[Ord(s)] = *v;
}

void TAgentConfig::SaveRows(IConfigRows& rows) const {
  rows.Write("CharacterFileName", characterFileName_);
  rows.Write("Name", name_);
  rows.Write("Speciality", speciality_);
  rows.Write("Comment", comment_);
  rows.Write("Left", EncodePosition(left_));
  rows.Write("Top", EncodePosition(top_));
  rows.Write("Options", EncodeOptions(options_));
  rows.Write("WebSearchEngines", EncodeWebSearchEngines(engineNames_, engineURLs_));
  rows.Write("CreatorName", creatorName_);
  rows.Write("CreatorWWW", creatorWWW_);
  rows.Write("CreatorEMail", creatorEMail_);
  rows.Write("SpeechModeId", speechModeId_);
  rows.Write("SpeechPitch", EncodeSpeechValue(speechPitch_));
  rows.Write("SpeechSpeed", EncodeSpeechValue(speechSpeed_));
  // The creation date is written once, when the brain is made.
  for (TAgentState s : kAllAgentStates)
    rows.Write(kAnimationPrefix + AgentStateNames[Ord(s)], animations_[Ord(s)]);
}

bool TAgentConfig::ValidateAnimations(const IAnimationSet& animations) {
  bool result = true;
  Randomize();
  const std::vector<std::string>& names = animations.GetNames();
  for (TAgentState s : kAllAgentStates) {
    std::string& current = animations_[Ord(s)];
    // A stored name is kept only when it is not empty and the set holds it.
    if (!current.empty() && IndexOfAnimation(names, current) >= 0) continue;
    int own = IndexOfAnimation(names, AgentStateNames[Ord(s)]);
    // Next choice is an animation named after the state itself, stored as the set spells it.
    if (own >= 0) {
      current = names[own];
      continue;
    }
    // Only states that needed neither their stored nor their own name make the result false.
    result = false;
    if (names.empty()) {
      // With an empty set the state is left with no animation name.
      current.clear();
    } else {
      // Uniform over every name in the set: with 5 names it picks an index from 0 to 4.
      std::uniform_int_distribution<size_t> pick(0, names.size() - 1);
      current = names[pick(Random())];
    }
  }
  return result;
}
