#pragma once

#include <memory>
#include <vector>

#include "app/group/data/records/GroupOrFolder.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"

class MessageView;
class ToolbarWithTitle;
class UIButton;

class GroupDataOrderViewDelegate {
 public:
  virtual ~GroupDataOrderViewDelegate() = default;
  // The new order was saved; the opener's list already holds it.
  virtual void didtriggerOderChangedEvent() {}
};

// The list of the opener's folders and groups in editing mode: the user drags
// rows into an order of his own, and "完成" saves the whole order at once. Moves
// change the opener's own list; "取消" after a failed save puts that list back
// into the order it had when the screen opened.
class GroupDataOrderViewController : public QMViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public UIAlertViewDelegate {
 public:
  using List = std::vector<GroupOrFolder>;
  static constexpr const char* kTitle = "排序";
  static constexpr const char* kSavingText = "提交中，请稍候...";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr const char* kRetryTitle = "重试";
  static constexpr CGFloat kFolderRowHeight = 55;
  static constexpr CGFloat kGroupRowHeight = 65;

  GroupDataOrderViewController();
  ~GroupDataOrderViewController() override;

  void setListCurDataArray(std::shared_ptr<List> list);
  const std::shared_ptr<List>& listCurDataArray() const { return list_; }
  void setDelegate(std::weak_ptr<GroupDataOrderViewDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isChanged() const { return changed_; }
  bool isSaving() const { return saving_; }

  UITableView& tableView() const { return *table_; }
  UIButton& doneButton() const { return *doneButton_; }
  MessageView& hintView() const { return *hint_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  bool canMoveRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  void moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return UITableViewCellEditingStyleNone;
  }
  bool shouldIndentWhileEditingRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }

  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  void finish();
  void save();
  void saved(bool succeeded, const std::string& text);

  std::shared_ptr<List> list_;
  List openingOrder_;
  std::weak_ptr<GroupDataOrderViewDelegate> delegate_;
  bool changed_ = false;
  bool saving_ = false;

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> doneButton_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<MessageView> hint_;
};
