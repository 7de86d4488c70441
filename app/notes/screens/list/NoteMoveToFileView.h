#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UITableView.h"

class NoteFileInfo;
class UIButton;
class UILabel;

// A lighter form of the move: a dimmed overlay with a panel listing the root and
// the live notebooks (pinned first, then newest first), at most five rows without
// scrolling. "确定" hands the chosen client id back, "取消" or a tap outside the
// panel cancels; the owner removes the overlay and performs the move.
class NoteMoveToFileView : public UIView, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr const char* kTitle = "移动到";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kSubmitTitle = "确定";
  static constexpr CGFloat kRowHeight = 50;
  static constexpr CGFloat kTitleHeight = 44;
  static constexpr CGFloat kBarHeight = 40;
  static constexpr size_t kVisibleRows = 5;

  static std::shared_ptr<NoteMoveToFileView> create(CGRect frame);
  explicit NoteMoveToFileView(CGRect frame);

  void setFromFileCid(const std::string& fileCid) { selection_ = fileCid; if (table_) table_->reloadData(); }
  const std::optional<std::string>& selection() const { return selection_; }
  std::function<void(const std::string&)> submitBtnActionBlock;
  std::function<void()> cancelBtnActionBlock;

  const std::vector<std::shared_ptr<NoteFileInfo>>& rows() const { return rows_; }
  UIView& panel() const { return *panel_; }
  UITableView& tableView() const { return *table_; }
  UIButton& submitButton() const { return *submit_; }
  UIButton& cancelButton() const { return *cancel_; }

  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(rows_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;

 private:
  void build();

  std::vector<std::shared_ptr<NoteFileInfo>> rows_;
  std::optional<std::string> selection_;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIButton> submit_, cancel_;
};
