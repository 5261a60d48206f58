#ifndef BRIVOLAN_CORE_AGENT_TOOLWINDOWTEXTS_H_
#define BRIVOLAN_CORE_AGENT_TOOLWINDOWTEXTS_H_

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/DateTime.h"

class IAgentConfig;
class IVerInfo;

inline constexpr char kNotPermittedText[] =
    "You do not have the permission to perform this operation. For more information visit "
    "Brivolan web site:";

// The values the profile window shows, computed once when it opens.
struct TProfileTexts {
  std::string OwnerName, OwnerURL, OwnerEMail, OwnerExtraInfo;
  std::string AgentName, AgentSpec, AgentApp, Speech, CreationDate, AgentAge, Knowledge;
  // Display name and "GRANTED" or "REVOKED", in display order.
  std::vector<std::pair<std::string, std::string>> Permissions;
  std::string Copyright, URL;
  // Set when a value could not be read; the values after it stay empty.
  std::exception_ptr Failure;
};

// What the profile window reads besides the profile itself.
struct TProfileSources {
  std::function<int()> QuestionCount;                       // the current brain's
  std::function<std::string(const std::string&)> ModeName;  // speech mode name by id
  TDateTime Now = 0;
  char DecimalSeparator = '.';
  std::string Copyright, Homepage;
};

TProfileTexts ProfileFormTexts(const IAgentConfig& profile, const TProfileSources& sources);

// The file name without its extension: the text after the last dot that follows the last
// "\" or ":" goes, with the dot.
std::string CharacterDisplayName(const std::string& characterFileName);
// "%.2f days" of the absolute difference, with the given decimal separator.
std::string AgeText(TDateTime now, TDateTime created, char decimalSeparator);
// Short date and long time; the time is left out at exactly midnight.
std::string CreationDateText(TDateTime created);

struct TAboutTexts {
  std::string ProductName, Version, Copyright, URL;
};
// "Version: %s.%s" of version and revision.
TAboutTexts AboutFormTexts(IVerInfo& info);

// A profile's links come from other people's brains: only a web address with a host opens,
// and an e-mail only as "mailto:" of a plain address. Empty for anything else.
std::string WebLinkTarget(const std::string& text);
std::string MailLinkTarget(const std::string& email);

#endif  // BRIVOLAN_CORE_AGENT_TOOLWINDOWTEXTS_H_
