#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"

class NoteFileInfo;
class ToolbarWithTitle;
class UIButton;

// Puts the notebooks in the user's order by dragging rows. The rows are the very
// records the notes list shows; a move gives the moved notebook a value between its
// new neighbours (all are renumbered 2, 3, 4, … when the values had crowded), and
// "完成" stores and uploads the notebooks whose value changed.
class FolderSortViewController : public QMViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr const char* kTitle = "文件夹排序";
  static constexpr const char* kDoneTitle = "完成";
  static constexpr const char* kCellId = "FolderSortCell";
  static constexpr CGFloat kRowHeight = 60;

  // The moved notebook's new value, from the values before the move in their order.
  static double sortValueForMove(const std::vector<double>& values, size_t from, size_t to);

  void configDataSource(std::vector<std::shared_ptr<NoteFileInfo>> notebooks);
  const std::vector<std::shared_ptr<NoteFileInfo>>& rows() const { return rows_; }
  // Moves a row as a drag does.
  void moveRow(size_t from, size_t to);
  // "完成": stores and uploads the changed notebooks, then closes.
  void doneAction();

  UITableView& tableView() const { return *table_; }
  UIButton& doneButton() const { return *done_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }

  void viewDidLoad() override;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(rows_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool canMoveRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  void moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return UITableViewCellEditingStyleNone;
  }
  bool shouldIndentWhileEditingRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

 private:
  void setDoneEnabled(bool on);

  std::vector<std::shared_ptr<NoteFileInfo>> rows_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> done_;
  std::shared_ptr<UITableView> table_;
};
