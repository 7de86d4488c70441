#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/subscriptions/screens/folders/ResFolderOrderViewController.h"
#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/subscriptions/screens/mine/MyResEditViewController.h"
#include "app/subscriptions/screens/mine/MySubscribedSearchView.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "app/subscriptions/screens/mine/SubscribedRows.h"
#include "app/widgets/UIMyTableView.h"
#include "app/widgets/Screen.h"
#include "platform/ui/UIViewController.h"

class FolderInfor;
class FunctionDispatcher;
class MyFolderChainLink;
class MessageView;
class PetalResultView;
class PopMenuView;
class ScreenDispatchHost;
class ToolbarWithTitle;
class UIAlertView;
class UIButton;
class UILabel;

// One of the user's own folders: its resources in the data source's order, opened
// through the dispatcher's gate; moves, deletes, publishing, new topics, courses and
// sub-folders, the batch editor, the order screen ("排序") and the search of every
// resource. It owns no data: the data source answers, the delegate changes. For a
// sub-folder, the batch editor and the search its link of the chain (MyFolderChainLink)
// is the data source and delegate, and passes both upwards.
class MyResInFolderViewController : public Screen<MyResInFolderViewController, UIViewController>,
                                    public SubscribedRowTable<MyResInFolderViewController>,
                                    public MySubscribedSearchViewDelegate,
                                    public ResFolderOrderViewDelegate {
 public:
  static constexpr const char* kMovedText = "操作成功";
  static constexpr const char* kPublishRefusedText = "发布功能仅支持专题、期刊，\n请再次确认文件夹内资源类型。";
  static constexpr const char* kPublishScreen = "CreateResAreaViewController";
  static constexpr const char* kCourseFactorsPath = "/phone/coursecontroller/factors";
  static constexpr const char* kCourseApiHostKey = "courseHost";

  static std::shared_ptr<MyResInFolderViewController> create(const MyResInFolderRequest& request);
  static const std::vector<std::string>& moreMenuTitles();
  MyResInFolderViewController();
  ~MyResInFolderViewController() override;

  const std::shared_ptr<FolderInfor>& folderInfo() const { return folderInfo_; }
  const FolderResList& arrListdata() const { return arrListdata_; }
  UIMyTableView* listTableView() const { return listTableView_.get(); }
  UILabel* tipLabel() const { return tipLabel_.get(); }
  UIButton* moreButton() const { return moreBtn_.get(); }
  UIButton* searchButton() const { return searchBtn_.get(); }
  MySubscribedSearchView* searchSubView() const { return searchSubView_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  std::shared_ptr<ResFolderOrderViewController> folderOrderViewController() const { return folderOrderViewController_; }
  FunctionDispatcher* dispatcher() const { return dispatcher_.get(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void reLoadListTableView();
  void triggerGoBack();

  // Opening: a folder through its control record, everything else through the dispatcher.
  void didSelectedResInfo(const std::shared_ptr<QMResInfo>& res);
  void openFolder(const std::shared_ptr<FolderInfor>& folder);
  // After a change of user: what waited for the login opens.
  void dealWithNextAction();

  // The "more" menu and its entries.
  void showMoreMenu();
  void didChooseMoreMenuItem(int64_t index);
  void showSearchView();
  void showResEditViewController();
  void showResFolderOrderView();
  // The picker's choice for the resource being moved.
  void moveResource(const std::shared_ptr<QMResInfo>& res, int64_t folderID);

  // The folder screen's renumbering (the resources' own numbers stay).
  void resetResOrder(const FolderResList& list);

  // What the screens this one opens read and change: passed upwards, then this
  // screen's list is read again.
  MyFolderChainLink& chainLink() const { return *chainLink_; }

  // --- ResFolderOrderViewDelegate ---
  void didTriggerBackEventWithUpdateFlag(bool updated) override;
  // A drag on the order screen, passed up the chain.
  void exchangeObjectInArrAllResWithObject(const std::shared_ptr<QMResInfo>& moved,
                                           const std::shared_ptr<QMResInfo>& target) override;

  // --- the cells ---
  std::optional<bool> canCloseEditStatu() override { return true; }
  bool didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerLongPressEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerDeleteEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerMoveToFolderEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerPublicAreaEventInCellWithInfo(const SubscribedItem& item) override;
  // Renames a sub-folder on the folder name screen.
  bool didTriggerEditFolderEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerPetalTapEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerSearchFoldEventInCellWithInfo(const std::shared_ptr<FolderInfor>& folder) override;
  void closeEditStatu();

  // --- the search overlay ---
  void dismissDiscoverySearchViewWithSearchWords(const std::string*) override;
  void didTriggerSingleTapEventInSearchWithInfo(const std::shared_ptr<QMResInfo>& res) override;
  void didTriggerSearchFoldWithInfo(const std::shared_ptr<FolderInfor>& folder) override;
  void didTriggerMoveToFolderEventInSearchWithInfo(const std::shared_ptr<QMResInfo>& res) override;

  // The folder picker's choice (-1 the top level) for the resource being moved.
  void moveToFolderViewDidTriggerMoveEventWithParentFid(int64_t parentFid);

 private:
  friend class SubscribedRowTable<MyResInFolderViewController>;
  const std::vector<std::shared_ptr<QMResInfo>>& tableRows() const { return arrListdata_; }
  SubscribedRows::RowKind tableRowKind() const { return {SubscribedRowKind::Own, {}, false}; }
  void showFolderChooser(const std::shared_ptr<QMResInfo>& res);
  std::shared_ptr<MoveToFolderViewDelegate> pickerReply();
  void showWebPage(const std::string& title, const std::string& link);
  void showCreateFolder();

  std::shared_ptr<FolderInfor> folderInfo_;
  std::weak_ptr<MyResInFolderViewDataSource> dataSource_;
  std::weak_ptr<MyResInFolderViewDelegate> delegate_;
  std::shared_ptr<MyFolderChainLink> chainLink_;
  FolderResList arrListdata_;
  std::mutex updateOrderLock_;
  std::shared_ptr<QMResInfo> movingRes_;
  // Answers the folder picker and the new-folder screen for this screen.
  std::shared_ptr<MoveToFolderViewDelegate> pickerReply_;
  std::shared_ptr<FolderInfor> pendingFolder_;  // a folder that waits for a login
  std::shared_ptr<ResFolderOrderViewController> folderOrderViewController_;
  std::shared_ptr<MySubscribedSearchView> searchSubView_;
  std::shared_ptr<PopMenuView> popMenuView_;
  std::shared_ptr<PetalResultView> petalView_;
  std::shared_ptr<UIAlertView> alert_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> backBtn_;
  std::shared_ptr<UIButton> moreBtn_;
  std::shared_ptr<UIButton> searchBtn_;
  std::shared_ptr<UIMyTableView> listTableView_;
  std::shared_ptr<UILabel> tipLabel_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionDispatcher> dispatcher_;
};
