#ifndef BRIVOLAN_CORE_STORE_DATASTOREFACTORY_H_
#define BRIVOLAN_CORE_STORE_DATASTOREFACTORY_H_

#include <functional>
#include <memory>
#include <string>

#include "core/store/IDataStoreFactory.h"
#include "core/store/StorePorts.h"

class ILauncherConfig;

class TDataStoreFactory : public IDataStoreFactory {
public:
  using TSettingsSource = std::function<std::shared_ptr<ILauncherConfig>()>;
  // Brains, the dictionary and new brains' names and failures through ports. The
  // settings are asked for the current agent id at every GetCurrentStore; by default
  // they are the process-wide GetLauncherConfig.
  explicit TDataStoreFactory(TStorePorts ports, TSettingsSource settings = {});
  TDataStoreFactory(const TDataStoreFactory&) = delete;
  TDataStoreFactory& operator=(const TDataStoreFactory&) = delete;

  std::shared_ptr<IDictionary> GetDictionary() override;
  std::shared_ptr<IDataStore> GetCurrentStore() override;
  std::shared_ptr<IDataStore> CreateStore() override;
  bool DeleteCurrentStore() override;
  void Reset() override;

private:
  TStorePorts ports_;
  TSettingsSource settings_;
  std::shared_ptr<IDataStore> store_;
  std::string storeId_;
  std::shared_ptr<IDictionary> dictionary_;
};

#endif  // BRIVOLAN_CORE_STORE_DATASTOREFACTORY_H_
