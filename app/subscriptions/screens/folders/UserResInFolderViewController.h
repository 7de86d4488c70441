#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/subscriptions/screens/folders/FolderViewerRows.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "platform/ui/UITableView.h"
#include "app/widgets/Screen.h"
#include "platform/ui/UIViewController.h"

class ScreenDispatchHost;

// A folder of another person's subscriptions, read-only: the rows come from the
// delegate (the person's list screen, or the folder screen above), fixed, pinned,
// then ordinary. Each opens after the service's rights check; special topics and
// apps can be subscribed into a folder of the viewer's.
class UserResInFolderViewController : public Screen<UserResInFolderViewController, UIViewController>,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public FolderSubscribing<UserResInFolderViewController>,
                                      public UserResInFolderViewDelegate,
                                      public PlainFolderFrame {
 public:
  static constexpr const char* kSubscribedText = "订阅成功";
  static constexpr const char* kAlreadyBoundText = "订阅失败";

  static std::shared_ptr<UserResInFolderViewController> create(const UserResInFolderRequest& request);
  UserResInFolderViewController();
  ~UserResInFolderViewController() override;

  const std::shared_ptr<FolderInfor>& folderInfo() const { return folderInfo_; }
  const std::string& showUserName() const { return showUserName_; }
  const std::string& showUserUID() const { return showUserUID_; }
  const FolderResList& listedRows() const { return rows_; }
  bool isCheckingRights() const { return checkingRights_; }
  bool isLoadingPetals() const { return loadingPetals_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void triggerGoBack();
  void didSelectedResInfo(const std::shared_ptr<QMResInfo>& res);
  void openFolder(const std::shared_ptr<FolderInfor>& folder);

  // Passed on to the own delegate, so nested folders read the person's whole list.
  FolderResList arrListDataWithTopSignFlag(int64_t topSign, int64_t folder) const override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 65; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  bool didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) override;

 private:
  friend class FolderSubscribing<UserResInFolderViewController>;
  void reloadRows() { table_->reloadData(); }
  void asyncGetPetalInfo();

  std::shared_ptr<FolderInfor> folderInfo_;
  std::string showUserName_;
  std::string showUserUID_;
  std::weak_ptr<UserResInFolderViewDelegate> delegate_;
  FolderResList rows_;
  bool checkingRights_ = false;
  bool loadingPetals_ = false;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionDispatcher> dispatcher_;
};
