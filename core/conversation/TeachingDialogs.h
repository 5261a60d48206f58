#ifndef BRIVOLAN_CORE_CONVERSATION_TEACHINGDIALOGS_H_
#define BRIVOLAN_CORE_CONVERSATION_TEACHINGDIALOGS_H_

#include <memory>
#include <string>

#include "core/conversation/BaseBallonDlg.h"
#include "core/conversation/IMailslotServer.h"

// The answer box's limit for what the user types.
inline constexpr int32_t kAnswerMaxLength = 400 * 1024;
// The label above the answer box while it shows a browser text the mailslot cut short.
inline constexpr char kCutAnswerCaption[] = "Answer (the browser's text was cut):";

// What the teaching and answer-editing balloons share: the answer box, the web address
// kept with the answer and the mailslot the browser bridge writes to.
struct TTeachingParts {
  std::shared_ptr<IBalloonEdit> AnswerMemo;
  // The label above the box and its own caption.
  std::shared_ptr<IBalloonLabel> AnswerLabel;
  std::string AnswerCaption;
  std::string URL;
  // None when it could not be created.
  std::unique_ptr<IMailslotServer> Mailslot;

  // Opens the mailslot "brivolan" with handler; any failure leaves the balloon without
  // browser text (a server that failed to open stays and is freed with the dialog).
  void OpenMailslot(const TConversationPorts& ports, IMailslotServer::THandler handler);
  // A browser message: the page address before the first character 8, the text after
  // it (all of it without one). Replaces both; fires nothing. A text the mailslot cut
  // short is taken as it came, and the label above the box says so until a whole one
  // comes.
  void MailslotMessage(const std::string& text, bool cut = false);
};

// The base of the teaching and answer-editing balloons: their parts and their buttons
// but for Cancel. The mailslot opens with the dialog.
class TTeachingDlg : public TBaseBallonDlg {
public:
  TTeachingDlg(std::shared_ptr<IStateContext> context,
               std::shared_ptr<const TConversationPorts> ports);
  // The mailslot goes first: no message reaches a dialog being destroyed.
  ~TTeachingDlg() override;

  void OkClick(IBalloonObject*);
  void AttachClick(IBalloonObject*);
  void WebSearchClick(IBalloonObject*) { FireEvent(evWebSearch); }
  void MailslotMessage(const std::string& text, bool cut = false) {
    parts_.MailslotMessage(text, cut);
  }

  const TTeachingParts& Parts() const { return parts_; }

protected:
  // OK found the answer box empty.
  virtual void EmptyAnswer() {}

  TTeachingParts parts_;
};

// The teaching balloon: the answer to a question the brain does not know.
class TAnswerInputDlg : public TTeachingDlg {
public:
  using TTeachingDlg::TTeachingDlg;
  TStateClass ClassType() const override { return TStateClass::AnswerInputDlg; }

protected:
  void Execute() override;
  void EmptyAnswer() override;
};

// The answer-editing balloon: a changed answer for a found question.
class TAnswerEditDlg : public TTeachingDlg {
public:
  using TTeachingDlg::TTeachingDlg;
  TStateClass ClassType() const override { return TStateClass::AnswerEditDlg; }

protected:
  void Execute() override;
};

// An answer held a tag outside the allowed list.
class TInvalidTagDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::InvalidTagDlg; }
  void OkClick(IBalloonObject*) { FireEvent(evDone); }

protected:
  void Execute() override;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_TEACHINGDIALOGS_H_
