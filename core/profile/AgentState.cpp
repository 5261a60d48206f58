/*
 * Mood names in TAgentState order, so AgentStateNames[Ord(s)] names s.
 */
#include "core/profile/AgentState.h"

const TAnimationNameArray AgentStateNames = {"Initial", "Fail", "Success", "Idle", "Think", "Ask"};
