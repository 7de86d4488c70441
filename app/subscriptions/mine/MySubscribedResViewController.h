#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/ResSync.h"
#include "app/subscriptions/mine/MyResEditViewController.h"
#include "app/resource/records/FolderScreenRequests.h"
#include "app/resource/records/MoveToFolderRequest.h"
#include "app/subscriptions/mine/MySubscribedResLists.h"
#include "app/subscriptions/mine/MySubscribedSearchView.h"
#include "app/subscriptions/mine/MySubscriptionSync.h"
#include "app/subscriptions/mine/SubscribedResViewCell.h"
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
// and the tab badge. The lists come from the subscription store.
class MySubscribedResViewController : public UIViewController,
                                      public UIMyTableViewDataSource,
                                      public UIMyTableViewDelegate,
                                      public SubscribedResViewCellDelegate,
                                      public ResSyncDelegate,
                                      public MySubscriptionSyncHost,
                                      public MyResEditViewDelegate,
                                      public MyResEditViewDataSource,
                                      public MySubscribedSearchViewDelegate,
                                      public MySubscribedSearchViewDataSource,
                                      public MyResInFolderViewDataSource,
                                      public MyResInFolderViewDelegate {
 public:
  static constexpr const char* kTitle = "我的";
  // The title bar's second segment: what the people the user follows shared,
  // embedded below the bar.
  static constexpr const char* kFriendsSegmentTitle = "好友订阅";
  static constexpr const char* kSharedDataScreen = "ShareDataViewController";
  static constexpr const char* kChatUnreadNotification = "KNOTIFICATION_CHATCOURSE_UNREADMESSAGE_CHANGE";
  static constexpr const char* kResRefreshNotification = "ResRefreshIfNeeded";
  static constexpr const char* kMovedText = "操作成功";
  static constexpr const char* kWorkingText = "正在处理";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr const char* kUnknownNetworkErrorText = "未知网络错误!";
  static constexpr const char* kChatClearNotification = "KNOTIFICATION_CHATCOURSE_CLEAR";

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
  MySubscribedResLists::ResList getResInFolderWithFolderID(int64_t folderID) const override {
    return lists_.getResInFolderWithFolderID(folderID);
  }
  // Every resource of the user and unit but the folders, inside folders too.
  MySubscribedResLists::ResList getAllResToBeSearch() const override { return lists_.getAllResToBeSearch(); }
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
  // The folder picker's choice for a resource (-1: the root).
  void moveResourceToFolder(const std::shared_ptr<QMResInfo>& res, int64_t folderID);
  // The row's confirmed delete: the resource leaves the store; a folder takes its
  // members and subfolders along.
  bool didTriggerDeleteEventInCellWithInfo(const SubscribedItem& item) override;
  // Deletes several items with everything inside the folders among them (one
  // store transaction); the server hears of the chosen items only.
  void removeAllDataInArrInfo(const MySubscribedResLists::ResList& list) override;

  // --- the folder screens above this one ---
  bool didTriggerDeleteEventInFolderWithInfo(const std::shared_ptr<QMResInfo>& res) override {
    return didTriggerDeleteEventInCellWithInfo(SubscribedItem(res));
  }
  // Moved and stored by a folder screen: the lists are rebuilt and the server hears of it.
  void changeParentFolderWithInfo(const std::shared_ptr<QMResInfo>& res) override;
  void didTriggerConfirmOrderEvent() override { reLoadListTableView(); }

  // --- the batch editor ---
  // A new list of the root rows.
  MySubscribedResLists::ResList arrResDataInEditViewController() override { return lists_.arrCurResList(); }
  // Moved and saved by the editor: the lists are rebuilt and the server hears of it.
  void changeParentFolderWithArrInfo(const MySubscribedResLists::ResList& list) override;
  // A folder renamed in the editor's picker.
  bool didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) override;
  // A drag: the lists are rebuilt from memory, the editor has stored the order.
  void exchangeObjectInArrAllResWithObject(const std::shared_ptr<QMResInfo>& dragged,
                                           const std::shared_ptr<QMResInfo>& target) override;
  // The batch editor last opened, while it lives.
  std::shared_ptr<MyResEditViewController> editViewController() const { return editViewController_.lock(); }

  // The whole list from the server (pending requests are dropped first), through
  // the one owner of the fetches (MySubscriptionSync).
  void sync();

  // ResSync: a deleted folder and the batch course subscription change the store;
  // a refused cancel or move is undone with the server's text.
  void ResSyncActionDidFinished(int32_t action, const std::string& result, const ResModel& rssSite) override;
  void ResSyncActionDidFailed(int32_t action, const HttpResponse& error, const ResModel& rssSite) override;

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
  // Whether a cancel or move of this screen still waits for its answer.
  bool hasPendingChanges() const {
    return !pendingMoves_.empty() || !pendingCancels_.empty() || !pendingBatchCancels_.empty() || pendingBatchMoves_ > 0;
  }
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
  static constexpr const char* kRecentScreen = "MyResRecentlyViewController";
  static constexpr const char* kPublishScreen = "CreateResAreaViewController";
  static constexpr const char* kCreateFolderScreen = "CreateFolderViewController";
  static constexpr const char* kPublishRefusedText = "发布功能仅支持专题、期刊，\n请再次确认文件夹内资源类型。";
  static constexpr const char* kNewTopicTitle = "新建专题";
  static constexpr const char* kNewCourseTitle = "新建课程";
  static constexpr const char* kCourseFactorsPath = "/phone/coursecontroller/factors";
  static constexpr const char* kCourseApiHostKey = "courseHost";
  static constexpr const char* kAddImage = "global_add_horizontal.png";
  static constexpr const char* kTopImage = "scrollToTop.png";
  static const std::vector<std::string>& addMenuTitles();

  // A resource through the gate and the dispatcher; a folder record opens its
  // folder screen; the recent-use row its list.
  void didSelectedResInfo(const SubscribedItem& item);
  FunctionDispatcher* dispatcher() const { return dispatcher_.get(); }
  // Whether the sign-in scanner ("签到", opened through the dispatcher) is up and has
  // given no result yet.
  bool isCanSign() const;

  void showAddMenu();
  void didChooseAddMenuItem(int64_t index);
  void showCustomCreateFolderController();
  void creatSubjectView();
  void creatCourseView();
  void showResEditViewController();

  bool didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerLongPressEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerSearchFoldEventInCellWithInfo(const std::shared_ptr<FolderInfor>& folder) override;
  // Closes any open row and opens the folder picker for the resource.
  bool didTriggerMoveToFolderEventInCellWithInfo(const SubscribedItem& item) override;
  // The picker's folder for the resource it was opened with (-1: the root).
  void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController& picker, int64_t fid);
  // A folder holding only special topics and journals (or nothing) is published.
  bool didTriggerPublicAreaEventInCellWithInfo(const SubscribedItem& item) override;

  // --- the search ---
  // The search field at the head of the list opens the search view (made at first use).
  void showSearchView();
  MySubscribedSearchView* searchSubView() const { return searchSubView_.get(); }
  UIButton* searchEntryButton() const { return searchEntry_.get(); }
  void dismissDiscoverySearchViewWithSearchWords(const std::string*) override;
  void didTriggerSingleTapEventInSearchWithInfo(const std::shared_ptr<QMResInfo>& res) override;
  void didTriggerSearchFoldWithInfo(const std::shared_ptr<FolderInfor>& folder) override;
  void didTriggerMoveToFolderEventInSearchWithInfo(const std::shared_ptr<QMResInfo>& res) override;

  // Back to the top: shown once the list lies seven screen heights down.
  void willDisplayCell(UITableView& table, UITableViewCell& cell, const NSIndexPath& path) override;
  bool shouldDisplayTopButton() const { return shouldDisplayTopButton_; }
  UIButton* topButton() const { return topButton_.get(); }
  UIButton* moreGroupBtn() const { return moreGroupBtn_.get(); }
  PopMenuView* popMenuView() const { return popMenuView_.get(); }
  UIAlertView* alert() const { return alert_.get(); }
  MessageView* messageView() const { return messageView_.get(); }

  // The reuse identifier of a section-1 row.
  static std::string reuseIdentifierFor(const QMResInfo& res);
  static bool isShelfApp(const QMResInfo& res);

 private:
  void refreshMyResTabImage();
  static bool loggedIn();
  void removeFromCloudIfNeed(const ResModel& model, const std::shared_ptr<QMResInfo>& res);
  // Posts "KNOTIFICATION_CHATCOURSE_CLEAR" for the chats of the courses among `list`
  // and forgets their unread counts.
  void clearCourseChats(const MySubscribedResLists::ResList& list);
  void undoRefusedChange(int32_t action, const ResModel& model, const Json& reply);

  struct PendingMove {
    std::shared_ptr<QMResInfo> res;
    int64_t parentFid;
    int64_t resOrder;
  };
  std::vector<PendingMove> pendingMoves_;
  std::vector<std::shared_ptr<QMResInfo>> pendingCancels_;
  std::vector<MySubscribedResLists::ResList> pendingBatchCancels_;
  int64_t pendingBatchMoves_ = 0;
  std::weak_ptr<MyResEditViewController> editViewController_;
  std::shared_ptr<ResSync> resSync_;
  std::string lastMessage_;

  bool needToReceiveNotificationMsg_ = false;
  MySubscribedResLists lists_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UISegmentedControl> segment_;
  std::shared_ptr<UIViewController> sharedData_;
  std::shared_ptr<UIMyTableView> listTableView_;
  std::shared_ptr<MessageView> messageView_;
  std::function<void(const std::vector<std::string>&)> batchSubscribe_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionDispatcher> dispatcher_;
  std::shared_ptr<UIButton> moreGroupBtn_;
  std::shared_ptr<PopMenuView> popMenuView_;
  std::shared_ptr<UIButton> topButton_;
  std::shared_ptr<UIButton> searchEntry_;
  // Answers the folder picker for this screen (whose folder-rename report is the batch editor's).
  std::shared_ptr<MoveToFolderViewDelegate> pickerReply_;
  std::shared_ptr<QMResInfo> movingRes_;  // the row the folder picker files
  std::shared_ptr<MySubscribedSearchView> searchSubView_;
  std::shared_ptr<UIAlertView> alert_;
  bool shouldDisplayTopButton_ = false;
};
