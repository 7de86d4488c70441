#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/webapp/screens/HomeLauncherView.h"
#include "app/webapp/data/records/LauncherBindingSync.h"
#include "app/widgets/QMDiscoverySearchView.h"
#include "platform/core/Json.h"
#include "platform/ui/UIViewController.h"

class FunctionDispatcher;
class MessageView;
class RssAppInfo;
class ScreenDispatchHost;
class ToolbarWithTitle;
struct NSNotification;

// The launcher home: the web apps bound to the user in the unit (the general
// apps of "binded_app_new", category "0") as icon tiles in three columns with an
// add tile that opens the app market. It shows the store at once, merges the apps
// server's list on its first appearance, opens a tapped app through its copy of
// the function dispatcher, and in edit mode reorders (written 0, 1, 2 … in tile
// order when editing ends) and removes apps (unbinding them for a registered
// user). Main thread.
class LauncherIcons;

class MySubscriptionViewController : public UIViewController,
                                     public HomeLauncherViewDelegate,
                                     public QMDiscoverySearchViewDelegate {
 public:
  static constexpr const char* kScreen = "MySubscriptionViewController";
  static constexpr const char* kAddLink = "vesk://webapp_add";
  static constexpr const char* kBookShelfLink = "vesk://webapp_rodaz";
  static constexpr const char* kCategory = "0";
  static constexpr const char* kAddTileImage = "rss_add_more_background.png";
  static constexpr const char* kShelfTileImage = "item_shelf.png";
  static constexpr const char* kAppTileImage = "item_web_app.png";
  static constexpr const char* kMarketTitle = "应用市场";
  static constexpr const char* kDoneTitle = "完成";
  static constexpr const char* kSearchPlaceholder = "资料";
  static constexpr const char* kSearchLink = "vesk://webapp_quillmarfaxian";
  static constexpr const char* kSearchName = "岚岫发现";
  static constexpr const char* kSearchPath = "/msearch.jsp?sw=";

  MySubscriptionViewController();
  ~MySubscriptionViewController() override;

  // The icon file of an app (`LauncherIcons::iconPathOf`).
  static std::string iconPathOf(const std::string& siteUUID, int64_t siteType);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // --- the grid ---
  // The launcher's apps from the store, the add tile last (not while editing); with
  // `refreshIcons` a forced refresh of every icon follows.
  void buildGrid(bool refreshIcons = false);
  LauncherIcons* icons() const { return icons_.get(); }
  const std::vector<std::shared_ptr<RssAppInfo>>& datas() const { return datas_; }
  HomeLauncherView* launcher() const { return launcher_.get(); }
  const HomeLauncherItemPtr& addTile() const { return addTile_; }
  UIButton* doneButton() const { return doneButton_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  bool isEditMode() const { return editMode_; }
  LauncherBindingSync* bindingSync() const { return sync_.get(); }

  // The apps server's list (`reply` the reply's JSON object): equal apps stay,
  // changed ones are rewritten, new ones appended after the last; a registered
  // user loses every app the list lacks, a guest only the fixed ones. A reply
  // without a "msg" list changes nothing.
  void relayoutAfterGetWebApps(const Json& reply);
  // Positions 0, 1, 2 … in the launcher's page and tile order.
  void saveOrder(const std::vector<HomeLauncherPage>& pages);

  // --- the launcher ---
  void launcherViewItemSelected(HomeLauncherItem& item) override;
  void launcherViewDidRemoveItem(HomeLauncherItem& item) override;
  void launcherViewPageDidChange(long page) override { currentPage_ = page + 1; }
  void launcherViewNumberOfPagesDidChange(long count) override { pageCount_ = count; }
  void launcherViewDidBeginEditing(HomeLauncherView& launcher) override;
  void launcherViewDidEndEditing(HomeLauncherView& launcher) override;

  // --- the title bar ---
  static constexpr const char* kUserCenterImage = "user_center_button.png";
  static constexpr const char* kUserCenterIndicatorImage = "user_center_button_indicator.png";
  static constexpr const char* kScanImage = "main_page_scan_ios7.png";
  static constexpr const char* kUserMsgIndicator = "UserMsgIndicator";
  static constexpr const char* kToPresentUserCenterComponent = "ToPresentUserCenterComponent";
  static constexpr const char* kBookScanScreen = "BookScanController";
  // Posts "ToPresentUserCenterComponent". At the bar's left when the launcher is its
  // stack's root; right of the back button when it was pushed.
  UIButton* userCenterButton() const { return userCenterButton_.get(); }
  // Presents the scanner ("BookScanController" by name) from the navigation stack.
  UIButton* scanButton() const { return scanButton_.get(); }
  void scanButtonPressed();
  // "UserMsgIndicator": a number above 0 shows the indicator picture.
  void userMsgIndicator(const NSNotification& note);
  bool showsUserMsgIndicator() const { return showsIndicator_; }

  // --- the search ---
  // The clear button over the launcher's search strip.
  UIButton* searchButton() const { return searchButton_.get(); }
  // Made on the first search.
  QMDiscoverySearchView* searchView() const { return searchView_.get(); }
  void showDiscoverySearchView();
  // Words open the mobile search site's results as an app, through the gate.
  void dismissDiscoverySearchViewWithSearchWords(const std::optional<std::string>& words) override;
  // The mobile search site's results page for the words.
  static std::string searchAddressFor(const std::string& words);

 private:
  std::shared_ptr<MySubscriptionViewController> self();
  std::shared_ptr<RssAppInfo> appOf(const HomeLauncherItem& item) const;
  void loadBoundApps();
  void userDidChange();
  void didAddRssSite(const NSNotification& note);
  void didRemoveRssSite(const NSNotification& note);
  void showAppMarket();
  void showDoneButton(bool shown);
  static std::string titleText();

  bool firstAppearance_ = true;
  bool editMode_ = false;
  long currentPage_ = 1;
  long pageCount_ = 0;
  std::mutex orderLock_;
  std::vector<std::shared_ptr<RssAppInfo>> datas_;
  std::shared_ptr<LauncherBindingSync> sync_;
  std::unique_ptr<LauncherIcons> icons_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionDispatcher> dispatcher_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<HomeLauncherView> launcher_;
  HomeLauncherItemPtr addTile_;
  std::shared_ptr<UIButton> doneButton_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> userCenterButton_;
  std::shared_ptr<UIButton> scanButton_;
  bool showsIndicator_ = false;
  std::shared_ptr<QMDiscoverySearchView> searchView_;
};
