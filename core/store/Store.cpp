#include "core/store/Store.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/base/CRC32.h"
#include "core/base/Exception.h"
#include "core/db/DBExceptions.h"
#include "core/db/IDataBase.h"
#include "core/profile/AgentConfig.h"
#include "core/store/BrainExchange.h"
#include "core/store/BrainTables.h"
#include "core/store/FreshCopy.h"
#include "core/store/SearchResult.h"

namespace {
struct TSearchCandidate {
  int64_t QuestionId;
  int32_t Count;
};

// The question ids met at least need times in all lists together, with that number,
// ascending by id. The others would be dropped at once, so they are never kept.
std::vector<TSearchCandidate> CountCandidates(const std::vector<std::vector<int64_t>>& lists,
                                              int32_t need) {
  std::vector<TSearchCandidate> out;
  std::vector<size_t> at(lists.size(), 0);
  for (;;) {
    bool any = false;
    int64_t low = 0;
    for (size_t i = 0; i < lists.size(); ++i) {
      if (at[i] < lists[i].size() && (!any || lists[i][at[i]] < low)) {
        low = lists[i][at[i]];
        any = true;
      }
    }
    if (!any) return out;
    int32_t count = 0;
    for (size_t i = 0; i < lists.size(); ++i)
      while (at[i] < lists[i].size() && lists[i][at[i]] == low) ++at[i], ++count;
    if (count >= need) out.push_back({low, count});
  }
}
}  // namespace

TStore::TStore(const TStorePorts& ports, const std::string& fileName,
               std::shared_ptr<IEntryFilterQueue> queue)
    : files_(ports.Files ? ports.Files : NewDefaultFileSystem()),
      fileName_(fileName),
      queue_(std::move(queue)),
      db_(brain::OpenDataBase(files_, ports.DataDir + fileName)),
      questions_(*db_, brain::kQuestion),
      entries_(*db_, brain::kEntry),
      references_(*db_, brain::kReference) {}

std::shared_ptr<ISearchResult> TStore::Search(const std::string& question) {
  auto result = std::make_shared<TSearchResult>();
  if (question.empty()) {
    brain::ForEachQuestion(*db_, [&](TQuestionRec& r) {
      result->AddRow(r.Question, r.Answer, r.URL, r.Links);
      return true;
    });
    result->Sort();
    return result;
  }
  const TWordList words = queue_->Process(question);
  if (words.empty()) return result;

  std::vector<int64_t> ids(words.size());
  for (size_t i = 0; i < words.size(); ++i) ids[i] = CalcCRC32(words[i]);
  // Every candidate met once per word: the intersection, ascending by id, is what the
  // count and its sort give. The index says when that may not hold, and then the
  // counting below runs.
  std::vector<int64_t> wanted;
  if (!brain::QuestionsWithAll(*db_, ids, wanted)) {
    // Each word's question ids arrive in ascending order (the Reference key order), so
    // the counts come from merging the sorted lists: linear in the rows met.
    std::vector<std::vector<int64_t>> lists(words.size());
    for (size_t i = 0; i < words.size(); ++i)
      brain::ForEachReference(*db_, ids[i], [&](int64_t id) { lists[i].push_back(id); });
    std::vector<TSearchCandidate> candidates =
        CountCandidates(lists, static_cast<int32_t>(words.size()));
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const TSearchCandidate& a, const TSearchCandidate& b) { return a.Count < b.Count; });
    wanted.resize(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) wanted[i] = candidates[i].QuestionId;
  }

  // The rows are read in the order they lie in the file, then put in candidate order,
  // the order the sort has always met them in. A pair whose rewrite was cut short is
  // lost, the others are not.
  constexpr uint32_t kSkipped = UINT32_MAX;
  std::vector<uint32_t> from(wanted.size(), kSkipped);
  result->Reserve(wanted.size());
  if (!brain::FindQuestions(*db_, wanted, [&](size_t i, TQuestionRec& rec) {
        from[i] = static_cast<uint32_t>(result->Count());
        result->AddRow(rec.Question, rec.Answer, rec.URL, rec.Links);
      }))
    throw Exception("DataBase corrupted");
  std::erase(from, kSkipped);
  result->Reorder(std::move(from));
  result->Sort();
  return result;
}

std::shared_ptr<IAgentConfig> TStore::GetConfig() {
  auto config = std::make_shared<TAgentConfig>();
  return config->Load(*db_);
}

std::shared_ptr<IDataBase> TStore::CloneDataBase() { return db_->Clone(); }

std::shared_ptr<IDataBase> TStore::FreshCopy(const IAgentConfig& profile) {
  auto copy = brain::NewDataBase(files_);
  copy->Create(db_->GetFileName() + ".clone", brain::BrainSchema());
  brain::CopyLiveRows(*db_, *copy, profile);
  return copy;
}

int TStore::QuestionCount() { return db_->RecordCount(brain::kQuestion); }

bool TStore::QuestionExists(const std::string& question) {
  return brain::QuestionExists(*db_, questions_, CalcCRC32(question));
}

void TStore::AddAnswer(const std::string& question, const std::string& answer,
                       const std::string& url, const std::string& links) {
  TQuestionRec row{CalcCRC32(question), question, answer, url, links};
  Add(row);
}

void TStore::Add(TQuestionRec& row) {
  if (brain::QuestionExists(*db_, questions_, row.Id)) {
    Reteach(row);
    return;
  }
  TWordList words = queue_->Process(row.Question);
  if (words.empty()) return;
  // The pair's rows in the format's order: the question, then each word's Entry row
  // where it has none (the engine leaves it out where there is one, or where two words
  // of one CRC-32 share it) and its Reference row. They go down together; their room
  // is kept from pair to pair.
  entryRows_.resize(words.size());  // the rows below point into both
  refRows_.resize(words.size());
  rows_.clear();
  rows_.push_back({brain::kQuestion, row.Fields()});
  for (size_t i = 0; i < words.size(); ++i) {
    const int64_t entryId = CalcCRC32(words[i]);
    entryRows_[i].Id = entryId;
    entryRows_[i].Text.swap(words[i]);  // the word is not needed after its row
    refRows_[i] = {entryId, row.Id, static_cast<int32_t>(i)};
    rows_.push_back({.Table = brain::kEntry, .Record = entryRows_[i].Fields(), .IfMissing = true});
    rows_.push_back({brain::kReference, refRows_[i].Fields()});
  }
  try {
    brain::InsertRows(*db_, rows_);
  } catch (...) {
    // A question listed but not found by its words would stay so: the rows of this
    // question go again (its words' Entry rows may stay, as they always do).
    try {
      for (size_t w = refRows_.size(); w-- > 0;)
        brain::DeleteReferences(*db_, refRows_[w].EntryId, row.Id);
      brain::DeleteQuestion(*db_, row.Id);
    } catch (const std::exception&) {
      // Then teaching it again mends it (Reteach); the first failure is the one to report.
    }
    throw;
  }
}

void TStore::Reteach(TQuestionRec& row) {
  // A teach cut short (the program ended part way, or taking a failed one back failed
  // too) leaves the row without some of its words' rows: the same question taught
  // again puts them back. The references of a question that only shares the id are
  // left as they are.
  TWordList words = queue_->Process(row.Question);
  bool whole = true;
  for (size_t i = 0; whole && i < words.size(); ++i)
    whole = brain::ReferenceExists(*db_, references_,
                                   {CalcCRC32(words[i]), row.Id, static_cast<int32_t>(i)});
  if (!whole) {
    TQuestionRec stored;
    try {
      if (brain::FindQuestion(*db_, row.Id, stored)) whole = stored.Question != row.Question;
    } catch (const EDBDamagedRecord&) {
      // Its text cannot be read: the update below writes it again.
    }
  }
  brain::UpdateQuestion(*db_, row);  // same text (or same CRC-32): the index stands
  if (whole) return;
  TEntryRec entry;
  for (size_t i = 0; i < words.size(); ++i) {
    TReferenceRec ref{CalcCRC32(words[i]), row.Id, static_cast<int32_t>(i)};
    if (!brain::EntryExists(*db_, entries_, ref.EntryId)) {
      entry.Id = ref.EntryId;
      entry.Text = words[i];
      brain::InsertEntry(*db_, entry);
    }
    if (!brain::ReferenceExists(*db_, references_, ref)) brain::InsertReference(*db_, ref);
  }
}

void TStore::RemoveQuestion(const std::string& question) {
  const int64_t id = CalcCRC32(question);
  for (const auto& w : queue_->Process(question)) brain::DeleteReferences(*db_, CalcCRC32(w), id);
  brain::DeleteQuestion(*db_, id);
}

void TStore::SaveConfig(IAgentConfig& config) { config.Save(*db_); }

void TStore::Export(const std::string& fileName) {
  try {
    TExchangeWriter writer(fileName, files_);
    brain::ForEachQuestion(*db_, [&](TQuestionRec& r) {
      writer.Write(r.Question, r.Answer, r.URL);
      return true;
    });
    writer.Close();
  } catch (const EDataExportException&) {
    throw;
  } catch (const std::exception& e) {
    throw EDataExportException(e.what());
  }
}

void TStore::Import(const std::string& fileName, bool overwrite) {
  try {
    TExchangeReader reader(fileName, files_);
    if (overwrite) {
      brain::DeleteAll(*db_, brain::kReference);
      brain::DeleteAll(*db_, brain::kEntry);
      brain::DeleteAll(*db_, brain::kQuestion);
    }
    // The pair's texts are lent to the row and taken back, so that neither is copied
    // and the reader keeps reusing their room.
    TExchangePair pair;
    TQuestionRec row;
    auto lend = [&] {
      row.Question.swap(pair.Question);
      row.Answer.swap(pair.Answer);
      row.URL.swap(pair.URL);
    };
    while (reader.Next(pair)) {
      lend();
      row.Id = CalcCRC32(row.Question);
      Add(row);
      lend();
    }
  } catch (const EDataImportException&) {
    throw;
  } catch (const std::exception& e) {
    throw EDataImportException(e.what());
  }
}
