#ifndef BRIVOLAN_CORE_STORE_FRESHCOPY_H_
#define BRIVOLAN_CORE_STORE_FRESHCOPY_H_

class IAgentConfig;
class IDataBase;

namespace brain {

// Writes into to, a brain just created with BrainSchema, what from holds now: profile's
// rows, then the Config rows of from that profile does not write; every Question row a
// walk of from reads; the Reference rows of those questions; the Entry rows those
// references name. Rows from no longer holds (removed, or replaced by a rewrite) are
// never read, so none of their bytes reach to. from is only read.
void CopyLiveRows(IDataBase& from, IDataBase& to, const IAgentConfig& profile);

}  // namespace brain

#endif  // BRIVOLAN_CORE_STORE_FRESHCOPY_H_
