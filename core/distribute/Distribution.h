#ifndef BRIVOLAN_CORE_DISTRIBUTE_DISTRIBUTION_H_
#define BRIVOLAN_CORE_DISTRIBUTE_DISTRIBUTION_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/agent/PermissionDisplay.h"
#include "core/distribute/DistributePorts.h"
#include "core/print/IFileDialogs.h"

class IAgentConfig;
class IDataStore;
class TInstallBundle;

// The texts of the distribution window.
namespace distribute_text {
inline constexpr char kCaption[] = "Agent Distribution";
inline constexpr char kGroup[] = " Grant permissions ";
inline constexpr char kSaveTitle[] = "Save distributive";
inline constexpr char kSuccess[] = "Distributive successfully created";
inline constexpr char kRenameFailed[] = "Couldn't write the setup file \"%s\"";
}  // namespace distribute_text

// The distribution window's logic: the rights to grant, one row per right, and the
// build of a setup file holding the program files and a copy of the agent's brain whose
// profile carries exactly the ticked rights. Bound to one agent's brain and its profile
// as held in memory for as long as it lives. User-interface thread only.
class TDistribution {
public:
  // appDir: the program folder with its "\"; the sources of the setup file lie in it.
  TDistribution(const TDistributePorts& ports, std::shared_ptr<IDataStore> store,
                std::shared_ptr<IAgentConfig> config, std::string appDir);
  TDistribution(const TDistribution&) = delete;
  TDistribution& operator=(const TDistribution&) = delete;

  // Rows in display order: a right the agent holds shows ticked and enabled, any other
  // unticked and disabled, so it cannot be passed on.
  std::string RowText(int row) const { return PermissionNames.at(static_cast<size_t>(row)); }
  bool RowChecked(int row) const { return checked_.at(static_cast<size_t>(row)); }
  bool RowEnabled(int row) const { return enabled_.at(static_cast<size_t>(row)); }
  // A disabled row keeps its state.
  void SetRowChecked(int row, bool checked);
  // OK is enabled only for an agent that may be distributed.
  bool OkEnabled() const;
  // The rights of the ticked rows; nothing else (bits 8 to 15 are clear).
  uint16_t Rights() const;

  // appDir + "setup_" + the agent's name with every character a file name may not hold
  // (blanks too) replaced by "_" + ".exe".
  std::string ProposedFileName() const;
  TSaveDialogRequest SaveRequest() const;

  // OK: asks for the setup file, builds it with the hourglass shown and reports a
  // complete build. The window closes afterwards; an exception the build raises passes.
  void Ok();
  // Writes the setup file under a temporary name in the chosen folder and gives it its
  // name only once it is complete; a failed build leaves no setup file and no copy of
  // the brain. True when the file was completed. Failures the user can act on are shown
  // in an error box; a brain that cannot be copied raises.
  bool BuildDistributive(const std::string& fileName);

private:
  bool AddEntries(TInstallBundle& bundle, const std::string& cloneFile);

  TDistributePorts ports_;
  std::shared_ptr<IDataStore> store_;
  std::shared_ptr<IAgentConfig> config_;
  std::string appDir_;
  std::array<bool, kPermissionCount> checked_{};
  std::array<bool, kPermissionCount> enabled_{};
};

#endif  // BRIVOLAN_CORE_DISTRIBUTE_DISTRIBUTION_H_
