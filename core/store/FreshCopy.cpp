#include "core/store/FreshCopy.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/db/IDataBase.h"
#include "core/profile/IAgentConfig.h"
#include "core/store/BrainTables.h"

namespace brain {

void CopyLiveRows(IDataBase& from, IDataBase& to, const IAgentConfig& profile) {
  // The profile as it is meant to leave: its own rows, written once each.
  profile.Save(to);
  {
    TConfigRec row, there;
    ForEachRow(from, kConfig, row, [&] {
      if (!FindConfig(to, row.Id, there)) InsertConfig(to, row);
      return true;
    });
  }

  // Every reference, by question and position, and the words they name.
  std::vector<TReferenceRec> references;
  {
    TReferenceRec ref;
    ForEachRow(from, kReference, ref, [&] {
      references.push_back(ref);
      return true;
    });
  }
  std::vector<int64_t> named;
  named.reserve(references.size());
  for (const TReferenceRec& r : references) named.push_back(r.EntryId);
  std::sort(named.begin(), named.end());
  named.erase(std::unique(named.begin(), named.end()), named.end());
  std::sort(
      references.begin(), references.end(), [](const TReferenceRec& a, const TReferenceRec& b) {
        return a.QuestionId != b.QuestionId ? a.QuestionId < b.QuestionId : a.Position < b.Position;
      });
  std::vector<TEntryRec> entries;  // in key order, as the walk gives them
  {
    TEntryRec entry;
    ForEachRow(from, kEntry, entry, [&] {
      if (std::binary_search(named.begin(), named.end(), entry.Id)) entries.push_back(entry);
      return true;
    });
  }

  // Each question with its words' rows as teaching puts them down, one pair at a time
  // (what a batch of many pairs would save, the engine spends checking its rows against
  // each other): the question, each word's Entry row where the copy has none yet, its
  // Reference row. A reference whose question is not read (none, or a rewrite cut short)
  // stays behind: it would make every search for its word fail.
  std::vector<TTableRow> rows;
  auto ref = references.begin();
  ForEachQuestion(from, [&](TQuestionRec& q) {
    rows.clear();
    rows.push_back({kQuestion, q.Fields()});
    while (ref != references.end() && ref->QuestionId < q.Id) ++ref;
    for (; ref != references.end() && ref->QuestionId == q.Id; ++ref) {
      auto entry = std::lower_bound(entries.begin(), entries.end(), ref->EntryId,
                                    [](const TEntryRec& e, int64_t id) { return e.Id < id; });
      if (entry != entries.end() && entry->Id == ref->EntryId)
        rows.push_back({.Table = kEntry, .Record = entry->Fields(), .IfMissing = true});
      rows.push_back({kReference, ref->Fields()});
    }
    InsertRows(to, rows);
    return true;
  });
}

}  // namespace brain
