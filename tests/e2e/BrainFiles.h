#ifndef BRIVOLAN_TESTS_E2E_BRAINFILES_H_
#define BRIVOLAN_TESTS_E2E_BRAINFILES_H_

#include <optional>
#include <string>
#include <vector>

// The brains of a scenario's program folder, read and written by the driver through the
// core store, while the agent is not running (the agent holds its brain open).

struct TBrainProfile {
  std::string Name;
  int Left = 0, Top = 0;
};

// The brain files of the folder's data folder (names only), in the order the system lists
// them: the order of the agent's "Choose Agent" entries.
std::vector<std::string> Brains(const std::string& folder);
// A new brain with this profile; returns its id (file name).
std::string MakeBrain(const std::string& folder, const TBrainProfile& profile);
// The profile stored in a brain.
TBrainProfile ReadProfile(const std::string& folder, const std::string& id);
// The answer a brain stores for this exact question, or nothing.
std::optional<std::string> StoredAnswer(const std::string& folder, const std::string& id,
                                        const std::string& question);
// Teaches a brain directly.
void StoreAnswer(const std::string& folder, const std::string& id, const std::string& question,
                 const std::string& answer);
// agent.ini's current agent id.
std::string CurrentAgentId(const std::string& folder);
void SetCurrentAgentId(const std::string& folder, const std::string& id);

#endif  // BRIVOLAN_TESTS_E2E_BRAINFILES_H_
