#ifndef BRIVOLAN_WIN_EDITOR_DIRECTEDITFORM_H_
#define BRIVOLAN_WIN_EDITOR_DIRECTEDITFORM_H_

#include <memory>
#include <string>

#include "core/agent/IToolWindows.h"
#include "core/editor/DirectEdit.h"
#include "core/editor/IDirectEditPrompts.h"
#include "core/print/PrintPorts.h"
#include "win/base/Handle.h"
#include "win/ui/Accelerators.h"
#include "win/ui/Bars.h"
#include "win/ui/Dialogs.h"
#include "win/ui/Edit.h"
#include "win/ui/Form.h"
#include "win/ui/ImageToolBar.h"
#include "win/ui/Label.h"
#include "win/ui/Menu.h"
#include "win/ui/OwnerDataListView.h"
#include "win/ui/Splitter.h"
#include "win/ui/Window.h"

// The brain editor's commands, as the tool bar, the menu and the keys send them.
enum TDirectEditCommand : WORD {
  cmSaveData = 101,
  cmPrintData,
  cmFindQuestion,
  cmEditQuestion,
  cmAddQuestion,
  cmDeleteQuestion,
  cmApplyChanges,
  cmCancelChanges,
  cmCopy,
  cmCut,
  cmPaste,
  cmSelectAll,
  cmUndo,
  cmSaveOrApply,  // Ctrl+S: Apply while editing, else Save
};

// Ids of the window's controls, for whoever drives it from outside.
enum TDirectEditControlId : int {
  idQuestionList = 1001,
  idAnswerView,
  idQuestionMemo,
  idAnswerMemo,
  idToolBar,
};

// A text box that leaves its context menu to the window it is on.
class TFormMemo : public TEdit {
public:
  void Create(const TControlParams& params) {
    TEdit::Create(params);
    Subclass();
  }

protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

// The direct brain editor: every question of one brain in a list, the selected answer
// beside it, and an edit panel for changing or adding a pair. The logic is TDirectEdit's;
// this window wires the controls to it. It acts on the brain and profile it was opened
// for, and frees itself when closed (through the tool window that OpenDirectEditForm
// hands out).
class TDirectEditForm : public TForm, private IDirectEditPrompts {
public:
  // Reports are printed and saved through print.
  TDirectEditForm(const TToolWindowContext& context, TPrintPorts print);
  ~TDirectEditForm() override;

  // Creates the window centred on the desktop, loads the list and shows it.
  void Open();
  TDirectEdit& Model() { return model_; }
  // Runs a command as its button, menu item or key would; false when it is disabled.
  bool Execute(TDirectEditCommand command);
  bool CommandEnabled(TDirectEditCommand command) const;
  // Hides the program's hidden window that owns this one.
  void HideOwner() const;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnCreate() override;
  void OnDestroy() override;
  bool OnCommand(WORD id, WORD code, HWND control) override;
  void OnSize(int width, int height) override;
  void OnTimer(UINT_PTR id) override;
  // The window frees itself when closed: OnClosed runs once it is gone.
  void OnClose() override { Destroy(); }
  bool OnPreviewKey(const MSG& msg) override;

private:
  void Error(const std::string& text) override;
  void Warning(const std::string& text) override;
  bool Confirm(const std::string& text) override;

  void CreateControls();
  void Wire();
  void BuildMenu();
  void BuildKeys();
  void Layout();
  void LayoutView(int top, int bottom);
  void LayoutEdit(int top, int bottom);
  // Shows the panels and command states of the model's mode.
  void ShowMode();
  // The command states of the mode and the rights as they are now; also when the window
  // becomes active again, so rights changed meanwhile show at once.
  void RefreshCommands();
  void ShowAnswer(int row);
  void LoadMemos();
  void UpdateClipboardCommands();
  HWND FocusedControl() const;
  void RunReport(bool print);
  void Find(const std::string& text, const TFindDialog::TOptions& options);
  void Sort();

  TToolWindowContext context_;
  TPrintPorts print_;
  TDirectEdit model_;
  TDirectEditCommands commands_;
  TImageToolBar toolBar_;
  TStatusBar statusBar_;
  TOwnerDataListView list_;
  TSplitter splitter_;
  TLabel answerTitle_;
  TFormMemo answerView_;
  TLabel questionLabel_;
  TFormMemo questionMemo_;
  TLabel answerLabel_;
  TFormMemo answerMemo_;
  TPopupMenu menu_;
  TAcceleratorTable keys_;
  TFindDialog findDialog_;
  int splitLeft_ = 0;
  bool loading_ = false;
};

// Opens a brain editor on the context's brain, rights from the context's profile, shown
// modeless and owned by the application's window, its reports through print. Raises
// Exception without a brain.
std::shared_ptr<IToolWindow> OpenDirectEditForm(const TToolWindowContext& context,
                                                const TPrintPorts& print);

#endif  // BRIVOLAN_WIN_EDITOR_DIRECTEDITFORM_H_
