#ifndef BRIVOLAN_CORE_CONVERSATION_ACTIONS_H_
#define BRIVOLAN_CORE_CONVERSATION_ACTIONS_H_

#include <string>

#include "core/conversation/BaseState.h"

// Searches the current brain for the context's question.
class TFindAnswerAct : public TBaseAct {
public:
  using TBaseAct::TBaseAct;
  TStateClass ClassType() const override { return TStateClass::FindAnswerAct; }

protected:
  void Execute() override;
};

// Stores the taught or edited answer: under the chosen hit's question after a search
// with hits, else under the question just asked. A question the brain then does not
// hold (it has no word to store) fires evNotLearned instead of evDone.
class TSaveAnswerAct : public TBaseAct {
public:
  using TBaseAct::TBaseAct;
  TStateClass ClassType() const override { return TStateClass::SaveAnswerAct; }

protected:
  void Execute() override;
};

// Removes the chosen hit's question; failures go to the machine's failure path.
class TRemoveAnswerAct : public TBaseAct {
public:
  using TBaseAct::TBaseAct;
  TStateClass ClassType() const override { return TStateClass::RemoveAnswerAct; }

protected:
  void Execute() override;
};

// Opens the ticked web search engines in the default browser.
class TStartWSEAct : public TBaseAct {
public:
  using TBaseAct::TBaseAct;
  TStateClass ClassType() const override { return TStateClass::StartWSEAct; }

  // Percent-encodes text for a query string: digits and ASCII letters stay, a blank is
  // "%20" (or "+"), every other byte "%" and two upper-case hexadecimal digits.
  static std::string UrlEncode(const std::string& text, bool plusForSpace);
  // The template with its one "%s" filled in, opened with the shell. Only web addresses
  // (http, https, ftp) are opened: a template from someone else's brain must not start
  // programs. Raises Exception "Can't open default browser for url: %s" otherwise and
  // when the shell fails; a template that is no format for one string raises
  // EConvertError.
  void OpenUrl(const std::string& urlTemplate, const std::string& encoded) const;
  // The template as a format string with one string argument.
  static std::string FormatUrl(const std::string& urlTemplate, const std::string& arg);

protected:
  void Execute() override;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_ACTIONS_H_
