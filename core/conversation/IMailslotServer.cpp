/*
 * Creates mailslot servers through one replaceable static factory. A missing factory or a null
 * server raises, and the setter returns the previous factory.
 */
#include "core/conversation/IMailslotServer.h"

#include <utility>

#include "core/base/Exception.h"

namespace {
TMailslotServerFactory& Factory() {
  static TMailslotServerFactory factory;
  return factory;
}
}  // namespace

std::unique_ptr<IMailslotServer> CreateMailslotServer(const std::string& name) {
  std::unique_ptr<IMailslotServer> server = Factory() ? Factory()(name) : nullptr;
  if (!server) throw Exception("No mailslot service is available");
  return server;
}

TMailslotServerFactory SetMailslotServerFactory(TMailslotServerFactory factory) {
  return std::exchange(Factory(), std::move(factory));
}
