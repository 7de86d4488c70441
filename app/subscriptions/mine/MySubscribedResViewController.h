#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/subscriptions/mine/MySubscribedResLists.h"
#include "app/subscriptions/mine/SubscribedResViewCell.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIViewController.h"

class MessageView;
class ToolbarWithTitle;
struct NSNotification;

// The root screen of the "我的" tab: the text rows ("最新使用") in section 0 and the
// user's root subscriptions and folders in section 1, with course-chat unread counts
// and the tab badge. The lists come from the subscription store.
class MySubscribedResViewController : public UIViewController,
                                      public UIMyTableViewDataSource,
                                      public UIMyTableViewDelegate,
                                      public SubscribedResViewCellDelegate {
 public:
  static constexpr const char* kTitle = "我的";
  static constexpr const char* kChatUnreadNotification = "KNOTIFICATION_CHATCOURSE_UNREADMESSAGE_CHANGE";
  static constexpr const char* kResRefreshNotification = "ResRefreshIfNeeded";
  static constexpr const char* kMovedText = "操作成功";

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
  MySubscribedResLists::ResList getResInFolderWithFolderID(int64_t folderID) const {
    return lists_.getResInFolderWithFolderID(folderID);
  }
  MySubscribedResLists::ResList getAllResToBeSearch() const { return lists_.getAllResToBeSearch(); }
  const MySubscribedResLists& lists() const { return lists_; }
  void refreshChatMsgIfNeeded(const NSNotification& notification);
  // Where class ids of unsubscribed chats go for one batch subscription.
  void setBatchSubscribeHandler(std::function<void(const std::vector<std::string>&)> handler) {
    batchSubscribe_ = std::move(handler);
  }

  // Merges a server list (nothing: the request failed) into the store; when the
  // store changed, "ResRefreshIfNeeded" goes out and the lists are rebuilt.
  void relayoutAfterGetResInfos(const std::optional<MySubscribedResLists::ResList>& server);
  // The folder picker's choice for a resource (-1: the root).
  void moveResourceToFolder(const std::shared_ptr<QMResInfo>& res, int64_t folderID);
  // The row's confirmed delete: the resource leaves the store; a folder takes its
  // members and subfolders along.
  bool didTriggerDeleteEventInCellWithInfo(const SubscribedItem& item) override;

  void displayMessage(const std::string& text);
  void displayMessageAtBottom(const std::string& text);
  void showMessage(const std::string& text);
  void dismissMessageView();
  void dismissMessageWithNoAnimate();

  UIMyTableView* listTableView() const { return listTableView_.get(); }

  void viewDidLoad() override;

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

  // The reuse identifier of a section-1 row.
  static std::string reuseIdentifierFor(const QMResInfo& res);
  static bool isShelfApp(const QMResInfo& res);

 private:
  void refreshMyResTabImage();

  bool needToReceiveNotificationMsg_ = false;
  MySubscribedResLists lists_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIMyTableView> listTableView_;
  std::shared_ptr<MessageView> messageView_;
  std::function<void(const std::vector<std::string>&)> batchSubscribe_;
};
