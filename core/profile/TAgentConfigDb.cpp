#include "core/profile/TAgentConfig.h"

#include "core/base/Exception.h"

// Until the table engine is in the tree the profile cannot reach a brain.
std::shared_ptr<IAgentConfig> TAgentConfig::Load(IDataBase&) {
  throw Exception("The brain database engine is not available");
}

void TAgentConfig::Save(IDataBase&) const {
  throw Exception("The brain database engine is not available");
}
