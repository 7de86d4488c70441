#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class MessageView;
class QMResInfo;
class ToolbarWithTitle;
class UIAlertView;
class UIAlertViewDelegate;
class UIButton;

using EditedResList = std::vector<std::shared_ptr<QMResInfo>>;

// Told of every change of the batch editor the moment it happens.
class MyResEditViewDelegate {
 public:
  virtual ~MyResEditViewDelegate() = default;
  // The moved items, already carrying their new folder and order and already saved.
  virtual void changeParentFolderWithArrInfo(const EditedResList& list) = 0;
  // The confirmed delete of the selection: the owner deletes the items.
  virtual void removeAllDataInArrInfo(const EditedResList& list) = 0;
  // A folder made or renamed in the folder picker; false: not answered.
  virtual bool didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>&) { return false; }
  virtual bool didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>&) { return false; }
  // A drag that changed a position: the dragged item, then the one that stood at the drop.
  virtual void exchangeObjectInArrAllResWithObject(const std::shared_ptr<QMResInfo>& dragged,
                                                   const std::shared_ptr<QMResInfo>& target) = 0;
};

// Where the batch editor reads its rows.
class MyResEditViewDataSource {
 public:
  virtual ~MyResEditViewDataSource() = default;
  virtual EditedResList arrResDataInEditViewController() = 0;
  virtual EditedResList getResInFolderWithFolderID(int64_t folderID) const = 0;
};

// The full-screen editor of several subscriptions at once: select rows to move them
// into a folder or delete them, drag rows to change their order. It owns no data:
// the rows come from the data source each time it shows and after each change, and
// every change goes to the delegate. Only the new order and the moved items are
// written to the subscription store here; the order is set on the main thread and a
// snapshot of it is written by a worker, one write at a time.
class MyResEditViewController : public UIViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public SubscribedResViewCellDelegate,
                                public MoveToFolderViewDelegate {
 public:
  static constexpr const char* kDefaultTitle = "编辑";
  static constexpr const char* kSelectAllTitle = "全选";
  static constexpr const char* kCancelAllTitle = "取消全选";
  static constexpr const char* kMoveTitle = "移动";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kShelfOnlySortsText = "亲，书架只能参与排序哦！";
  static constexpr const char* kConfirmDeleteText = "真的要删除吗(>﹏<)";
  static constexpr const char* kDoneText = "操作成功";

  static std::shared_ptr<MyResEditViewController> create();

  void setTopToolbarTitle(const std::string& title) { topToolbarTitle_ = title; }
  const std::string& topToolbarTitle() const { return topToolbarTitle_; }
  void setDelegate(std::weak_ptr<MyResEditViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setDataSource(std::weak_ptr<MyResEditViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }

  const EditedResList& arrListdata() const { return arrListdata_; }
  const EditedResList& arrSelectedData() const { return arrSelectedData_; }
  UITableView* listTableView() const { return table_.get(); }
  UIButton* selectAllBtn() const { return selectAllBtn_.get(); }
  UIButton* cancelAllBtn() const { return cancelAllBtn_.get(); }
  UIButton* moveBtn() const { return moveBtn_.get(); }
  UIButton* deleteBtn() const { return deleteBtn_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  UIAlertView* alert() const { return alert_.get(); }
  // Waits until every order write started so far has reached the store.
  void waitForOrderWrites();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void reloadFromDataSource();
  void selectAll();
  void cancelAll();
  void deleteSelected();
  void moveSelected();
  void goBack();
  // A drag from row `from` to row `to`.
  void moveRow(int64_t from, int64_t to);

  // --- the rows ---
  bool didTriggerSelectEventInCellWithInfo(const SubscribedItem& item, bool selectStatus) override;
  // A tap anywhere on a row flips its check box.
  bool didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) override;

  // --- the folder picker ---
  void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController& picker, int64_t fid) override;
  void didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) override;
  void didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) override;

  // --- the list ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  bool canMoveRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  void moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) override;
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool shouldIndentWhileEditingRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }

  static bool isShelfApp(const QMResInfo& res);

 private:
  struct OrderWrites;
  std::shared_ptr<MyResEditViewController> self();
  void refreshButtons();
  bool isSelected(const std::shared_ptr<QMResInfo>& res) const;
  // The selection without the bookshelf app, which only takes part in the order.
  EditedResList selectionWithoutShelf() const;
  void startOrderWrite();

  std::string topToolbarTitle_;
  std::weak_ptr<MyResEditViewDelegate> delegate_;
  std::weak_ptr<MyResEditViewDataSource> dataSource_;
  EditedResList arrListdata_;
  EditedResList arrSelectedData_;
  EditedResList movingRes_;  // the rows the folder picker files
  std::shared_ptr<OrderWrites> orderWrites_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIButton> backBtn_;
  std::shared_ptr<UIButton> selectAllBtn_;
  std::shared_ptr<UIButton> cancelAllBtn_;
  std::shared_ptr<UIButton> moveBtn_;
  std::shared_ptr<UIButton> deleteBtn_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIAlertView> alert_;
  std::shared_ptr<UIAlertViewDelegate> deleteAlert_;
};
