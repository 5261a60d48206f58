// Native tool for scripts/kill-stress.sh: teaches a real brain file until it is killed,
// and checks what the brain kept afterwards.
//   brainstress teach <folder> <seed>  teaches, edits, renames, deletes and imports in
//                                      <folder>/stress.db, without end; every store
//                                      call is noted in <folder>/stress.log before it
//                                      starts ("B ...") and once it returned ("D")
//   brainstress check <folder>         opens the brain and checks that every call noted
//                                      as returned holds: each pair taught is found by
//                                      its words as taught, each one removed is gone and
//                                      nothing else is listed; the call cut short is then
//                                      made again and must make its pairs whole
// The folder holds agent.dic. Exit code 0 when the brain is sound, 1 when it is not.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/CRC32.h"
#include "core/base/Utils.h"
#include "core/db/DataBase.h"
#include "core/files/PosixFileSystem.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/store/BrainExchange.h"
#include "core/store/BrainTables.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStoreFactory.h"
#include "core/store/Store.h"

namespace {

const char kBrain[] = "stress.db";

struct TPair {
  std::string Question, Answer;
};

// One store call: T teach (one pair), R remove, I import (a file's pairs).
struct TCall {
  char Kind = 0;
  std::string File;
  std::vector<TPair> Pairs;
  bool Returned = false;
};

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream s(line);
  for (std::string f; std::getline(s, f, '\t');) out.push_back(f);
  return out;
}

// The log as calls; a line cut by the kill is not one.
std::vector<TCall> ReadLog(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  std::vector<TCall> calls;
  size_t at = 0;
  for (size_t nl; (nl = all.find('\n', at)) != std::string::npos; at = nl + 1) {
    const std::vector<std::string> f = Split(all.substr(at, nl - at));
    if (f.empty()) continue;
    if (f[0] == "D") {
      if (!calls.empty()) calls.back().Returned = true;
      continue;
    }
    TCall c;
    c.Kind = f.size() > 1 ? f[1][0] : 0;
    size_t i = 2;
    if (c.Kind == 'I' && f.size() > 2) c.File = f[i++];
    for (; i + 1 < f.size(); i += 2) c.Pairs.push_back({f[i], f[i + 1]});
    if (c.Kind == 'R' && i < f.size()) c.Pairs.push_back({f[i], ""});
    calls.push_back(std::move(c));
  }
  return calls;
}

class TLog {
public:
  explicit TLog(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {}
  ~TLog() { ::close(fd_); }
  // One write per line: a kill leaves it whole or not there.
  void Line(const std::string& line) {
    const std::string l = line + "\n";
    if (::write(fd_, l.data(), l.size()) != ssize_t(l.size())) std::exit(3);
  }

private:
  int fd_;
};

std::string Begin(const TCall& c) {
  std::string l = std::string("B\t") + c.Kind;
  if (c.Kind == 'I') l += "\t" + c.File;
  for (const TPair& p : c.Pairs) l += "\t" + p.Question + (c.Kind == 'R' ? "" : "\t" + p.Answer);
  return l;
}

void Run(IDataStore& store, const std::string& folder, const TCall& c) {
  if (c.Kind == 'T') store.AddAnswer(c.Pairs[0].Question, c.Pairs[0].Answer, "", "");
  if (c.Kind == 'R') store.RemoveQuestion(c.Pairs[0].Question);
  if (c.Kind == 'I') store.Import(folder + c.File, false);
}

// Questions of a few words from a vocabulary drawn with Zipf-like frequencies, so that
// common words have long runs of references across many index blocks.
class TWords {
public:
  explicit TWords(unsigned seed) : rng_(seed) {
    const char* syll[] = {"ka", "lo", "mi", "ne",  "ru",  "sa",  "ti",
                          "vo", "pe", "da", "gor", "lin", "tem", "bar"};
    std::uniform_int_distribution<int> s(0, 13), len(2, 4);
    while (vocab_.size() < 3000) {
      std::string w;
      for (int i = len(rng_); i > 0; --i) w += syll[s(rng_)];
      vocab_.push_back(w);
    }
  }
  std::string Question(long n) {
    std::string q;
    for (int i = Pick(2, 6); i > 0; --i) {
      const double u = std::uniform_real_distribution<double>(0, 1)(rng_);
      q += vocab_[size_t(std::pow(u, 3.0) * double(vocab_.size() - 1))] + " ";
    }
    return q + "n" + std::to_string(n);
  }
  std::string Answer(long n) {
    return "answer " + std::to_string(n) + " " + std::string(size_t(Pick(0, 300)), 'a');
  }
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

private:
  std::mt19937 rng_;
  std::vector<std::string> vocab_;
};

std::shared_ptr<IEntryFilterQueue> Queue() { return NewStandardQueue(StoreDictionarySource()); }

int Teach(const TStorePorts& ports, unsigned seed) {
  const std::string& folder = ports.DataDir;
  if (!ports.Files->FileExists(folder + kBrain)) {
    auto made = TDataStoreFactory(ports).CreateStore();
    const std::string name = made->GetFileName();
    made.reset();
    if (std::rename((folder + name).c_str(), (folder + kBrain).c_str()) != 0) return 1;
  }
  // What the calls before left, so that edits, renames and deletes pick stored pairs.
  std::map<std::string, std::string> stored;
  // The ids of every question ever taught: a new one never shares its CRC-32 with one of
  // them (the store would take it for that question, as it should, and this check
  // would not).
  std::set<int64_t> ids;
  long n = 0;
  for (const TCall& c : ReadLog(folder + "stress.log")) {
    for (const TPair& p : c.Pairs) {
      if (c.Kind == 'R')
        stored.erase(p.Question);
      else
        stored[p.Question] = p.Answer;
      ids.insert(CalcCRC32(p.Question));
    }
    n += long(c.Pairs.size());
  }
  auto fresh = [&](std::string q) {
    while (!ids.insert(CalcCRC32(q)).second) q += "x";
    return q;
  };
  TStore store(ports, kBrain, Queue());
  TLog log(folder + "stress.log");
  TWords words(seed);
  std::vector<std::string> questions(stored.size());
  size_t k = 0;
  for (const auto& [q, a] : stored) questions[k++] = q;
  auto any = [&] { return questions[size_t(words.Pick(0, int(questions.size()) - 1))]; };
  for (long imports = 0;; ++n) {
    TCall c;
    const int what = words.Pick(0, 99);
    if (what < 70 || questions.size() < 20) {
      c = {'T', "", {{fresh(words.Question(n)), words.Answer(n)}}};
      questions.push_back(c.Pairs[0].Question);
    } else if (what < 82) {
      c = {'T', "", {{any(), words.Answer(n)}}};  // an answer edited
    } else if (what < 88) {
      // A rename as the brain editor does it: the new text, then the old one goes.
      const std::string old = any();
      c = {'T', "", {{fresh(old + " x"), words.Answer(n)}}};
      log.Line(Begin(c));
      Run(store, folder, c);
      log.Line("D");
      questions.push_back(c.Pairs[0].Question);
      c = {'R', "", {{old, ""}}};
    } else if (what < 97) {
      c = {'R', "", {{any(), ""}}};
    } else {
      c.Kind = 'I';
      c.File = "import" + std::to_string(seed) + "-" + std::to_string(imports++) + ".brn";
      TExchangeWriter writer(folder + c.File, ports.Files);
      for (int i = 0; i < 30; ++i, ++n) {
        TPair p{i % 5 ? fresh(words.Question(n)) : any(), words.Answer(n)};
        writer.Write(p.Question, p.Answer, "");
        c.Pairs.push_back(p);
        questions.push_back(p.Question);
      }
      writer.Close();
    }
    log.Line(Begin(c));
    Run(store, folder, c);
    log.Line("D");
  }
}

bool Holds(IDataStore& store, const std::string& q, const std::string& answer) {
  auto r = store.Search(q);
  for (int i = 0; i < r->Count(); ++i)
    if (r->Question(i) == q) return r->Answer(i) == answer;
  return false;
}

int Check(const TStorePorts& ports) {
  const std::string& folder = ports.DataDir;
  std::vector<TCall> calls = ReadLog(folder + "stress.log");
  std::map<std::string, std::string> want;
  std::set<std::string> open;  // the pairs of a call cut short
  const TCall* cut = nullptr;
  for (const TCall& c : calls) {
    for (const TPair& p : c.Pairs) {
      if (!c.Returned) {
        open.insert(p.Question);
        continue;
      }
      open.erase(p.Question);
      if (c.Kind == 'R')
        want.erase(p.Question);
      else
        want[p.Question] = p.Answer;
    }
    if (!c.Returned) cut = &c;
  }
  int bad = 0;
  auto fail = [&](const std::string& what) {
    if (++bad <= 10) std::fprintf(stderr, "brainstress: %s\n", what.c_str());
  };
  try {
    TStore store(ports, kBrain, Queue());
    auto listed = store.Search("");
    std::set<std::string> seen;
    for (int i = 0; i < listed->Count(); ++i) seen.insert(listed->Question(i));
    for (const auto& [q, a] : want)
      if (!open.count(q) && (!seen.count(q) || !Holds(store, q, a)))
        fail("not found as taught: " + q);
    for (const std::string& q : seen)
      if (!want.count(q) && !open.count(q)) fail("listed but removed or never taught: " + q);
    // The call cut short, made again, makes its pairs whole.
    if (cut && cut == &calls.back()) {
      Run(store, folder, *cut);
      TLog(folder + "stress.log").Line("D");
      for (const TPair& p : cut->Pairs)
        if (cut->Kind == 'R' ? store.QuestionExists(p.Question)
                             : !Holds(store, p.Question, p.Answer))
          fail("not whole when made again: " + p.Question);
    }
    std::printf("brainstress: %zu pairs kept, %zu calls, %d faults%s\n", want.size(), calls.size(),
                bad, cut ? ", one call cut short" : "");
  } catch (const std::exception& e) {
    fail(std::string("the brain fails: ") + e.what());
  }
  return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if ((mode != "teach" || argc != 4) && (mode != "check" || argc != 3)) {
    std::fprintf(stderr, "usage: brainstress teach <folder> <seed> | check <folder>\n");
    return 2;
  }
  const TStorePorts ports{std::make_shared<TPosixFileSystem>(), std::string(argv[2]) + "/"};
  SetDataStoreFactory(std::make_shared<TDataStoreFactory>(ports));
  SetEntryFilterQueue(Queue());
  try {
    return mode == "teach" ? Teach(ports, unsigned(std::strtoul(argv[3], nullptr, 10)))
                           : Check(ports);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brainstress: %s\n", e.what());
    return 1;
  }
}
