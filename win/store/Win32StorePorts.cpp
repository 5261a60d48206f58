#include "win/store/Win32StorePorts.h"

#include <objbase.h>
#include <memory>
#include <utility>

#include "core/base/Exception.h"
#include "core/base/Utils.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStoreFactory.h"
#include "win/base/WideText.h"
#include "win/base/WinUtils.h"

TGUID TWin32GuidSource::NewGuid() {
  GUID g{};
  HRESULT hr = ::CoCreateGuid(&g);
  if (FAILED(hr))
    throw Exception("CoCreateGuid failed: " + SystemErrorMessage(static_cast<DWORD>(hr)));
  TGUID out;
  out.D1 = g.Data1;
  out.D2 = g.Data2;
  out.D3 = g.Data3;
  for (int i = 0; i < 8; ++i) out.D4[i] = g.Data4[i];
  return out;
}

void TWin32ShowMessage::ShowMessage(const std::string& text) {
  // Captioned by the program's file name, which may hold any letters.
  std::string title = ExtractFileName(GetModuleFileNameText());
  if (auto dot = title.rfind('.'); dot != std::string::npos) title.resize(dot);
  ::MessageBoxW(::GetActiveWindow(), TextToWide(text).c_str(), Utf8ToWide(title).c_str(), MB_OK);
}

void InstallWin32StorePorts(TPortScope& scope, std::shared_ptr<IFileSystem> files,
                            const std::string& dataDir) {
  // The queue's verb stage reads the factory's dictionary; the factory opens its brains
  // with the queue. Neither reaches the other's layer: the root ties them here.
  scope.Install(&SetEntryFilterQueue, NewStandardQueue(StoreDictionarySource()));
  scope.Install(&SetDataStoreFactory,
                std::make_shared<TDataStoreFactory>(
                    TStorePorts{std::move(files), dataDir, std::make_shared<TWin32GuidSource>(),
                                std::make_shared<TWin32ShowMessage>()}));
}
