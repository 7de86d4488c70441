#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/notes/screens/list/NotesListRow.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"

class NoteFileInfo;
class NoteInfo;
class UIView;

// The rows' swipe menus of the notes list: at most one open at a time, none for
// the notebooks others own or share; and the deletion a menu starts, asked first
// ("确定" deletes). A deletion is written to the notes database and queued for
// upload, then the row leaves the screen's list. Main thread.
class NoteRowMenu : public UIAlertViewDelegate, public std::enable_shared_from_this<NoteRowMenu> {
 public:
  using Row = NotesListRow;
  struct Host {
    // The screen's row at a position, nothing past the end.
    std::function<std::optional<Row>(int64_t position)> rowAt;
    // The notebook's row leaves the list.
    std::function<void(const std::shared_ptr<NoteFileInfo>& notebook)> notebookDeleted;
    // The note's row leaves the list (when it is there).
    std::function<void(const std::string& noteCid)> noteDeleted;
  };

  static constexpr const char* kFriendsNotebookName = "共享给好友";
  static constexpr const char* kDeleteEmptyNotebook = "真的要删除笔记文件夹吗？";
  static constexpr const char* kDeleteNotebookFormat = "该笔记本有%ld篇笔记，删除后所有笔记将会被删除";
  static constexpr const char* kDeleteNote = "删除笔记后将无法恢复！确认删除？";
  static constexpr const char* kAlertTitle = "提示";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kConfirmTitle = "确定";

  explicit NoteRowMenu(Host host);

  // Whether the row `cell` (of `notebook`, null for a note) may open its menu now;
  // remembers it when it may. A tap while a menu is open only closes that one.
  bool allowMenu(const std::shared_ptr<UIView>& cell, const NoteFileInfo* notebook);
  void closeActiveMenu();
  // The open menu's row forgets it (its menu closed by itself).
  void menuClosed() { activeMenu_.reset(); }
  UIView* activeMenu() const { return activeMenu_.lock().get(); }

  // Asks before the row at `indexPath` goes (a notebook tells how many notes go with it).
  void deleteFileOrNote(const NSIndexPath& indexPath);
  // Asks before the row of `row`'s notebook or note goes, wherever the list has it by
  // then: the answer deletes that record, though the rows changed meanwhile.
  void deleteRow(const Row& row);
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  void confirmDeleteNoteFile(const std::shared_ptr<NoteFileInfo>& notebook);
  void confirmDeleteNoteWithCid(const std::string& noteCid);
  // The alert that waits for a deletion's confirmation, while it shows.
  UIAlertView* deleteAlert() const { return deleteAlert_.get(); }

 private:
  Host host_;
  std::weak_ptr<UIView> activeMenu_;
  // The row the alert asks about, by its notebook's or note's id.
  std::optional<Row> deleteRow_;
  std::optional<Row> listedRow(const Row& row) const;
  std::shared_ptr<UIAlertView> deleteAlert_;
};
