#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class QMResInfo;
class ToolbarWithTitle;
class UIButton;

class ResFolderOrderViewDelegate {
 public:
  virtual ~ResFolderOrderViewDelegate() = default;
  // True when the order was saved.
  virtual void didTriggerBackEventWithUpdateFlag(bool updated) = 0;
  // A drag: the moved resource, then the one that held the target place.
  virtual void exchangeObjectInArrAllResWithObject(const std::shared_ptr<QMResInfo>& moved,
                                                   const std::shared_ptr<QMResInfo>& target) = 0;
};

// "排序": the resources of one folder in a list that is always in edit mode; a drag
// exchanges the two orders and moves the row, "完成" numbers the list 0, 1, 2 ...
// and stores it. The list is the opener's own, so moves here change it too.
class ResFolderOrderViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr const char* kTitle = "排序";
  static constexpr const char* kSaveTitle = "完成";
  using ResList = std::vector<std::shared_ptr<QMResInfo>>;

  static std::shared_ptr<ResFolderOrderViewController> create(std::shared_ptr<ResList> list);

  // Numbers `list` by position (0 first) and stores the numbers for the current
  // user and unit in one transaction; `inMemoryToo` writes them into the
  // resources as well. Holds `lock` meanwhile when there is one.
  static void resetResOrder(const ResList& list, bool inMemoryToo, std::mutex* lock);

  void setDelegate(std::weak_ptr<ResFolderOrderViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const ResList& arrResList() const { return *list_; }
  UITableView* tableView() const { return table_.get(); }
  UIButton* saveButton() const { return saveBtn_.get(); }

  void triggerSaveEvent();
  void triggerGoBack();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool canMoveRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  void moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) override;
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return UITableViewCellEditingStyleNone;
  }
  bool shouldIndentWhileEditingRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }

 private:
  std::shared_ptr<ResList> list_ = std::make_shared<ResList>();
  std::weak_ptr<ResFolderOrderViewDelegate> delegate_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> saveBtn_;
  std::shared_ptr<UITableView> table_;
};
