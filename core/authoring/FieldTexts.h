#ifndef BRIVOLAN_CORE_AUTHORING_FIELDTEXTS_H_
#define BRIVOLAN_CORE_AUTHORING_FIELDTEXTS_H_

#include <string>

// The owner's and the agent's fields that the properties window and the new-agent
// wizard both show, as the user typed them (code-page texts).
struct TFieldTexts {
  std::string OwnerName, OwnerURL, OwnerEMail, OwnerInfo, AgentName, Speciality;
};

#endif  // BRIVOLAN_CORE_AUTHORING_FIELDTEXTS_H_
