/*
 * Reads the profile window's values and lays them out. ReadProfileTexts wraps the store and speech
 * engine in callables, adds the time, the decimal separator and the version texts, and passes them
 * with the agent's config to ProfileFormTexts. Open builds the form from these texts and hands any
 * failure they carry to the application's handler once the window exists. The constructor places
 * three groups: the owner's rows, the agent's rows and a list of permissions.
 */
#include "win/agent/ProfileForm.h"

#include <algorithm>

#include "core/base/VerInfo.h"
#include "core/profile/IAgentConfig.h"
#include "core/speech/SpeechWrapper.h"
#include "core/store/IDataStore.h"
#include "win/ui/Application.h"

namespace {
char DecimalSeparator() {
  char buf[4] = {};
  // GetLocaleInfoA counts the terminating zero, so a result above 1 means at least one character
  // was read; failure or an empty value falls back to '.'.
  return ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, sizeof buf) > 1 ? buf[0] : '.';
}
}  // namespace

TProfileTexts ReadProfileTexts(const TToolWindowContext& context, const TSpeechSource& speech) {
  TProfileSources sources;
  auto store = context.Store;
  // The callable captures the store and any recorded failure by value, so it does not depend on
  // context. A failure from opening the store is rethrown before the store is asked.
  sources.QuestionCount = [store, failure = context.StoreFailure] {
    if (failure) std::rethrow_exception(failure);
    if (!store) throw Exception("The agent's brain is not open");
    return store->QuestionCount();
  };
  sources.ModeName = [speech](const std::string& id) {
    // speech is called on each request; an empty source or a null wrapper throws instead.
    std::shared_ptr<ISpeechWrapper> wrapper = speech ? speech() : nullptr;
    if (!wrapper) throw Exception("No speech engine is available");
    return wrapper->GetModeName(id);
  };
  sources.Now = Now();
  sources.DecimalSeparator = DecimalSeparator();
  auto info = CreateVerInfo();
  sources.Copyright = info->LegalCopyright();
  sources.Homepage = info->ProductHomepage();
  // A missing config throws out of Open before any window is made.
  if (!context.Config) throw Exception("No agent is loaded");
  return ProfileFormTexts(*context.Config, sources);
}

std::shared_ptr<IToolWindow> TProfileForm::Open(const TToolWindowContext& context,
                                                std::shared_ptr<IShell> shell,
                                                const TSpeechSource& speech) {
  TProfileTexts texts = ReadProfileTexts(context, speech);
  auto window = TToolForm::Open(std::make_unique<TProfileForm>(texts, std::move(shell)),
                                TToolWindowKind::Profile);
  // The failure is reported only after the window has opened with the texts that were read.
  if (texts.Failure) TApplication::Instance().HandleException(texts.Failure);
  return window;
}

TProfileForm::TProfileForm(const TProfileTexts& t, std::shared_ptr<IShell> shell)
    : TToolForm(std::move(shell)) {
  CreateForm("Agent Profile Information", 344, 399, 11);
  // Rows as close as the values' boxes allow, so the rights' list shows most of its rows.
  const int labelX = 14, labelW = 94, valueX = 112, valueW = 220, row = 16;
  // Each item is a label and an optional value; a null value leaves its row empty for a link
  // placed separately. Rows are 16 px apart.
  auto rows = [&](int top,
                  std::initializer_list<std::pair<const char*, const std::string*>> items) {
    int y = top;
    for (auto& [label, value] : items) {
      AddLabel(label, labelX, y, labelW, 14);
      if (value) AddValue(*value, valueX, y, valueW);
      y += row;
    }
  };
  AddGroup(" Owner's Information ", 4, 4, 336, 86);
  rows(20, {{"Name:", &t.OwnerName},
            {"Homepage:", nullptr},
            {"e-Mail:", nullptr},
            {"Extra info:", &t.OwnerExtraInfo}});
  // These two links fill the empty Homepage and e-Mail rows, at y 36 and 52.
  AddLink(t.OwnerURL, valueX, 20 + row, valueW, WebLinkTarget);
  AddLink(t.OwnerEMail, valueX, 20 + 2 * row, valueW, MailLinkTarget);

  AddGroup(" Agent Information ", 4, 94, 336, 132);
  rows(110, {{"Name:", &t.AgentName},
             {"Specialty:", &t.AgentSpec},
             {"Appearance:", &t.AgentApp},
             {"Speech engine:", &t.Speech},
             {"Creation date:", &t.CreationDate},
             {"Age:", &t.AgentAge},
             {"Knowledge:", &t.Knowledge}});

  AddGroup(" Permissions ", 4, 230, 336, 126);
  auto list = std::make_unique<TListView>();
  list->Create(
      {Handle(), 8, 246, 328, 106, "",
       LVS_REPORT | LVS_NOSORTHEADER | LVS_SINGLESEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP});
  list->SetFont(Font());
  list->Send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT,
             LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  list->AddColumn("Name", 212);
  // The rows need the vertical scroll bar: the second column takes what is left beside it.
  RECT client;
  ::GetClientRect(list->Handle(), &client);
  // The width is capped at 95 and shrinks to what remains after the 212-px first column and the
  // scroll bar.
  list->AddColumn("Status",
                  std::min<int>(95, client.right - 212 - ::GetSystemMetrics(SM_CXVSCROLL)));
  for (const auto& [name, status] : t.Permissions) {
    // Each permission is appended at the end, with its status put in column 1 of the same row.
    int i = list->Insert(list->Count(), name);
    list->SetItemText(i, status, 1);
  }
  // Add stores the list in the form; permissions_ points at the stored control.
  permissions_ = &Add(std::move(list));

  AddLabel(t.Copyright, 8, 360, 328, 14);
  AddLink(t.URL, 8, 378, 240, WebLinkTarget);
  AddCloseButton(261, 374);
}
