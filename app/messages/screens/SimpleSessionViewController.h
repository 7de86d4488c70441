#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/messages/data/MessageCentreModel.h"
#include "app/messages/screens/MessageListViewController.h"
#include "app/messages/screens/SessionCell.h"
#include "app/messages/screens/SessionAddMenu.h"
#include "app/messages/data/SessionPersons.h"
#include "app/messages/data/SessionReminders.h"
#include "app/messages/screens/SimpleSessionSearchView.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/kits/chat/IChatManagerDelegate.h"

class MessageCenterView;
class PersonInfo;
class PopMenuView;
class SessionPersonCache;
class SessionRowCell;
class ToolbarWithTitle;
class UIButton;
struct NSNotification;

// The messages tab's root: the kit's conversations merged with the reminder rows
// (friend requests, group join requests, server message categories), their order
// and counts, the tab and icon badges, the kit login on every appearance, the
// swipe menus and the screens each row opens. Lists, counters and badges change
// on the main thread only; persons are resolved on the screen's person queue.
class SimpleSessionViewController : public QMViewController,
                                    public UIMyTableViewDataSource,
                                    public UIMyTableViewDelegate,
                                    public SessionCellDelegate,
                                    public IChatManagerDelegate,
                                    public MessageListViewControllerDelegate,
                                    public SimpleSessionSearchViewDelegate {
 public:
  static constexpr const char* kTitle = "消息";
  static constexpr const char* kWrongAccountText = "IM帐号异常请重新登录！";
  static constexpr const char* kLoggingInText = "正在登录，请稍候...";
  static constexpr const char* kSearchPlaceholder = "通讯录";
  static constexpr const char* kUpdatePersonCache = "KNOTIFICATION_UPDATE_PERSON_CACHE";
  static constexpr const char* kClearChatCourse = "KNOTIFICATION_CHATCOURSE_CLEAR";
  static constexpr const char* kReadNotice = "ReadNoticeNotification";
  static constexpr const char* kDelayLoad = "homeWorkAndExamCancelRedPoiontSuccess";
  static constexpr const char* kMailUnreadCount = "mailUnReadCount";
  static constexpr double kDelaySeconds = 1.0;

  // Made once for the tab: registers with the kit and the broadcasts.
  static std::shared_ptr<SimpleSessionViewController> create();
  ~SimpleSessionViewController() override;

  // --- Rows and counts ---
  void getDataWithPage();
  void loadDataSource();
  void sortDataSource();
  void refreshTableView() { refreshTableViewBySort(false); }
  void refreshTableViewBySort(bool onlySort);
  // The list goes over to `rows` in place (rows by their ids).
  void showRows(std::vector<SessionRow> rows);
  void setupUnreadMessageCount();
  void deleteSessin(size_t index);
  // Every conversation's persons, then the rows redrawn.
  void getPersonInfoDict();
  // One chat's persons, then the rows put in order again.
  void aysnc_getPersonInfos(const std::string& chatId, bool isGroup);
  void setAtToFlagForConversationWithMessage(const EMMessage& message);
  void userDidChanged();
  void clearChatCourse(const Json& groupIds);

  const std::vector<SessionRow>& tableData() const { return tableData_; }
  // The reminder rows and their counts.
  SessionReminders& reminders() const { return *reminders_; }
  const std::vector<std::shared_ptr<EMConversation>>& dataSource() const { return dataSource_; }
  const std::shared_ptr<SessionPersonCache>& personInfoDict() const { return persons_->cache(); }

  // --- Kit callbacks ---
  void didReceiveMessage(const std::shared_ptr<EMMessage>& message) override;
  void didReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>& messages) override;
  void didUnreadMessagesCountChanged() override;
  void didUpdateConversationList(const std::vector<std::shared_ptr<EMConversation>>& list) override;
  void didUpdateGroupList(const std::vector<std::shared_ptr<EMGroup>>& groups, const EMErrorPtr& error) override;

  // --- The screen ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void headerPicInCellTapActionWithUid(const std::string& uid) override;
  void showSectionSearchView();
  // The search's callbacks (SimpleSessionSearch.cpp).
  void didSelectInfoWith(const SessionSearchHit& hit) override;
  void dismissSectionSearchWithSearchWords(const std::optional<std::vector<std::string>>& words) override;
  // A category's list reports its counts.
  void resetMessageCategoryViewWithDictionary(const Json& report) override;
  SimpleSessionSearchView* sectionSearchView() const { return sectionSearchView_.get(); }

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(tableData_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void TableViewDidScroll(UITableView&) override { closeActiveMenu(); }
  void TableViewWillBeginDragging(UITableView&) override { closeActiveMenu(); }
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;

  UIMyTableView& listView() const { return *tableView_; }
  ToolbarWithTitle& topToolbar() const { return *topToolbar_; }
  UIButton& memberBtn() const { return *memberBtn_; }
  UIButton& searchButton() const { return *searchButton_; }
  // The "+" menu (made with the view).
  SessionAddMenu& addMenu() const { return *addMenu_; }
  MessageCenterView& messageView() const { return *messageView_; }
  SessionRowCell* activeMenu() const { return activeMenu_.lock().get(); }

 private:
  SimpleSessionViewController();
  std::weak_ptr<SimpleSessionViewController> weakSelf();
  void observeBroadcasts();
  void verifyKitLogin();
  void showAndDismissMessage(const std::string& text);
  void displayMessage(const std::string& text);
  void dismissMessageView();
  void closeActiveMenu();
  void wireMenu(SessionRowCell& cell, const std::string& rowId, bool isTop, size_t index);
  void openRow(const SessionRow& row);
  void openRemindRow(SessionRemindInfo& row);
  void openMessageCategory(const SessionRemindInfo& row);
  void openConversation(const std::shared_ptr<EMConversation>& conversation, bool fromSearch);
  void push(const std::shared_ptr<UIViewController>& screen, bool hideTabBar = true);

  std::vector<std::shared_ptr<EMConversation>> dataSource_;
  std::shared_ptr<SessionReminders> reminders_;
  std::vector<SessionRow> tableData_;
  std::shared_ptr<SessionPersons> persons_;
  bool isDelayLoadData_ = false;

  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> memberBtn_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<SessionAddMenu> addMenu_;
  std::shared_ptr<UIMyTableView> tableView_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::weak_ptr<SessionRowCell> activeMenu_;
  std::shared_ptr<SimpleSessionSearchView> sectionSearchView_;
};
