#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/notes/records/NoteFileInfo.h"
#include "app/notes/records/NoteInfo.h"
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

// What opens the note and notebook picker (`NewNoteListViewController`) for screens
// of other subsystems: its top-bar title, selection mode and the delegate.
struct NoteSelectionRequest {
  static constexpr const char* kScreen = "NewNoteListViewController";

  std::string topBarTitle;
  bool isSelectedModel = true;
  std::weak_ptr<NewNoteListViewControllerDelegate> delegate;

  Json toJson() const { return Json{{"topBarTitle", topBarTitle}, {"isSelectedModel", isSelectedModel}}; }
};

// The forwarded item of a note for screens below the notes area: the first item
// of the note's forwarding list when it is a note card (attachment type 2 with
// "att_note"), else nothing. The notes area sets the maker when it installs its
// screens; without one no note has an item.
class NewNoteTool {
 public:
  using AttachmentMaker = std::function<Json(NoteInfo& note)>;
  static void setAttachmentMaker(AttachmentMaker maker);
  static std::optional<Json> noteAttachmentWithNoteInfo(NoteInfo& note);
};
