/*
 * Carries out the conversation's acts: searching the current brain, saving or removing an answer,
 * and opening web search engines. Each act reads and writes the shared state context and ends by
 * firing the event that picks the next state. Three of the four acts catch exceptions and report
 * them through Fail as evError. Web searches percent-encode the question, fill it into each ticked
 * engine's URL template through a small format parser, and hand the result to the shell only when
 * it is a web address.
 */
#include "core/conversation/Actions.h"

#include <exception>

#include "core/base/Exception.h"
#include "core/character/IAnimatedCharacter.h"
#include "core/conversation/IShell.h"
#include "core/profile/IAgentConfig.h"
#include "core/profile/ILauncherConfig.h"
#include "core/store/IDataStore.h"

namespace {

// The message is stored before evError fires, so it is already in the context when the error path
// runs.
void Fail(IStateContext& context, const std::string& message) {
  context.SetErrorText(message);
  context.FireEvent(evError);
}

}  // namespace

void TFindAnswerAct::Execute() {
  // The thinking mood plays only when a character is attached.
  if (auto character = Context->GetCharacter()) character->PlayState(TAgentState::asThink, "");
  // Page, selection and editing fields are reset before the search, so a failed search leaves
  // nothing from an earlier question.
  Context->SetListPage(0);
  Context->SetSelectedIndex(0);
  Context->SetAnswer("");
  Context->SetLinks("");
  Context->SetURL("");
  std::shared_ptr<ISearchResult> result;
  try {
    result = Ports().CurrentStore()->Search(Context->GetQuestion());
    // A null result becomes an exception, so it takes the same Fail path as an error from the
    // store.
    if (!result) throw Exception("The brain gave no search result");
  } catch (const std::exception& e) {
    Fail(*Context, e.what());
    return;
  }
  Context->SetSearchResult(result);
  const int n = result->Count();
  // Example: 0 hits fires evNotFound, 1 fires evFoundOne and 3 fire evFoundMany.
  FireEvent(n == 0 ? evNotFound : n > 1 ? evFoundMany : evFoundOne);
}

void TSaveAnswerAct::Execute() {
  try {
    std::string question = Context->GetQuestion();
    auto result = Context->GetSearchResult();
    if (result && result->Count() > 0) question = result->Question(Context->GetSelectedIndex());
    auto store = Ports().CurrentStore();
    store->AddAnswer(question, Context->GetAnswer(), Context->GetURL(), Context->GetLinks());
    // A question without a word the brain can keep is stored by nobody and raises nothing.
    FireEvent(store->QuestionExists(question) ? evDone : evNotLearned);
  } catch (const std::exception& e) {
    Fail(*Context, e.what());
  }
}

void TRemoveAnswerAct::Execute() {
  auto result = Context->GetSearchResult();
  // A missing result throws out of Execute instead of going through Fail.
  if (!result) throw Exception("There is no found question to remove");
  Ports().CurrentStore()->RemoveQuestion(result->Question(Context->GetSelectedIndex()));
  FireEvent(evDone);
}

void TStartWSEAct::Execute() {
  try {
    auto config = Ports().GetSettings().GetAgentConfig();
    if (!config) throw Exception("No agent profile is loaded");
    const auto templates = config->WebSearchEngineURLs();
    const auto choice = Context->GetEngineChoice();
    for (size_t i = 0; i < choice.size(); ++i) {
      // Ticks and templates are matched by index. An unticked engine is skipped, and so is a tick
      // past the last template.
      if (!choice[i] || i >= templates.size()) continue;
      // Blanks in the question are encoded as "%20", not "+".
      OpenUrl(templates[i], UrlEncode(Context->GetQuestion(), false));
    }
    FireEvent(evDone);
  } catch (const std::exception& e) {
    Fail(*Context, e.what());
  }
}

std::string TStartWSEAct::UrlEncode(const std::string& text, bool plusForSpace) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Reserves the worst case, in which every byte becomes three characters.
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += plusForSpace ? "+" : "%20";
    } else {
      out += '%';
      // The high nibble comes first. Example: '&' (0x26) becomes "%26".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Walks the template once, copying plain characters and turning "%%" into "%". Every other
// directive is parsed as [index:][-][width][.precision] and must end in 's' or 'S'.
std::string TStartWSEAct::FormatUrl(const std::string& tpl, const std::string& arg) {
  auto invalid = [&tpl] {
    return EConvertError("Format '" + tpl + "' invalid or incompatible with argument");
  };
  std::string out;
  int argIndex = 0;
  size_t i = 0;
  while (i < tpl.size()) {
    char c = tpl[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < tpl.size() && tpl[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // "%" [index ":"] ["-"] [width] ["." precision] type
    auto number = [&](int& value) {
      bool any = false;
      value = 0;
      while (i < tpl.size() && tpl[i] >= '0' && tpl[i] <= '9') {
        // Further digits are still consumed but no longer added once the value reaches 100000, so
        // a long number cannot overflow int.
        if (value < 100000) value = value * 10 + (tpl[i] - '0');
        ++i;
        any = true;
      }
      return any;
    };
    int width = 0, precision = -1, value = 0;
    bool left = false;
    size_t mark = i;
    // A number followed by ':' is an argument index. Otherwise the scan rewinds to mark, so the
    // same digits are read again as the width.
    if (number(value) && i < tpl.size() && tpl[i] == ':') {
      argIndex = value;
      ++i;
    } else {
      i = mark;
    }
    if (i < tpl.size() && tpl[i] == '-') {
      left = true;
      ++i;
    }
    number(width);
    if (i < tpl.size() && tpl[i] == '.') {
      ++i;
      number(precision);
    }
    // A '%' whose directive runs to the end of the template is invalid.
    if (i >= tpl.size()) throw invalid();
    char type = tpl[i++];
    if (type != 's' && type != 'S') throw invalid();
    // Only argument 0 exists. A second directive without an index, or an explicit index other than
    // 0, raises EConvertError, while "%s%0:s" is accepted.
    if (argIndex != 0) throw EConvertError("No argument for format '" + tpl + "'");
    ++argIndex;
    // Precision truncates and width pads with blanks, on the right when '-' was given. Example:
    // "%-6.2s" with "abcd" gives "ab" followed by four blanks.
    std::string s = precision >= 0 && static_cast<size_t>(precision) < arg.size()
                        ? arg.substr(0, precision)
                        : arg;
    if (static_cast<size_t>(width) > s.size()) {
      std::string pad(width - s.size(), ' ');
      s = left ? s + pad : pad + s;
    }
    out += s;
  }
  return out;
}

void TStartWSEAct::OpenUrl(const std::string& urlTemplate, const std::string& encoded) const {
  const std::string address = FormatUrl(urlTemplate, encoded);
  const std::string refusal = "Can't open default browser for url: " + address;
  // The check sees the final address, question included. A shell result of 32 or less also counts
  // as failure.
  if (!IsWebAddress(address)) throw Exception(refusal);
  if (Ports().OpenDocument(address) <= 32) throw Exception(refusal);
}
