#include "core/store/FreshCopy.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/db/IDataBase.h"
#include "core/profile/IAgentConfig.h"
#include "core/store/BrainTables.h"

namespace brain {

namespace {
// Rows go down in batches: the engine writes a batch's records with one write. A batch
// of questions also ends at about kBatchBytes of text (answers may be long).
constexpr size_t kBatch = 2048;
constexpr size_t kBatchBytes = size_t(4) << 20;

template <typename Rec>
void InsertAll(IDataBase& to, const char* table, std::vector<Rec>& recs) {
  std::vector<TTableRow> rows;
  rows.reserve(std::min(recs.size(), kBatch));
  for (size_t i = 0; i < recs.size(); i += kBatch) {
    rows.clear();
    for (size_t j = i; j < std::min(recs.size(), i + kBatch); ++j)
      rows.push_back({table, recs[j].Fields()});
    InsertRows(to, rows);
  }
}

bool Contains(const std::vector<int64_t>& sorted, int64_t id) {
  return std::binary_search(sorted.begin(), sorted.end(), id);
}
}  // namespace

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

  // Questions in key order, so their ids come out sorted.
  std::vector<int64_t> questions;
  {
    std::vector<TQuestionRec> batch;
    size_t bytes = 0;
    ForEachQuestion(from, [&](TQuestionRec& rec) {
      questions.push_back(rec.Id);
      bytes += rec.Question.size() + rec.Answer.size() + rec.URL.size() + rec.Links.size();
      batch.push_back(std::move(rec));
      if (batch.size() == kBatch || bytes >= kBatchBytes) {
        InsertAll(to, kQuestion, batch);
        batch.clear();
        bytes = 0;
      }
      return true;
    });
    InsertAll(to, kQuestion, batch);
  }

  // Only the references of copied questions: one of a question whose row cannot be read
  // would make every search for its words fail.
  std::vector<TReferenceRec> references;
  std::vector<int64_t> words;
  {
    TReferenceRec ref;
    ForEachRow(from, kReference, ref, [&] {
      if (Contains(questions, ref.QuestionId)) {
        references.push_back(ref);
        if (words.empty() || words.back() != ref.EntryId) words.push_back(ref.EntryId);
      }
      return true;
    });
  }
  std::vector<TEntryRec> entries;
  {
    TEntryRec entry;
    ForEachRow(from, kEntry, entry, [&] {
      if (Contains(words, entry.Id)) entries.push_back(entry);
      return true;
    });
  }
  InsertAll(to, kEntry, entries);
  InsertAll(to, kReference, references);
}

}  // namespace brain
