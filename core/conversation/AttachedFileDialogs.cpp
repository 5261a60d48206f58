/*
 * Shows an answer's attached files in a balloon file list. The list is editable while an answer is
 * being taught and read-only for a found answer. The edit dialog starts from the context's links
 * text and on OK writes the list back as comma-separated quoted paths before firing evDone. The
 * view dialog reads the links of the selected search row.
 */
#include "core/conversation/AttachedFileDialogs.h"

#include <vector>

#include "core/base/Exception.h"
#include "core/store/ISearchResult.h"

namespace {
const char kTitle[] = "Attached Files";
const char kListText[] = "List of the files attached to the answer:";
}  // namespace

std::string MakeAttachedFilesText(const IBalloonFileList& list) {
  std::string text;
  for (int32_t i = 0; i < list.GetItemCount(); ++i) {
    if (i > 0) text += ',';
    // Example: the items a.txt and b.doc give "a.txt","b.doc", and an empty list gives an empty
    // string.
    text += '"' + list.GetItem(i) + '"';
  }
  return text;
}

void TLinkFileEditDlg::Execute() {
  Balloon().AddTitle(kTitle);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddText(kListText, 0);
  fileList_ = Balloon().AddFileList(Context->GetLinks());
  Balloon().AddButtons(
      {"O&pen", "&Add", "&Remove", "&OK", "&Cancel"},
      {Handler(&TLinkFileEditDlg::OpenClick), Handler(&TLinkFileEditDlg::AddClick),
       Handler(&TLinkFileEditDlg::RemoveClick), Handler(&TLinkFileEditDlg::OkClick),
       Handler(&TLinkFileEditDlg::BackClick)});
  Balloon().Popup();
}

void TLinkFileEditDlg::OpenClick(IBalloonObject*) { fileList_->OpenSelected(); }

void TLinkFileEditDlg::AddClick(IBalloonObject*) {
  std::vector<std::string> paths;
  // Nothing is added when PickFilesToAttach returns false. Otherwise every picked path is appended
  // in the order returned.
  if (!Ports().PickFilesToAttach(paths)) return;
  for (const auto& path : paths) fileList_->AddItem(path);
}

void TLinkFileEditDlg::RemoveClick(IBalloonObject*) {
  // Bounded by the count, so a list that fails to delete cannot hold the loop.
  for (int32_t n = fileList_->GetItemCount(); n > 0; --n) {
    // The first selected item is fetched again on each pass, because deleting shifts the indices
    // of the items after it.
    const int32_t i = fileList_->GetFirstSelected();
    if (i < 0) break;
    fileList_->DeleteItem(i);
  }
}

void TLinkFileEditDlg::OkClick(IBalloonObject*) {
  Context->SetLinks(MakeAttachedFilesText(*fileList_));
  FireEvent(evDone);
}

void TLinkFileViewDlg::Execute() {
  auto result = Context->GetSearchResult();
  if (!result) throw Exception("There is no found answer to show the attached files of");
  Balloon().AddTitle(kTitle);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddText(kListText, 0);
  fileList_ = Balloon().AddFileList(result->Links(Context->GetSelectedIndex()));
  fileList_->SetReadOnly(true);
  Balloon().AddButtons({"O&pen", "&OK"}, {Handler(&TLinkFileViewDlg::OpenClick),
                                          Handler(&TLinkFileViewDlg::OkClick)});
  Balloon().Popup();
}

void TLinkFileViewDlg::OpenClick(IBalloonObject*) { fileList_->OpenSelected(); }
