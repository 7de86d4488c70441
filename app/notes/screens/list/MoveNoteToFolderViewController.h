#pragma once

#include <memory>
#include <vector>

#include "app/notes/screens/editor/AddFileViewController.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"

class NoteFileInfo;
class NoteInfo;
class ToolbarWithTitle;

// Told after the note changed notebook.
class MoveNoteToFolderViewControllerDelegate {
 public:
  virtual ~MoveNoteToFolderViewControllerDelegate() = default;
  virtual void didMoveNoteToFolder() {}
};

// Moves one note into another notebook or to the root ("根目录"): the root row,
// then the live notebooks by ascending `sort`. A choice other than the note's own
// notebook stores the note as changed, queues its upload and tells the delegate;
// every choice closes the screen.
class MoveNoteToFolderViewController : public QMViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public AddFileViewControllerDelegate {
 public:
  static constexpr const char* kTitle = "移动到";
  static constexpr const char* kRootName = "根目录";
  static constexpr const char* kAddImage = "note_addFile.png";
  static constexpr const char* kCellId = "moveToFolderCell";
  static constexpr CGFloat kRowHeight = 50;

  // The root row: a notebook made on the spot with the empty client id.
  static std::shared_ptr<NoteFileInfo> rootRow();
  // The scope icon of a destination row; none for the root.
  static const char* rowIcon(const NoteFileInfo& row);
  // A notebook's row in the move screen and the move sheet: its name and its icon.
  static void showNotebook(UITableViewCell& cell, const NoteFileInfo& notebook);

  void setNoteInfo(std::shared_ptr<NoteInfo> note) { noteInfo_ = std::move(note); }
  const std::shared_ptr<NoteInfo>& noteInfo() const { return noteInfo_; }
  void setDelegate(std::weak_ptr<MoveNoteToFolderViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  // The notebook editor's answer after a save: the list is read again.
  void didSaveBtnActionWithSaveData(const Json& data) override;
  // Rebuilds the rows from the notes database.
  void reloadRows();
  const std::vector<std::shared_ptr<NoteFileInfo>>& rows() const { return rows_; }
  void chooseRow(size_t row);

  UITableView& tableView() const { return *table_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }

  void viewDidLoad() override;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(rows_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;

 private:
  void openNotebookEditor();

  std::shared_ptr<NoteInfo> noteInfo_;
  std::weak_ptr<MoveNoteToFolderViewControllerDelegate> delegate_;
  std::vector<std::shared_ptr<NoteFileInfo>> rows_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UITableView> table_;
};
