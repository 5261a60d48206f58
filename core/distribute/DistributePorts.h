#ifndef BRIVOLAN_CORE_DISTRIBUTE_DISTRIBUTEPORTS_H_
#define BRIVOLAN_CORE_DISTRIBUTE_DISTRIBUTEPORTS_H_

#include <string>

class IFileDialogs;
class IFileTree;

// The distribution window's boxes and cursor, owned by the window.
class IDistributeBoxes {
public:
  virtual ~IDistributeBoxes() = default;
  virtual void ErrorBox(const std::string& text) = 0;
  virtual void InformationBox(const std::string& text) = 0;
  // The hourglass while a setup file is written.
  virtual void SetBusy(bool busy) = 0;
};

// What the distribution logic reaches outside itself. Not owned; each must outlive it.
struct TDistributePorts {
  IFileTree* Files = nullptr;
  IFileDialogs* Dialogs = nullptr;
  IDistributeBoxes* Boxes = nullptr;
};

#endif  // BRIVOLAN_CORE_DISTRIBUTE_DISTRIBUTEPORTS_H_
