#pragma once

#include "app/webapp/data/records/WebAppRecordNotice.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/webapp/screens/AppMarketCell.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class FunctionDispatcher;
class MessageView;
class RssAppInfo;
class ScreenDispatchHost;
class UILabel;

// The market of the web apps of one kind (0 all, 1 apps, 2 special topics, 3
// libraries, 4 journals): every app the apps server offers, marked bound or not
// from the local table "binded_app_new"; the add button binds an app into a folder
// the user picks, the added mark unbinds it, and a row opens its app through the
// market's copy of the function dispatcher. The list is loaded once; a list that
// arrives after the user has left is dropped.
class AppMarketViewController : public UIViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public AppMarketCellDelegate,
                                public MoveToFolderViewDelegate {
 public:
  static constexpr const char* kAddedNotification = WebAppRecordNotice::kAdded;
  static constexpr const char* kRemovedNotification = WebAppRecordNotice::kRemoved;
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kMoreAppsText = "更多应用正在制作中，敬请期待！";
  static constexpr const char* kBoundText = "订阅成功";
  static constexpr const char* kBindFailedText = "订阅失败";
  static constexpr CGFloat kRowHeight = 76;

  AppMarketViewController();
  ~AppMarketViewController() override;

  const std::string& toolbarTitle() const { return toolbarTitle_; }
  void setToolbarTitle(const std::string& title) { toolbarTitle_ = title; }
  int64_t webAppType() const { return webAppType_; }
  void setWebAppType(int64_t type) { webAppType_ = type; }

  void viewDidLoad() override;
  const std::vector<std::shared_ptr<RssAppInfo>>& list() const { return list_; }
  bool isLoadingCata() const { return isLoadingCata_; }
  bool hasExitView() const { return hasExitView_; }
  UITableView* listTableView() const { return table_.get(); }
  UIView* footerView() const { return footer_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  FunctionDispatcher& dispatcher() { return *dispatcher_; }

  // The list arrived (on the main queue).
  void listArrived(std::vector<std::shared_ptr<RssAppInfo>> apps);
  void addToAppSubscription(const std::shared_ptr<RssAppInfo>& app);
  void removeRssSiteFromAppSubscription(const std::shared_ptr<RssAppInfo>& app);
  void goBack();

  // --- rows ---
  void collectionButtonPressedInRssSiteListCell(const std::shared_ptr<RssAppInfo>& app) override;
  void removeFromCollectionInRssSiteListCell(const std::shared_ptr<RssAppInfo>& app) override;
  // --- the folder picker ---
  void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController& picker, int64_t parentFid) override;
  void moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController& picker, const std::string& msg) override;
  // A folder made on the picker is stored first among the user's resources, so
  // the picker lists it when it comes back.
  void didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) override;

  // --- the list ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

 private:
  std::shared_ptr<AppMarketViewController> self();
  void loadList();
  void pushFolderPicker(const std::shared_ptr<RssAppInfo>& app);
  void refreshUnlessLoading();
  void sizeFooter();

  std::string toolbarTitle_;
  int64_t webAppType_ = 0;
  bool isLoadingCata_ = false;
  bool hasExitView_ = false;
  std::vector<std::shared_ptr<RssAppInfo>> list_;
  // The app whose folder the pushed picker picks.
  std::shared_ptr<RssAppInfo> pickedApp_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionDispatcher> dispatcher_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIView> footer_;
  std::shared_ptr<MessageView> messageView_;
};
