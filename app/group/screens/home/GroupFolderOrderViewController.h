/*
 * Declares the folder sorting screen and the delegate through which a saved order gets back to its
 * opener. The screen acts as its own table's data source and delegate, so rows, drags and the save
 * all work on one vector. The opener hands over the folders and a delegate, before or after the
 * view loads. From then on, drags change the vector until the save reports it back.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"

class GroupFolderInfo;
class MessageCenterView;
class ToolbarWithTitle;
class UIButton;

class GroupFolderOrderViewDelegate {
 public:
  virtual ~GroupFolderOrderViewDelegate() = default;
  // The folders in the order the service accepted.
  virtual void updateGroupFolderList(const std::vector<std::shared_ptr<GroupFolderInfo>>& folders) = 0;
};

// The user's folders in editing mode, dragged into an order that "完成" sends as
// the ids joined by commas. The screen works on its own copy: the opener's order
// changes only after a save succeeds; back leaves it as it was.
class GroupFolderOrderViewController : public QMViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate {
 public:
  static constexpr const char* kTitle = "排序";
  static constexpr const char* kSavingText = "提交中，请稍候...";
  // Shown when the request brings back no reply at all, as opposed to a refusal with its own text.
  static constexpr const char* kNoReplyText = "解析返回状态码失败!";
  static constexpr CGFloat kRowHeight = 55;
  // Time between a successful save and the closing of the screen.
  static constexpr double kCloseDelay = 0.6;

  GroupFolderOrderViewController();
  ~GroupFolderOrderViewController() override;

  // The vector is the screen's own, but the folder records in it are shared with whoever else
  // holds them.
  void setFolderArray(std::vector<std::shared_ptr<GroupFolderInfo>> folders);
  const std::vector<std::shared_ptr<GroupFolderInfo>>& folderArray() const { return folders_; }
  // Held weakly: if the opener is gone when the save succeeds, the call is skipped and the screen
  // still closes.
  void setDelegate(std::weak_ptr<GroupFolderOrderViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // True from the sending of the order until its reply is handled.
  bool isBusy() const { return busy_; }
  // "12,7,30": the ids in list order.
  static std::string orderParameter(const std::vector<std::shared_ptr<GroupFolderInfo>>& folders);

  // These four accessors dereference views made in viewDidLoad, so the view must be loaded first.
  UITableView& tableView() const { return *table_; }
  UIButton& doneButton() const { return *doneButton_; }
  UIButton& backButton() const { return *backButton_; }
  MessageCenterView& messageView() const { return *messageView_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(folders_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  bool canMoveRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  void moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  // Without this, editing mode would give each row the default delete control; here it serves for
  // dragging alone.
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return UITableViewCellEditingStyleNone;
  }
  // With no control on the left, an indent would only leave a gap there.
  bool shouldIndentWhileEditingRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;

 private:
  void finish();
  void setTakesTouches(bool on);
  void showMessage(const std::string& text);

  std::vector<std::shared_ptr<GroupFolderInfo>> folders_;
  std::weak_ptr<GroupFolderOrderViewDelegate> delegate_;
  // Stops a second save from starting while one is out.
  bool busy_ = false;

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> doneButton_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<MessageCenterView> messageView_;
};
