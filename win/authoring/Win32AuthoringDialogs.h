#ifndef BRIVOLAN_WIN_AUTHORING_WIN32AUTHORINGDIALOGS_H_
#define BRIVOLAN_WIN_AUTHORING_WIN32AUTHORINGDIALOGS_H_

#include <functional>

#include "core/authoring/AuthoringPorts.h"
#include "win/base/Win.h"

// The boxes and dialogs of an authoring window, owned by that window.
class TWin32AuthoringDialogs : public IAuthoringDialogs {
public:
  // owner() is asked at every call: the window exists only after its model is made.
  explicit TWin32AuthoringDialogs(std::function<HWND()> owner) : owner_(std::move(owner)) {}
  void Error(const std::string& text) override;
  void Information(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  bool OpenFile(TOpenFileRequest& request) override;
  bool EditSearchEngine(const std::string& caption, std::string& name, std::string& url) override;

private:
  std::function<HWND()> owner_;
};

#endif  // BRIVOLAN_WIN_AUTHORING_WIN32AUTHORINGDIALOGS_H_
