/*
 * Turns a profile and version info into the strings the profile and about windows show, and
 * filters profile links before they open. ProfileFormTexts fills fields in order, stopping at the
 * first throw and keeping the exception. Link targets come back empty unless the text passes the
 * address checks.
 */
#include "core/agent/ToolWindowTexts.h"

#include <cmath>
#include <cstdio>

#include "core/agent/PermissionDisplay.h"
#include "core/base/CodePage.h"
#include "core/base/IDateTimeFormat.h"
#include "core/base/Utils.h"
#include "core/base/VerInfo.h"
#include "core/html/SafeAddress.h"
#include "core/profile/IAgentConfig.h"

namespace {
// Letters, digits, '-' and '.' are allowed anywhere. '_', '+' and '%' are allowed only in the
// local part.
bool IsMailChar(char c, bool domain) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
      c == '.')
    return true;
  return !domain && (c == '_' || c == '+' || c == '%');
}

// local@domain.tld, nothing the shell or a mail program would read as more than an address.
bool IsPlainMailAddress(const std::string& s) {
  size_t at = s.find('@');
  if (at == 0 || at == std::string::npos || s.find('@', at + 1) != std::string::npos) return false;
  std::string local = s.substr(0, at), domain = s.substr(at + 1);
  for (char c : local)
    if (!IsMailChar(c, false)) return false;
  if (domain.empty() || domain.front() == '.' || domain.back() == '.' ||
      domain.find("..") != std::string::npos || domain.find('.') == std::string::npos)
    return false;
  for (char c : domain)
    if (!IsMailChar(c, true)) return false;
  return true;
}
}  // namespace

std::string CharacterDisplayName(const std::string& name) {
  size_t sep = name.find_last_of("\\:");
  size_t dot = name.rfind('.');
  // A dot before the last separator belongs to a folder, so "c:\a.b\x" stays whole, while "x.acs"
  // gives "x".
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return name;
  return name.substr(0, dot);
}

std::string AgeText(TDateTime now, TDateTime created, char decimalSeparator) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f days", std::fabs(now - created));
  std::string s = buf;
  // Replaces the dot written by %.2f, e.g. a difference of -1.5 gives "1.50 days", and "1,50 days"
  // with ','.
  if (size_t dot = s.find('.'); dot != std::string::npos) s[dot] = decimalSeparator;
  return s;
}

std::string CreationDateText(TDateTime created) {
  TDateTimeParts p = DecodeDateTime(created);
  std::string s = DateTimeFormat().ShortDate(created);
  if (p.Hour || p.Minute || p.Second || p.Millisecond)
    s += " " + DateTimeFormat().LongTime(created);
  return s;
}

TProfileTexts ProfileFormTexts(const IAgentConfig& p, const TProfileSources& src) {
  TProfileTexts t;
  try {
    t.OwnerName = p.CreatorName();
    t.OwnerURL = p.CreatorWWW();
    t.OwnerEMail = p.CreatorEMail();
    t.OwnerExtraInfo = RemoveLineBreaks(p.Comment());
    t.AgentName = p.Name();
    t.AgentSpec = p.Speciality();
    t.AgentApp = CharacterDisplayName(p.CharacterFileName());
    // Without ModeName the speech text stays empty; without QuestionCount the knowledge reads "0
    // questions".
    t.Speech = src.ModeName ? src.ModeName(p.SpeechModeId()) : std::string();
    t.CreationDate = CreationDateText(p.CreationDate());
    t.AgentAge = AgeText(src.Now, p.CreationDate(), src.DecimalSeparator);
    t.Knowledge = std::to_string(src.QuestionCount ? src.QuestionCount() : 0) + " questions";
    TAgentPermissions rights(p.Options());
    for (int i = 0; i < kPermissionCount; ++i)
      t.Permissions.emplace_back(PermissionNames[i],
                                 rights.Has(PermissionOrder[i]) ? "GRANTED" : "REVOKED");
    t.Copyright = src.Copyright;
    t.URL = src.Homepage;
  } catch (...) {
    // Fields assigned before the throw keep their values, so the window can show them and then
    // this failure.
    t.Failure = std::current_exception();
  }
  return t;
}

TAboutTexts AboutFormTexts(IVerInfo& info) {
  TAboutTexts t;
  t.ProductName = info.ProductName();
  t.Version = "Version: " + info.ProductVersion() + "." + info.ProductRevision();
  t.Copyright = info.LegalCopyright();
  t.URL = info.ProductHomepage();
  return t;
}

std::string WebLinkTarget(const std::string& text) {
  // A text starting with "mailto:" in any case is refused here, so e-mail links come only through
  // MailLinkTarget's stricter check.
  if (text.size() >= 7 && AsciiCompareText(std::string_view(text).substr(0, 7), "mailto:") == 0)
    return {};
  if (!IsWebOrMailAddress(text)) return {};
  return text;
}

std::string MailLinkTarget(const std::string& email) {
  return IsPlainMailAddress(email) ? "mailto:" + email : std::string();
}
