#ifndef BRIVOLAN_TESTS_WINSUPPORT_DISTRIBUTEFAKES_H_
#define BRIVOLAN_TESTS_WINSUPPORT_DISTRIBUTEFAKES_H_

#include <string>
#include <vector>

#include "core/distribute/Distribution.h"

// The distribution's save dialog, answered with one file.
class TSaveAs : public IFileDialogs {
public:
  explicit TSaveAs(std::string file) : file_(std::move(file)) {}
  bool ExecuteSave(TSaveDialogRequest& r) override {
    r.FileName = file_;
    return true;
  }

private:
  std::string file_;
};

// The distribution's boxes, kept instead of shown.
class TNoBoxes : public IDistributeBoxes {
public:
  void ErrorBox(const std::string& t) override { errors.push_back(t); }
  void InformationBox(const std::string& t) override { infos.push_back(t); }
  void SetBusy(bool) override {}
  std::vector<std::string> errors, infos;
};

#endif  // BRIVOLAN_TESTS_WINSUPPORT_DISTRIBUTEFAKES_H_
