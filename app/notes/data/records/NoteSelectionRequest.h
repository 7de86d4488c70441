#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/core/Json.h"

// One pick of the note picker: a note or a notebook.
struct NotePickerItem {
  std::shared_ptr<NoteInfo> note;
  std::shared_ptr<NoteFileInfo> notebook;
};

// What the note picker tells its opener on confirmation: the picks in the order
// picked. The picker does not close itself; the opener goes back.
class NewNoteListViewControllerDelegate {
 public:
  virtual ~NewNoteListViewControllerDelegate() = default;
  virtual void popToUpperViewControllerWithAllSelectedArray(const std::vector<NotePickerItem>& picked) = 0;
};

// The picks of the note picker, shared by its levels and its search: copies of the
// picked records, in the order picked, each marked selected.
using NotePickerSelection = std::shared_ptr<std::vector<NotePickerItem>>;

// What opens the note and notebook picker (`NewNoteListViewController`) for screens
// of other subsystems: its top-bar title, selection mode and the delegate, and the
// picks of an earlier visit (a homework keeps them), shown selected again.
struct NoteSelectionRequest {
  static constexpr const char* kScreen = "NewNoteListViewController";

  std::string topBarTitle;
  bool isSelectedModel = true;
  std::weak_ptr<NewNoteListViewControllerDelegate> delegate;
  NotePickerSelection allSelectedArray;

  Json toJson() const { return Json{{"topBarTitle", topBarTitle}, {"isSelectedModel", isSelectedModel}}; }
};

class ShareNoteInfo;

// The note picker's tool. The forwarded item of a note is for screens below the
// notes area too: the first item of the note's forwarding list when it is a
// dictionary (the note card, or for a note quoting a forwarded item that item),
// else nothing; the notes area sets the maker when it installs its screens, and
// without one no note has an item. The other operations read the notes database
// and the service and belong to the notes area (app/notes/screens/picker/NewNoteTool.cpp):
// only its screens call them.
class NewNoteTool {
 public:
  using AttachmentMaker = std::function<Json(NoteInfo& note)>;
  static void setAttachmentMaker(AttachmentMaker maker);
  static std::optional<Json> noteAttachmentWithNoteInfo(NoteInfo& note);

  // --- the notes area's ---
  using ShareList = std::vector<std::shared_ptr<ShareNoteInfo>>;
  using ShareCompletion = std::function<void(const ShareList& list, const std::string& msg)>;
  // Notebooks never nest: a notebook id gives none; at the top level the live
  // notebooks (with a word those whose name holds it, marked), by `sort`.
  static std::vector<std::shared_ptr<NoteFileInfo>> getNoteBooksWithNoteBookCid(const std::string& noteBookCid,
                                                                                const std::string& keywords);
  // Without a word the live notes of the level, newest first, pinned ones first;
  // with one the notes holding it in a text part or the title (everywhere at the
  // top level), newest first, marked. Display fields filled (resetInfo).
  static std::vector<std::shared_ptr<NoteInfo>> getNotesWithNoteBookCid(const std::string& noteBookCid,
                                                                        const std::string& keywords);
  static int64_t getNoteCountWithNoteBookCid(const std::string& noteBookCid);
  // The share counts of the user's notes of a notebook, asked on a worker; the
  // completion runs on the main queue with the list (empty for any failure).
  static void asyncFetchShareNoteListWithNoteBookCid(const std::string& noteBookCid, const std::string& keyWords,
                                                     ShareCompletion completion);
  // The display title, content and pictures of a note.
  static void resetInfo(NoteInfo& note);
  // The address asked for a thumbnail of width × height points: "/origin/" becomes
  // the size of twice that in pixels, in the picture's own proportions ("rw",
  // "rh" of the address); without both sizes the address stays as it is.
  static std::string getResizeUrlWithUrlStr(const std::string& urlStr, double width, double height);
};
