#pragma once

#include "app/webapp/data/records/WebAppRecordNotice.h"
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/webapp/screens/WebAppTableViewCell.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class FunctionDispatcher;
class MessageView;
class RssAppInfo;
class ScreenDispatchHost;
class ToolbarWithTitle;
class UIButton;
class UILabel;
class UITableView;
struct NSNotification;

// The shelf of the web apps bound to the user in the unit, for one kind (1 apps,
// 2 special topics, 3 libraries, 4 journals). It shows at once what the local
// table "binded_app_new" holds of its kind, refreshes that kind from the apps
// server on its first appearance (and after a user change), and lets the user
// open an app (the shelf's copy of the function dispatcher), reorder and remove
// apps, and reach the market of its kind.
//
// The merge of a reply touches only rows of the shelf's kind, so one kind's reply
// never deletes another's apps; a reply without a "msg" list changes nothing.
class WebAppShelfViewController : public UIViewController,
                                  public UITableViewDataSource,
                                  public UITableViewRowEditing,
                                  public UITableViewDelegate,
                                  public WebAppTableViewCellDelegate {
 public:
  static constexpr const char* kRemovedNotification = WebAppRecordNotice::kRemoved;
  static constexpr const char* kDoneTitle = "完成";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kAddImage = "global_add_horizontal.png";
  static constexpr const char* kTipImage = "tip_session.png";
  static constexpr const char* kSpecialTopicPath = "/mobile/secial_mobile_list";
  static constexpr const char* kJournalGuidePath = "/views/guide/qolbern/mobiletransferpage.jsp?turntype=link";
  static constexpr const char* kGuideHostKey = "guideHost";

  WebAppShelfViewController();
  ~WebAppShelfViewController() override;

  const std::string& toolbarTitle() const { return toolbarTitle_; }
  void setToolbarTitle(const std::string& title) { toolbarTitle_ = title; }
  int64_t appType() const { return appType_; }
  void setAppType(int64_t type) { appType_ = type; }

  // The type's empty-list tip and row height.
  static std::string tipTextOfType(int64_t type);
  static CGFloat rowHeightOfType(int64_t type);

  // --- the screen ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  const std::vector<std::shared_ptr<RssAppInfo>>& list() const { return list_; }
  UITableView* listTableView() const { return table_.get(); }
  UIButton* addButton() const { return addButton_.get(); }
  UIButton* doneButton() const { return doneButton_.get(); }
  UILabel* tipLabel() const { return tipLabel_.get(); }
  UIView* tipView() const { return tipView_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  FunctionDispatcher& dispatcher() { return *dispatcher_; }

  // --- the store ---
  void reloadList();
  // Stores the app above every stored one.
  void addToAppSubscription(RssAppInfo& app);
  void removeRssSiteFromAppSubscription(const std::shared_ptr<RssAppInfo>& app);
  void updateRssSitesOrder(const std::vector<std::shared_ptr<RssAppInfo>>& list);
  // The server's list of the kind arrived (`reply` the JSON object).
  void mergeServerReply(const Json& reply);

  // --- editing ---
  bool isEditing() const;
  void setListEditing(bool editing);

  // --- the row's gestures ---
  void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<RssAppInfo>& app) override;
  void didTriggerLongPressEventInCellWithInfo(const std::shared_ptr<RssAppInfo>& app) override;

  // --- the list ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                              const NSIndexPath&) override;
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& path) override;
  bool canMoveRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) override;

  void addButtonPressed();
  void goBack();

 private:
  std::shared_ptr<WebAppShelfViewController> self();
  void fetchFromServer();
  void userDidChange();
  void updateTip();

  std::string toolbarTitle_;
  int64_t appType_ = 0;
  bool firstStepIn_ = true;
  std::mutex orderLock_;
  std::vector<std::shared_ptr<RssAppInfo>> list_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionDispatcher> dispatcher_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> addButton_;
  std::shared_ptr<UIButton> doneButton_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIView> tipView_;
  std::shared_ptr<UILabel> tipLabel_;
  std::shared_ptr<MessageView> messageView_;
  std::vector<size_t> observers_;
};
