/*
 * Declares the screen that shows another person's subscriptions, acting as table source, sync
 * delegate, folder chooser delegate and source of rows for folder screens. The sync delegate
 * methods fill resources_ and rows_, the row events start a rights check or a subscription, and
 * the private flags keep late or repeated events from acting twice. Instances come from create(),
 * need their name, uid and type before the view loads, and have null views, host and dispatcher
 * until then.
 */
#pragma once

#include "app/subscriptions/data/SubscribedResRequests.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resource/data/ResSync.h"
#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "app/subscriptions/screens/mine/SubscribedRows.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIViewController.h"

// Declared only, though dispatcher_ is a unique_ptr to it. Destroying that pointer needs the
// complete type, which is why the constructor and destructor are defined in the .cpp file.
class FunctionDispatcher;
class MessageView;
class PetalInfo;
class PetalResultView;
class QMResInfo;
class ScreenDispatchHost;
class ToolbarWithTitle;
class UIButton;

// "%@的订阅" (or "%@的专题"): the top-level subscriptions another person shares,
// each opened after the service has checked the visitor's right to it; special
// topics can be subscribed from their row. Opened with a UserSubscribedResRequest
// (app/subscriptions/data/records/UserScreenRequests.h).
class UserSubscribedResViewController : public UIViewController,
                                        public SubscribedRowTable<UserSubscribedResViewController>,
                                        public ResSyncDelegate,
                                        public MoveToFolderViewDelegate,
                                        public UserResInFolderViewDelegate {
 public:
  static constexpr const char* kScreenName = "UserSubscribedResViewController";
  static constexpr const char* kFolderScreen = UserResInFolderRequest::kScreen;
  static constexpr const char* kUserPage = "UserInforViewController";
  static constexpr const char* kRightsPath = SubscribedResRequests::kRightsPath;
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kListFailedText = "未知网络错误!";
  static constexpr const char* kRefusedText = "获取资源信息失败!";
  static constexpr const char* kSubscribedText = "订阅成功";
  // Shown when the topic's siteUUID is already in the store's table.
  static constexpr const char* kAlreadyBoundText = "订阅失败";
  static constexpr double kRightsTimeout = SubscribedResRequests::kTimeout;

  static std::shared_ptr<UserSubscribedResViewController> create();
  static void install();
  UserSubscribedResViewController();
  ~UserSubscribedResViewController() override;

  // The setters only store their value; a change after viewDidLoad() does not redraw the title or
  // move the name button.
  void setShowUserName(const std::string& name) { showUserName_ = name; }
  void setShowUserUID(const std::string& uid) { showUserUID_ = uid; }
  void setDataType(int64_t type) { dataType_ = type; }
  const std::string& showUserName() const { return showUserName_; }
  const std::string& showUserUID() const { return showUserUID_; }
  int64_t dataType() const { return dataType_; }
  std::string title() const;

  // The person's resources with pin flag `topSign` in folder `folder` (-1 the top
  // level), in list order.
  // Also what the person's folder screens list.
  std::vector<std::shared_ptr<QMResInfo>> arrListDataWithTopSignFlag(int64_t topSign, int64_t folder) const override;
  // The unpinned top-level rows as last loaded, a filtered part of what the service returned.
  const std::vector<std::shared_ptr<QMResInfo>>& listedRows() const { return rows_; }
  bool isLoading() const { return loading_; }
  bool isCheckingRights() const { return checkingRights_; }
  // These accessors lend plain pointers: the screen keeps ownership, and they return null before
  // viewDidLoad().
  UIMyTableView* listTableView() const { return listTableView_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  ToolbarWithTitle* titleBar() const { return topToolbar_.get(); }
  UIButton* nameButton() const { return nameBtn_.get(); }
  UIButton* backButton() const { return backBtn_.get(); }

  // The rights check's answer: allowed, or the refusal's text ("" for none).
  using Rights = SubscribedResRequests::Rights;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  // Drops a running list request and asks again; does nothing more when no uid is set.
  void sync();
  void triggerGoBack();
  void showUserInfo();
  void didSelectedResInfo(const std::shared_ptr<QMResInfo>& res);
  // The petal counts of the listed special topics, one request for all.
  void asyncGetPetalInfo();
  bool isLoadingPetals() const { return loadingPetals_; }
  // Hands each record to the listed row of its uid (a record without a row is dropped).
  void petalCountsArrived(const std::vector<std::shared_ptr<PetalInfo>>& counts);

  void ResSyncActionDidFinished(int32_t action, const std::string& result, const ResModel& rssSite) override;
  void ResSyncActionDidFailed(int32_t action, const HttpResponse& error, const ResModel& rssSite) override;


  // There is no edit mode to protect here, so closing it is always allowed.
  std::optional<bool> canCloseEditStatu() override { return true; }
  bool didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerEditFolderEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerAddToEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerPetalTapEventInCellWithInfo(const SubscribedItem& item) override;
  // Deleting, moving, long pressing and cancelling do no work: they report true and leave the
  // person's list unchanged.
  bool didTriggerDeleteEventInCellWithInfo(const SubscribedItem&) override { return true; }
  bool didTriggerMoveToFolderEventInCellWithInfo(const SubscribedItem&) override { return true; }
  bool didTriggerLongPressEventInCellWithInfo(const SubscribedItem&) override { return true; }
  bool didTriggerCancelEventInCellWithInfo(const SubscribedItem&) override { return true; }

  void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&, int64_t parentFid) override;
  void moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController&, const std::string&) override;

 private:
  // The row table base is given this class as its template argument and reaches the two private
  // table methods below through this friendship.
  friend class SubscribedRowTable<UserSubscribedResViewController>;
  // Returns a reference to the live list, so a change to rows_ must be followed by reloadData() to
  // keep the table in step.
  const std::vector<std::shared_ptr<QMResInfo>>& tableRows() const { return rows_; }
  // The add button follows the visitor's own subscriptions.
  SubscribedRows::RowKind tableRowKind() const { return {SubscribedRowKind::OtherUser, {}, true}; }
  // Works only while a shared pointer owns the screen, so it cannot be used in the constructor or
  // destructor.
  std::shared_ptr<UserSubscribedResViewController> self();
  void showFolderChooser(const std::shared_ptr<QMResInfo>& res);
  void openFolder(int64_t cfid, const std::string& name);
  void rightsArrived(const std::shared_ptr<QMResInfo>& res, const Rights& rights);

  std::string showUserName_;
  std::string showUserUID_;
  int64_t dataType_ = 0;
  // Everything the last accepted answer held, including pinned resources and folder contents.
  // rows_ shares its records with this list.
  std::vector<std::shared_ptr<QMResInfo>> resources_;
  std::vector<std::shared_ptr<QMResInfo>> rows_;
  // The resource whose folder is being chosen; null when no chooser is waiting.
  std::shared_ptr<QMResInfo> pendingAdd_;
  bool firstStepIn_ = true;
  // Set on leaving and never cleared, so a screen that was left cannot open anything from a late
  // rights answer.
  bool hasGoback_ = false;
  bool loading_ = false;
  // True from the tap until the rights answer, and blocks further checks meanwhile.
  bool checkingRights_ = false;
  bool loadingPetals_ = false;
  std::shared_ptr<PetalResultView> petalView_;
  // Created by create() with this screen as delegate; the delegate is cleared on going back and on
  // destruction.
  std::shared_ptr<ResSync> rssSync_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> backBtn_;
  std::shared_ptr<UIButton> nameBtn_;
  std::shared_ptr<UIMyTableView> listTableView_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  // Declared after dispatchHost_, so it is destroyed before the host it was built with.
  std::unique_ptr<FunctionDispatcher> dispatcher_;
};
