#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/subscriptions/screens/mine/MyResEditViewController.h"
#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/subscriptions/screens/mine/MySubscribedResChanges.h"
#include "app/subscriptions/data/MySubscribedResLists.h"
#include "app/subscriptions/screens/mine/MySubscribedOpening.h"
#include "app/subscriptions/screens/mine/MySubscribedSearch.h"
#include "app/subscriptions/screens/mine/MySubscriptionSync.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIViewController.h"

class UISegmentedControl;
class FunctionDispatcher;
class MessageView;
class PopMenuView;
class ScreenDispatchHost;
class ToolbarWithTitle;
class UIAlertView;
class UIButton;
struct NSNotification;

// The root screen of the "我的" tab: the text rows ("最新使用") in section 0 and the
// user's root subscriptions and folders in section 1, with course-chat unread counts
// and the tab badge. The lists come from the subscription store; what the rows, the
// folder screens above and the batch editor change goes through `changes()`.
class MySubscribedResViewController : public UIViewController,
                                      public UIMyTableViewDataSource,
                                      public UIMyTableViewDelegate,
                                      public SubscribedResViewCellDelegate,
                                      public MySubscriptionSyncHost {
 public:
  static constexpr const char* kTitle = "我的";
  // The title bar's second segment: what the people the user follows shared,
  // embedded below the bar.
  static constexpr const char* kFriendsSegmentTitle = "好友订阅";
  static constexpr const char* kSharedDataScreen = "ShareDataViewController";
  static constexpr const char* kChatUnreadNotification = "KNOTIFICATION_CHATCOURSE_UNREADMESSAGE_CHANGE";

  MySubscribedResViewController();
  ~MySubscribedResViewController() override;
  // Makes the screen and registers its observers.
  static std::shared_ptr<MySubscribedResViewController> create(bool needToReceiveNotificationMsg);

  bool needToReceiveNotificationMsg() const { return needToReceiveNotificationMsg_; }
  void setNeedToReceiveNotificationMsg(bool on) { needToReceiveNotificationMsg_ = on; }

  void initTableListData();
  void resetTableListData() { lists_.resetTableListData(); }
  void resetListTableView();
  void reLoadListTableView();
  const MySubscribedResLists& lists() const { return lists_; }
  void refreshChatMsgIfNeeded(const NSNotification& notification);
  // Where class ids of unsubscribed chats go for one batch subscription.
  void setBatchSubscribeHandler(std::function<void(const std::vector<std::string>&)> handler) {
    batchSubscribe_ = std::move(handler);
  }

  // Merges a server list (nothing: the request failed) into the store; when the
  // store changed, "ResRefreshIfNeeded" goes out and the lists are rebuilt.
  void relayoutAfterGetResInfos(const std::optional<MySubscribedResLists::ResList>& server);
  // A change of user: back to the top, no badge, no unread counts, the new user's rows.
  void userDidChange();
  // The rows', the folder screens' and the batch editor's changes of the subscriptions.
  MySubscribedResChanges& changes() const { return *changes_; }
  // The row's confirmed delete (through the changes).
  bool didTriggerDeleteEventInCellWithInfo(const SubscribedItem& item) override {
    return changes_->didTriggerDeleteEventInCellWithInfo(item);
  }
  // The whole list from the server (pending requests are dropped first), through
  // the one owner of the fetches (MySubscriptionSync).
  void sync();

  void displayMessage(const std::string& text);
  void displayMessageAtBottom(const std::string& text) override;
  void showMessage(const std::string& text);
  void dismissMessageView();
  void dismissMessageWithNoAnimate();

  UIMyTableView* listTableView() const { return listTableView_.get(); }
  UISegmentedControl* segment() const { return segment_.get(); }
  // Segment 0 the subscriptions, 1 the shared resources (made at first choice).
  void segmentedControlDidChange(int64_t index);
  UIViewController* sharedDataScreen() const { return sharedData_.get(); }
  // The text the hint layer showed last.
  const std::string& lastMessage() const { return lastMessage_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // UIMyTableView
  int64_t numberOfSetionsInMyTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath& path) override { return path.section == 1; }
  bool canMoveRowAtIndexPath(UITableView&, const NSIndexPath& path) override { return path.section == 1; }
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return UITableViewCellEditingStyleNone;
  }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  // The rows: one open control panel at a time.
  std::optional<bool> canShowEditStatus() override;
  std::optional<bool> canCloseEditStatu() override { return true; }
  // Closes every open row at once.
  void closeEditStatu();

  // --- opening and the row events ---
  static constexpr const char* kFolderScreen = MyResInFolderRequest::kScreen;
  static constexpr const char* kAddImage = "global_add_horizontal.png";
  static constexpr const char* kTopImage = "scrollToTop.png";

  // Where the taps lead (the dispatcher, the folder picker, the add button's menu),
  // made with the view.
  MySubscribedOpening& opening();

  bool didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerLongPressEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerSearchFoldEventInCellWithInfo(const std::shared_ptr<FolderInfor>& folder) override;
  // Closes any open row and opens the folder picker for the resource.
  bool didTriggerMoveToFolderEventInCellWithInfo(const SubscribedItem& item) override {
    return opening().didTriggerMoveToFolderEventInCellWithInfo(item);
  }
  // A folder holding only special topics and journals (or nothing) is published.
  bool didTriggerPublicAreaEventInCellWithInfo(const SubscribedItem& item) override {
    return opening().didTriggerPublicAreaEventInCellWithInfo(item);
  }

  // --- the search ---
  // The search field at the head of the list opens the search view.
  MySubscribedSearch& search();
  UIButton* searchEntryButton() const { return searchEntry_.get(); }

  // Back to the top: shown once the list lies seven screen heights down.
  void willDisplayCell(UITableView& table, UITableViewCell& cell, const NSIndexPath& path) override;
  bool shouldDisplayTopButton() const { return shouldDisplayTopButton_; }
  UIButton* topButton() const { return topButton_.get(); }
  UIButton* moreGroupBtn() const { return moreGroupBtn_.get(); }
  MessageView* messageView() const { return messageView_.get(); }

  // The reuse identifier of a section-1 row.
  static std::string reuseIdentifierFor(const QMResInfo& res);
  static bool isShelfApp(const QMResInfo& res);

 private:
  void refreshMyResTabImage();

  std::shared_ptr<MySubscribedResChanges> changes_;
  std::shared_ptr<MySubscribedOpening> opening_;
  std::string lastMessage_;

  bool needToReceiveNotificationMsg_ = false;
  MySubscribedResLists lists_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UISegmentedControl> segment_;
  std::shared_ptr<UIViewController> sharedData_;
  std::shared_ptr<UIMyTableView> listTableView_;
  std::shared_ptr<MessageView> messageView_;
  std::function<void(const std::vector<std::string>&)> batchSubscribe_;
  std::shared_ptr<UIButton> moreGroupBtn_;
  std::shared_ptr<UIButton> topButton_;
  std::shared_ptr<UIButton> searchEntry_;
  std::shared_ptr<MySubscribedSearch> search_;
  bool shouldDisplayTopButton_ = false;
};
