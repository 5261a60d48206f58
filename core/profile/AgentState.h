#ifndef BRIVOLAN_CORE_PROFILE_AGENTSTATE_H_
#define BRIVOLAN_CORE_PROFILE_AGENTSTATE_H_

#include <array>
#include <cstdint>
#include <string>

// The mood the character shows.
enum class TAgentState : uint8_t { asInitial, asFail, asSuccess, asIdle, asThink, asAsk };

inline constexpr int kAgentStateCount = 6;

// Texts indexed by mood.
using TAnimationNameArray = std::array<std::string, kAgentStateCount>;

// "Initial", "Fail", "Success", "Idle", "Think", "Ask".
extern const TAnimationNameArray AgentStateNames;

inline constexpr int Ord(TAgentState s) { return static_cast<int>(s); }

// Every mood from asInitial to asAsk, for range loops.
inline constexpr std::array<TAgentState, kAgentStateCount> kAllAgentStates = {
    TAgentState::asInitial, TAgentState::asFail,  TAgentState::asSuccess,
    TAgentState::asIdle,    TAgentState::asThink, TAgentState::asAsk};

#endif  // BRIVOLAN_CORE_PROFILE_AGENTSTATE_H_
