#include "core/store/Store.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/base/CRC32.h"
#include "core/base/Exception.h"
#include "core/base/Utils.h"
#include "core/db/IDataBase.h"
#include "core/profile/TAgentConfig.h"
#include "core/store/BrainExchange.h"
#include "core/store/BrainTables.h"
#include "core/store/TSearchResult.h"

namespace {
struct TSearchCandidate {
  int64_t QuestionId;
  int32_t Count;
};

TQARec ToQA(TQuestionRec&& r) {
  return TQARec{std::move(r.Question), std::move(r.Answer), std::move(r.URL), std::move(r.Links)};
}
}  // namespace

TStore::TStore(const std::string& fileName, std::shared_ptr<IEntryFilterQueue> queue)
    : fileName_(fileName), queue_(std::move(queue)), db_(brain::OpenDataBase(DataDir + fileName)) {}

std::shared_ptr<ISearchResult> TStore::Search(const std::string& question) {
  auto result = std::make_shared<TSearchResult>();
  if (question.empty()) {
    brain::ForEachQuestion(*db_, [&](TQuestionRec& r) {
      result->Add(ToQA(std::move(r)));
      return true;
    });
    result->Sort();
    return result;
  }
  const TWordList words = queue_->Process(question);
  if (words.empty()) return result;

  // Candidates in order of first meeting; the map finds a question's candidate in
  // constant time however many questions a word has.
  std::vector<TSearchCandidate> candidates;
  std::unordered_map<int64_t, size_t> slot;
  for (const auto& w : words) {
    brain::ForEachReference(*db_, CalcCRC32(w), [&](int64_t questionId) {
      auto [it, added] = slot.try_emplace(questionId, candidates.size());
      if (added)
        candidates.push_back({questionId, 1});
      else
        ++candidates[it->second].Count;
    });
  }
  const int32_t need = static_cast<int32_t>(words.size());
  std::erase_if(candidates, [need](const TSearchCandidate& c) { return c.Count < need; });
  std::sort(candidates.begin(), candidates.end(), [](const TSearchCandidate& a, const TSearchCandidate& b) {
    return a.Count != b.Count ? a.Count < b.Count : a.QuestionId < b.QuestionId;
  });

  result->Reserve(candidates.size());
  TQuestionRec rec;
  for (const auto& c : candidates) {
    if (!brain::FindQuestion(*db_, c.QuestionId, rec)) throw Exception("DataBase corrupted");
    result->Add(ToQA(std::move(rec)));
  }
  result->Sort();
  return result;
}

std::shared_ptr<IAgentConfig> TStore::GetConfig() {
  auto config = std::make_shared<TAgentConfig>();
  return config->Load(*db_);
}

std::shared_ptr<IDataBase> TStore::CloneDataBase() { return db_->Clone(); }

int TStore::QuestionCount() { return db_->RecordCount(brain::kQuestion); }

bool TStore::QuestionExists(const std::string& question) {
  return brain::QuestionExists(*db_, CalcCRC32(question));
}

void TStore::AddAnswer(const std::string& question, const std::string& answer,
                       const std::string& url, const std::string& links) {
  TQuestionRec row{CalcCRC32(question), question, answer, url, links};
  if (brain::QuestionExists(*db_, row.Id)) {
    brain::UpdateQuestion(*db_, row);  // same text (or same CRC-32): the index stands
    return;
  }
  const TWordList words = queue_->Process(question);
  if (words.empty()) return;
  brain::InsertQuestion(*db_, row);
  for (size_t i = 0; i < words.size(); ++i) {
    const int64_t entryId = CalcCRC32(words[i]);
    if (!brain::EntryExists(*db_, entryId)) {
      TEntryRec entry{entryId, words[i]};
      brain::InsertEntry(*db_, entry);
    }
    TReferenceRec ref{entryId, row.Id, static_cast<int32_t>(i)};
    brain::InsertReference(*db_, ref);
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
    TExchangeWriter writer(fileName);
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
    TExchangeReader reader(fileName);
    if (overwrite) {
      brain::DeleteAll(*db_, brain::kReference);
      brain::DeleteAll(*db_, brain::kEntry);
      brain::DeleteAll(*db_, brain::kQuestion);
    }
    TExchangePair pair;
    while (reader.Next(pair)) AddAnswer(pair.Question, pair.Answer, pair.URL, std::string());
  } catch (const EDataImportException&) {
    throw;
  } catch (const std::exception& e) {
    throw EDataImportException(e.what());
  }
}
