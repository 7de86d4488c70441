/*
 * Declares the view behind a user's own contest entries, which is at once the data source and
 * delegate of its table, the delegate of its cards and of its alert, and the data source of the
 * viewer. These roles meet in one vector of shared entries and a page counter. Page loading and
 * deletion are split into a request method and a method that takes the reply, with a separate flag
 * for each of the two jobs. Instances come from create, so that shared ownership exists for the
 * weak references the callbacks need.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/contest/screens/BeautifulCampusDetailViewController.h"
#include "app/contest/data/ContestRequests.h"
#include "app/contest/screens/MyWorksTableCell.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"

class ContestPageInfo;
class LoadView;
class UIActivityIndicatorView;
class UIControl;

class MyWorksViewDelegate {
 public:
  virtual ~MyWorksViewDelegate() = default;
  virtual void displayPublishPhotoView() = 0;
};

// The signed-in user's own contest entries as cards, ten a page; a card opens the
// viewer, its button deletes the entry; with none, an invitation to publish.
class MyWorksView : public UIView,
                    public UIMyTableViewDataSource,
                    public UIMyTableViewDelegate,
                    public MyWorksTableCellDelegate,
                    public BeautifulCampusDetailViewControllerDataSource,
                    public UIAlertViewDelegate {
  // Outside code cannot name this private type, which steers it to create even though the
  // constructor is public. The constructor has to be public for std::make_shared to reach it.
  struct Passkey {};

 public:
  static constexpr const char* kFailedText = "点击屏幕 重新加载";
  static constexpr const char* kPromptImageName = "eb_myworks_prompt.png";
  static constexpr const char* kPromptText = "快去拍照发表吧!";
  static constexpr const char* kDeleteQuestion = "删除后该作品将不能参加评选，确认是否删除？";
  static constexpr const char* kDeleteFailedText = "删除作品失败,请联系管理员解决此问题。";
  static constexpr const char* kNoServiceText = "连接服务器失败，请检查网络连接!";
  static constexpr const char* kReuseIdentifier = "MyWorksTableCell";

  static std::shared_ptr<MyWorksView> create(CGRect frame);
  MyWorksView(Passkey, CGRect frame);
  ~MyWorksView() override;

  // Held weakly, so the view does not keep its delegate alive; whoever sets it must own it
  // elsewhere.
  void setDelegate(std::weak_ptr<MyWorksViewDelegate> d) { delegate_ = std::move(d); }
  void reloadData();
  void didTriggerRefreshNewPublishedData();
  void goPublishView();

  // Refers to the live vector, not to a snapshot: iterators and references into it do not survive
  // a change to the list.
  const std::vector<std::shared_ptr<ContestPageInfo>>& myWorksArray() const { return myWorksArray_; }
  int32_t myWorhsPageNum() const { return myWorhsPageNum_; }
  bool isLoading() const { return loading_; }
  bool isDeleting() const { return deleting_; }
  // The accessors that return references dereference the member pointers without a test, so they
  // need the parts to be built already.
  UIMyTableView& tableView() const { return *tableView_; }
  LoadView& refreshView() const { return *refreshView_; }
  UIControl& promptView() const { return *promptView_; }
  UIActivityIndicatorView& activityIndicator() const { return *activityIndicator_; }
  const std::shared_ptr<BeautifulCampusDetailViewController>& detailViewController() const { return detail_; }
  // The card on show for a row, if any.
  MyWorksTableCell* cardAtRow(int64_t row) const;
  // Reachability's report: loading more follows it.
  void reachabilityChanged(bool reachable);

  // The list.
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // The cards.
  void seclectCellOfRow(int64_t row) override;
  void deleteCell(MyWorksTableCell& cell, int64_t row) override;

  // The viewer.
  int64_t pageCountInBeautifulCampusDetailViewController(BeautifulCampusDetailViewController&) override;
  std::shared_ptr<ContestPageInfo> pageItemWithIndex(BeautifulCampusDetailViewController&, int64_t index) override;

  // The answer carries just the alert and a button index; the row in question has to come from the
  // view's own state.
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  void build();
  void loadPage();
  // The page number travels with the reply, so a reply can be matched to its request even if the
  // counter has moved since.
  void pageArrived(int32_t page, ContestReply reply);
  void deleteWork();
  // Identified by uuid rather than by row, because a row number can come to mean another entry
  // while the request is out.
  void deleteFinished(const std::string& uuid, ContestReply reply);

  std::shared_ptr<UIMyTableView> tableView_;
  std::vector<std::shared_ptr<ContestPageInfo>> myWorksArray_;
  int32_t myWorhsPageNum_ = 1;
  // -1 is no valid row, so it stands for no row chosen.
  int64_t deleteRow_ = -1;
  // Weak, because the table may reuse or drop the card in the meantime.
  std::weak_ptr<UITableViewCell> deleteCell_;
  std::shared_ptr<LoadView> refreshView_;
  std::shared_ptr<UIControl> promptView_;
  std::shared_ptr<UIActivityIndicatorView> activityIndicator_;
  std::shared_ptr<UIAlertView> deleteAlert_;
  std::shared_ptr<BeautifulCampusDetailViewController> detail_;
  std::weak_ptr<MyWorksViewDelegate> delegate_;
  NSNotificationCenter::ObserverToken reachToken_{};
  bool loading_ = false;
  bool deleting_ = false;
};
