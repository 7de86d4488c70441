/*
 * Declares a table screen that lists a remote set of resources page by page. A pull-up in the
 * table calls asyGetResInfoInRes, pageArrived receives an answer together with its page number,
 * and rows_ holds the list that the accessors expose. FolderSubscribing is instantiated with this
 * class, so the shared subscribing code works on the concrete screen and reaches its private
 * helpers through the friend declaration.
 */
#pragma once

#include "app/subscriptions/data/SubscribedResRequests.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/subscriptions/screens/folders/FolderViewerRows.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "app/widgets/PagedList.h"
#include "app/widgets/UIMyTableView.h"
#include "app/widgets/Screen.h"
#include "platform/ui/UIViewController.h"

class FunctionDispatcher;
class MessageView;
class PetalResultView;
class ResFolderInfo;
class ScreenDispatchHost;
class ToolbarWithTitle;
class UIButton;
class UIView;

// The resources the service recommends in one market folder, 25 a page, the next
// page on each pull-up; every page after the first carries the first answer's
// time stamp. Rows open through the dispatcher's gate (what waits for a login opens
// after it) and can be subscribed into one of the user's folders.
class UserRecoInFolderViewController : public Screen<UserRecoInFolderViewController, UIViewController>,
                                       public UIMyTableViewDataSource,
                                       public UIMyTableViewDelegate,
                                       public FolderSubscribing<UserRecoInFolderViewController> {
 public:
  static constexpr const char* kPath = "/apis/app/recommendResByPid.jspx";
  // Also decides where the list ends: 60 resources come as 25, 25 and 10, and the short third page
  // closes the list. With exactly 50, the second page is full, so the end shows only on a third,
  // empty one.
  static constexpr int64_t kPageSize = 25;
  static constexpr const char* kEndText = "没有更多的专题了！";

  static std::shared_ptr<UserRecoInFolderViewController> create(const UserRecoInFolderRequest& request);
  UserRecoInFolderViewController();
  // Defined out of line because dispatcher_ is a unique_ptr to a type that is only
  // forward-declared here; an inline destructor would need the complete type.
  ~UserRecoInFolderViewController() override;

  const std::shared_ptr<ResFolderInfo>& resFolderInfor() const { return resFolderInfor_; }
  void setResFolderInfor(std::shared_ptr<ResFolderInfo> folder) { resFolderInfor_ = std::move(folder); }
  const std::string& lastRequestTime() const { return lastRequestTime_; }
  void setLastRequestTime(const std::string& stamp) { lastRequestTime_ = stamp; }
  const FolderResList& listedRows() const { return rows_.items(); }
  // The page the next request will ask for, not the last one loaded.
  int64_t currentPage() const { return rows_.nextPage(); }
  bool isLoading() const { return rows_.loading(); }
  // This and the three accessors below lend a raw pointer: the screen keeps ownership, and the
  // result is null as long as the member is unset.
  UIMyTableView* listTableView() const { return listTableView_.get(); }
  UIView* footerView() const { return footerView_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  FunctionDispatcher* dispatcher() const { return dispatcher_.get(); }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void triggerGoBack();
  // Loads the next page, unless one is loading.
  void asyGetResInfoInRes();
  void didSelectedResInfo(const std::shared_ptr<QMResInfo>& res);

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 65; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  // May fire repeatedly during one load; the loading check in asyGetResInfoInRes drops the extra
  // calls.
  void DidPullUpTriggerRefreshInTableView(UITableView&) override { asyGetResInfoInRes(); }

  bool didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) override;
  // Null before the list view exists, so callers have to check it.
  UITableView* folderTable() const { return listTableView_ ? &listTableView_->tableView() : nullptr; }
  bool didTriggerCancelEventInCellWithInfo(const SubscribedItem& item) override;

 private:
  friend class FolderSubscribing<UserRecoInFolderViewController>;
  // Unlike folderTable, this does not test listTableView_, so the list view must exist before it
  // is called.
  void reloadRows() { listTableView_->reloadData(); }
  using Page = SubscribedResRequests::ResListAnswer;
  void pageArrived(int64_t page, const Page& answer);
  void asyncGetPetalInfo(const FolderResList& page);

  std::shared_ptr<ResFolderInfo> resFolderInfor_;
  // The pages loaded; a page shorter than kPageSize is the last.
  PagedList<std::shared_ptr<QMResInfo>> rows_;
  std::string lastRequestTime_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> backBtn_;
  std::shared_ptr<UIMyTableView> listTableView_;
  std::shared_ptr<UIView> footerView_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  // Declared after dispatchHost_, so it is destroyed first, while the host member is still there.
  std::unique_ptr<FunctionDispatcher> dispatcher_;
};
