#ifndef BRIVOLAN_CORE_AUTHORING_ENGINELIST_H_
#define BRIVOLAN_CORE_AUTHORING_ENGINELIST_H_

#include <string>
#include <vector>

class IAuthoringDialogs;

// A list of web search engines as the Web pages edit it: names and address templates in
// parallel, and the selected entry (-1 for none).
class TEngineList {
public:
  TEngineList() = default;
  TEngineList(std::vector<std::string> names, std::vector<std::string> urls);

  const std::vector<std::string>& Names() const { return names_; }
  const std::vector<std::string>& URLs() const { return urls_; }
  int Selected() const { return selected_; }
  // An index outside the list selects nothing.
  void Select(int index);

  // The editor titled "Add new search engine", empty; on OK with both fields holding
  // more than blanks, appends them as typed and selects the new entry.
  bool Add(IAuthoringDialogs& dialogs);
  // The editor titled "Edit search engine" on the selected entry; replaces it likewise.
  bool Edit(IAuthoringDialogs& dialogs);
  // Asks first; removes the selected entry (the later ones move up).
  bool Delete(IAuthoringDialogs& dialogs);

private:
  std::vector<std::string> names_;
  std::vector<std::string> urls_;
  int selected_ = -1;
};

// The engines of a new agent: the eight classic ones, each at its own search host.
TEngineList DefaultEngineList();

#endif  // BRIVOLAN_CORE_AUTHORING_ENGINELIST_H_
