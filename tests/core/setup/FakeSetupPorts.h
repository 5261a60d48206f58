/*
 * In-memory implementations of the installer's ports, which TFakeSetupSystem wires together so
 * that Ports() hands the installer pointers to one shared file system, registry, shell, COM server
 * and confirmation. Registry keys live in one map whose ids join the root number and the
 * lower-cased path, each holding values by lower-cased name; the key objects that OpenKey and
 * CreateKey return write straight back into that map. Each registry change and each server
 * registration first calls a BeforeChange hook, so a test can make any single change throw before
 * it is made, and DenyCreate, FailWrites, SetReadOnly and the public flags force other failures.
 * The shell saves shortcuts as text files in the shared file system, and the other classes record
 * calls, questions and progress events for tests to compare.
 */
#ifndef BRIVOLAN_TESTS_CORE_SETUP_FAKESETUPPORTS_H_
#define BRIVOLAN_TESTS_CORE_SETUP_FAKESETUPPORTS_H_

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/base/CodePage.h"
#include "core/base/Exception.h"
#include "core/files/MemoryFileSystem.h"
#include "core/setup/SetupPorts.h"

// An in-memory registry: keys by root and lower-cased path, values by lower-cased name.
class TFakeRegistry : public ISetupRegistry {
public:
  // Binary says which of Text or Data holds the value: WriteString stores Text with Binary false,
  // WriteBinary stores Data with Binary true, and the other field stays empty.
  struct TValue {
    bool Binary = false;
    std::string Text;
    std::vector<uint8_t> Data;
  };
  using TKeyValues = std::map<std::string, TValue>;

  // Looks the key up by its id, so the case of the path does not matter, while the same path under
  // two roots gives two different keys.
  bool KeyExists(uint32_t root, const std::string& key) override {
    return keys_.count(Id(root, key)) > 0;
  }
  std::unique_ptr<ISetupRegKey> OpenKey(uint32_t root, const std::string& key,
                                        bool write) override {
    // A missing key opens as null, and so does a write open of a key marked read-only; read opens
    // of a read-only key still succeed.
    if (!KeyExists(root, key) || (write && readOnly_.count(Id(root, key)))) return nullptr;
    return std::make_unique<TKey>(*this, Id(root, key));
  }
  std::unique_ptr<ISetupRegKey> CreateKey(uint32_t root, const std::string& key) override {
    // A denied creation returns before the hook runs, so it is not counted as a change.
    if (denyCreate_) return nullptr;
    Changing();
    // Creates the key and every ancestor: for "A\\B" it makes "A" when i is 1 and "A\\B" when i
    // reaches the end at 3; operator[] leaves keys that already exist, with their values,
    // untouched.
    for (size_t i = 0; i <= key.size(); ++i)
      if (i == key.size() || key[i] == '\\') keys_[Id(root, key.substr(0, i))];
    // Returns a writable open, which is still null when the key was marked read-only.
    return OpenKey(root, key, true);
  }
  bool DeleteKeyTree(uint32_t root, const std::string& key) override {
    std::string id = Id(root, key);
    Changing();
    bool found = false;
    // The key and all keys below it are removed; matching on id plus a backslash keeps a sibling
    // such as "a\\bc" when "a\\b" is deleted. The hook runs even when nothing matches.
    for (auto it = keys_.begin(); it != keys_.end();)
      if (it->first == id || it->first.starts_with(id + "\\")) {
        it = keys_.erase(it);
        found = true;
      } else {
        ++it;
      }
    return found;
  }
  bool DeleteEmptyKey(uint32_t root, const std::string& key) override {
    std::string id = Id(root, key);
    auto it = keys_.find(id);
    // A key that has values or any key below it is kept and false returned; only a deletion that
    // will happen passes the hook.
    if (it == keys_.end() || !it->second.empty()) return false;
    for (const auto& [other, values] : keys_)
      if (other.starts_with(id + "\\")) return false;
    Changing();
    keys_.erase(it);
    return true;
  }

  // Test helpers.
  void Put(uint32_t root, const std::string& key, const std::string& name,
           const std::string& text) {
    // Goes through CreateKey and WriteString, so parents appear as keys and the BeforeChange hook
    // sees each step.
    CreateKey(root, key)->WriteString(name, text);
  }
  // Reads the stored value whatever its kind, ignoring read-only marks; the pointer lasts until
  // the map next changes.
  const TValue* Value(uint32_t root, const std::string& key, const std::string& name) {
    auto k = keys_.find(Id(root, key));
    if (k == keys_.end()) return nullptr;
    auto v = k->second.find(AsciiLowerCase(name));
    return v == k->second.end() ? nullptr : &v->second;
  }
  // Counts every key id, including the ancestors CreateKey made.
  size_t KeyCount() const { return keys_.size(); }
  void SetReadOnly(uint32_t root, const std::string& key) { readOnly_.insert(Id(root, key)); }
  void DenyCreate() { denyCreate_ = true; }
  void FailWrites() { failWrites_ = true; }
  // Called before every change; what it raises fails that change before it is made.
  std::function<void()> BeforeChange;
  // Each id comes back as the root number, a colon and the lower-cased path.
  std::set<std::string> Keys() const {
    std::set<std::string> r;
    for (const auto& [id, values] : keys_) r.insert(id);
    return r;
  }
  // Every value as "key|name=text", to compare whole registries.
  std::set<std::string> Values() const {
    // Binary values appear with empty text, since only Text is joined in.
    std::set<std::string> r;
    for (const auto& [id, values] : keys_)
      for (const auto& [name, v] : values) r.insert(id + "|" + name + "=" + v.Text);
    return r;
  }

private:
  void Changing() {
    if (BeforeChange) BeforeChange();
  }
  class TKey : public ISetupRegKey {
  public:
    TKey(TFakeRegistry& r, std::string id) : r_(r), id_(std::move(id)) {}
    void WriteString(const std::string& name, const std::string& value) override {
      // The write failure is raised before the hook, so a refused write never reaches
      // BeforeChange.
      if (r_.failWrites_) throw Exception("Access is denied");
      r_.Changing();
      r_.keys_[id_][AsciiLowerCase(name)] = TValue{false, value, {}};
    }
    void WriteBinary(const std::string& name, const std::vector<uint8_t>& data) override {
      if (r_.failWrites_) throw Exception("Access is denied");
      r_.Changing();
      r_.keys_[id_][AsciiLowerCase(name)] = TValue{true, {}, data};
    }
    std::optional<std::string> ReadString(const std::string& name) override {
      // operator[] gives an empty value map when the id has no entry, so the lookup below then
      // finds nothing.
      auto& vals = r_.keys_[id_];
      auto v = vals.find(AsciiLowerCase(name));
      if (v == vals.end() || v->second.Binary) return std::nullopt;
      return v->second.Text;
    }
    bool DeleteValue(const std::string& name) override {
      r_.Changing();
      // Runs the hook even when the value is missing, and returns whether one was removed;
      // failWrites_ is not consulted here.
      return r_.keys_[id_].erase(AsciiLowerCase(name)) > 0;
    }

  private:
    TFakeRegistry& r_;
    std::string id_;
  };
  // Root 2147483649 with "Software\\X" gives "2147483649:software\\x", the form Keys() lists.
  static std::string Id(uint32_t root, const std::string& key) {
    return std::to_string(root) + ":" + AsciiLowerCase(key);
  }
  std::map<std::string, TKeyValues> keys_;
  // Ids listed here only block opens for writing.
  std::set<std::string> readOnly_;
  bool denyCreate_ = false;
  bool failWrites_ = false;
};

// Shortcuts become small text files, so the file system shows them.
class TFakeShell : public ISetupShell {
public:
  // Keeps a reference, so the file system must outlive the shell.
  explicit TFakeShell(TMemoryFileSystem& fs) : fs_(fs) {}
  std::string SpecialFolderPath(int csidl) override {
    auto it = folders.find(csidl);
    // An unknown folder number gives an empty path.
    return it == folders.end() ? std::string() : it->second;
  }
  void SaveLink(const TShellLink& link, const std::string& linkFile) override {
    if (failLinks) throw Exception("The shell could not save the shortcut");
    // The link file holds "Target|Arguments|WorkingDir"; with no arguments this reads like
    // "C:\\Programs\\Brivolan\\Agent.exe||C:\\Programs\\Brivolan\\". A forced failure throws
    // before anything is written.
    fs_.PutFile(linkFile, link.Target + "|" + link.Arguments + "|" + link.WorkingDir);
  }
  std::string BrowseForFolder(const std::string& title, unsigned flags) override {
    // Records the request as "title/flags", e.g. "Select folder/1".
    lastBrowse = title + "/" + std::to_string(flags);
    return browseResult;
  }
  std::string ExpandEnvironment(const std::string& s) override {
    std::string r = s;
    // Each variable is replaced at every place it appears, case-sensitively, in map order:
    // "%SystemDrive%\\PF" becomes "C:\\PF".
    for (const auto& [name, value] : env)
      for (size_t p; (p = r.find("%" + name + "%")) != std::string::npos;)
        r.replace(p, name.size() + 2, value);
    return r;
  }
  bool IsWindowsNT() override { return nt; }
  std::string NowText() override { return now; }

  std::map<int, std::string> folders{{kCsidlDesktopDirectory, "C:\\Users\\u\\Desktop"},
                                     {kCsidlPrograms, "C:\\Users\\u\\Start Menu\\Programs"}};
  std::map<std::string, std::string> env{{"SystemDrive", "C:"}};
  // The text the installer writes into the journal's header line.
  std::string now = "15.12.2026 12:00:00";
  std::string browseResult, lastBrowse;
  bool nt = true;
  bool failLinks = false;

private:
  TMemoryFileSystem& fs_;
};

// Registration is a set of file names; the results can be forced.
class TFakeComServer : public ISetupComServer {
public:
  TServerCall Register(const std::string& fileName) override {
    // The hook runs before the call is recorded, so a throwing hook leaves calls and registered
    // unchanged; Unregister has no hook.
    if (BeforeChange) BeforeChange();
    calls.push_back("register " + fileName);
    // Only an Ok result adds the file; any forced failure is still recorded in calls.
    if (registerResult == TServerCall::Ok) registered.insert(fileName);
    return registerResult;
  }
  TServerCall Unregister(const std::string& fileName) override {
    calls.push_back("unregister " + fileName);
    if (unregisterResult == TServerCall::Ok) registered.erase(fileName);
    return unregisterResult;
  }
  bool HasProgID(const TGUID&) override {
    // A forced failure takes precedence over hasProgID.
    if (progIdFails) throw Exception("Catastrophic failure");
    return hasProgID;
  }
  std::function<void()> BeforeChange;
  std::set<std::string> registered;
  std::vector<std::string> calls;
  TServerCall registerResult = TServerCall::Ok, unregisterResult = TServerCall::Ok;
  bool hasProgID = true, progIdFails = false;
};

// Answers from a list (then No), remembering the questions.
class TFakeConfirm : public ISetupConfirm {
public:
  bool Confirm(const std::string& text) override {
    questions.push_back(text);
    // Each question is recorded even when no answers remain, in which case the answer is No.
    if (answers.empty()) return false;
    bool a = answers.front();
    // Answers are used from the front, one per question.
    answers.erase(answers.begin());
    return a;
  }
  std::vector<bool> answers;
  std::vector<std::string> questions;
};

class TFakeProgress : public ISetupProgress {
public:
  void SetRange(int mn, int mx) override {
    // Events are kept as text in call order, such as "range 0..6", "show", "pos 0".
    events.push_back("range " + std::to_string(mn) + ".." + std::to_string(mx));
  }
  void SetPosition(int p) override { events.push_back("pos " + std::to_string(p)); }
  void Show() override { events.push_back("show"); }
  std::vector<std::string> events;
};

// Every fake wired together.
struct TFakeSetupSystem {
  TMemoryFileSystem files;
  TFakeRegistry registry;
  // Declared after files because it is built with a reference to them.
  TFakeShell shell{files};
  TFakeComServer com;
  TFakeConfirm confirm;
  TFakeProgress progress;
  // Progress is not among the ports; tests pass it to the installation separately.
  TSetupPorts Ports() { return TSetupPorts{&files, &registry, &shell, &com, &confirm}; }
};

#endif  // BRIVOLAN_TESTS_CORE_SETUP_FAKESETUPPORTS_H_
