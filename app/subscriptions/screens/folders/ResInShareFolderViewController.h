#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/subscriptions/screens/folders/FolderViewerRows.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class FolderInfor;
class FunctionDispatcher;
class MessageView;
class ScreenDispatchHost;
class ToolbarWithTitle;
class UIButton;
class UILabel;

// A folder someone forwarded as a card: its items as the subscription service
// answers them, read-only. Special topics and journals open as their page (with
// the network), sub-folders as another shared folder; nothing else opens. Opened
// with a ResInShareFolderRequest (the card's folder).
class ResInShareFolderViewController : public UIViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public FolderViewerRows<ResInShareFolderViewController>,
                                       public PlainFolderFrame {
 public:
  static constexpr const char* kScreenName = "ResInShareFolderViewController";
  static constexpr const char* kPath = "/apis/subscribe/getSourcesByUid.jspx";

  static std::shared_ptr<ResInShareFolderViewController> create();
  static void install();
  ResInShareFolderViewController();
  ~ResInShareFolderViewController() override;

  void setFolderInfo(std::shared_ptr<FolderInfor> folder) { folderInfo_ = std::move(folder); }
  const std::shared_ptr<FolderInfor>& folderInfo() const { return folderInfo_; }
  const FolderResList& arrListdata() const { return arrListdata_; }
  bool isLoading() const { return loading_; }

  void viewDidLoad() override;
  void triggerGoBack();
  void getListDataFromServer();
  void didSelectedResInfo(const std::shared_ptr<QMResInfo>& res);
  // Opens the item; a notice text shows first and the item opens once it has faded.
  void triggerFunctionWithDataInfor(const std::shared_ptr<QMResInfo>& res, const std::string& message);

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 65; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  bool didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) override;

 private:
  std::shared_ptr<ResInShareFolderViewController> self();

  std::shared_ptr<FolderInfor> folderInfo_;
  FolderResList arrListdata_;
  bool hasGoback_ = false;
  bool loading_ = false;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionDispatcher> dispatcher_;
};
