/*
 * Holds search engines as two parallel vectors of names and URL templates. The constructor makes
 * them the same length, and Add and Delete change both together. The selected index is -1 or
 * points to a valid entry. Add and Edit work on copies through the dialog and refuse any entry
 * whose name or URL is only blanks. Delete asks before removing and then clears the selection.
 */
#include "core/authoring/EngineList.h"

#include <utility>

#include "core/authoring/AuthoringPorts.h"
#include "core/authoring/AuthoringTexts.h"
#include "core/base/Utils.h"

namespace {
bool IsComplete(const std::string& name, const std::string& url) {
  return !Trim(name).empty() && !Trim(url).empty();
}
}  // namespace

TEngineList::TEngineList(std::vector<std::string> names, std::vector<std::string> urls)
    : names_(std::move(names)), urls_(std::move(urls)) {
  // Makes the lengths match: extra URLs are dropped and missing ones become empty. With three
  // names and two URLs, the third URL is "".
  urls_.resize(names_.size());
}

void TEngineList::Select(int index) {
  selected_ = index >= 0 && index < static_cast<int>(names_.size()) ? index : -1;
}

bool TEngineList::Add(IAuthoringDialogs& dialogs) {
  std::string name, url;
  if (!dialogs.EditSearchEngine(authoring_text::kAddEngine, name, url) || !IsComplete(name, url))
    return false;
  names_.push_back(name);
  urls_.push_back(url);
  selected_ = static_cast<int>(names_.size()) - 1;
  return true;
}

bool TEngineList::Edit(IAuthoringDialogs& dialogs) {
  if (selected_ < 0) return false;
  const int index = selected_;
  // The dialog edits copies, so a cancel or an incomplete entry leaves the list unchanged.
  std::string name = names_[index], url = urls_[index];
  if (!dialogs.EditSearchEngine(authoring_text::kEditEngine, name, url) || !IsComplete(name, url))
    return false;
  names_[index] = name;
  urls_[index] = url;
  return true;
}

bool TEngineList::Delete(IAuthoringDialogs& dialogs) {
  if (selected_ < 0) return false;
  const int index = selected_;
  if (!dialogs.Confirm(authoring_text::kDeleteEngine)) return false;
  names_.erase(names_.begin() + index);
  urls_.erase(urls_.begin() + index);
  // The selection is cleared rather than moved, so Edit and Delete do nothing until something is
  // selected again.
  selected_ = -1;
  return true;
}

// Each template holds a "%s" where the search text goes.
TEngineList DefaultEngineList() {
  // Hosts that answer searches today use https; the closed ones keep their old host,
  // which still redirects to a live engine.
  return TEngineList(
      {"Google", "Yahoo", "Altavista", "Ask Jeeves", "About", "Lycos", "AllTheWeb", "AOL Anywhere"},
      {"https://www.google.com/search?q=%s", "https://search.yahoo.com/bin/search?p=%s",
       "http://www.altavista.com/sites/search/web?q=%s",
       "https://www.ask.com/main/askjeeves.asp?ask=%s",
       "http://search.about.com/fullsearch.htm?terms=%s",
       "https://search.lycos.com/default.asp?query=%s", "http://www.alltheweb.com/search?q=%s",
       "https://search.aol.com/dirsearch.adp?query=%s"});
}
