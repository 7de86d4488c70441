// The messages tab's screen: title bar with the "+" menu, the search strip, the
// rows with their swipe menus, what a tap opens, and the kit login on appearance.
#include <algorithm>

#include "app/chat/data/records/ChatCourseRequest.h"
#include "app/mail/data/records/MailScreenRequests.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/messages/data/SessionPersonCache.h"
#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/messages/screens/SessionAddMenu.h"
#include "app/messages/data/SessionPersons.h"
#include "app/messages/data/SessionReminders.h"
#include "app/messages/screens/SessionRemindCell.h"
#include "app/messages/screens/SimpleSessionViewController.h"
#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/chat/data/ChatTool.h"
#include "app/chat/screens/ChatScreens.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/foundation/ServiceHosts.h"
#include "app/group/data/records/GroupMemberScreenRequests.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace simple_session_screen_detail {

// Looks the manager up at each use, so no screen keeps its own pointer to the kit.
EMChatManager& screenKit() { return EaseMob::sharedInstance().chatManager(); }

}  // namespace simple_session_screen_detail

// The message view goes onto the root after the table, so it lies above the rows. The add menu
// comes last because it is hung on memberBtn_, which has to exist first.
void SimpleSessionViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  const CGFloat barHeight = 64;

  // Bar and table split the height between them: on a view 667 high the bar takes 0 to 64 and the
  // table the other 603.
  topToolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, bounds.size.width, barHeight));
  topToolbar_->setTitle(kTitle);
  memberBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  memberBtn_->setFrame(CGRectMake(bounds.size.width - 45, 29, 45, 25));
  memberBtn_->setImage(UIImage::imageNamed("global_add_horizontal_new.png"), UIControlStateNormal);
  const CGFloat inset = Device::isIphone6OrLater() ? 4 : 2;
  // The left inset is negative and the right one equal and positive, which moves the picture left
  // by 4 or 2 points without changing its size.
  memberBtn_->setImageEdgeInsets(UIEdgeInsetsMake(0, -inset, 0, inset));
  // addMenu_ is read when the button is pressed, not here, so it may be created further down.
  memberBtn_->addTarget([this](UIControl&, UIEvent*) { addMenu_->showOrHideSheetView(); }, UIControlEventTouchUpInside,
                        this);
  topToolbar_->addSubview(memberBtn_);
  root.addSubview(topToolbar_);

  tableView_ = UIMyTableView::create(CGRectMake(0, barHeight, bounds.size.width, bounds.size.height - barHeight));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(UIColor::whiteColor());
  UITableView& table = tableView_->tableView();
  table.setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table.setSeparatorInset(UIEdgeInsetsZero);
  const auto self = sharedController();
  // The table asks for its rows and reports its taps through two interfaces, and this controller
  // serves as both. A cast to an interface the controller did not implement would hand over null.
  tableView_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self));
  tableView_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self));
  tableView_->setRefreshViewType(UIMyTableView::kPullDownOnly);

  const MessageSearchView::ListHeader header =
      MessageSearchView::listHeader(bounds.size.width, kSearchPlaceholder, false, [this] { showSectionSearchView(); });
  searchButton_ = header.button;
  table.setTableHeaderView(header.view);
  // An empty footer keeps the table from drawing separator lines below the last row.
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  root.addSubview(tableView_);

  // Centred sideways with 75 points free below it: on a 375 by 667 view the frame starts at (87.5,
  // 532) and ends at 592. It stays at alpha 0 until one of the message methods raises it.
  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((bounds.size.width - 200) / 2, bounds.size.height - 75 - 60, 200, 60));
  messageView_->setAlpha(0);
  root.addSubview(messageView_);
  // Both callbacks hold the controller weakly. The controller owns the menu, so a strong pointer
  // in them would form a cycle and neither would be freed. The second one answers with the ids of
  // the conversation rows alone and leaves reminder rows out; with the controller gone it answers
  // an empty array.
  addMenu_ = std::make_shared<SessionAddMenu>(SessionAddMenu::Host{
      [weak = weakSelf()](const std::shared_ptr<UIViewController>& screen) {
        if (const auto self = weak.lock()) self->push(screen);
      },
      [weak = weakSelf()] {
        Json chatters = Json::array();
        if (const auto self = weak.lock())
          for (const auto& row : self->tableData_)
            if (std::holds_alternative<std::shared_ptr<EMConversation>>(row))
              chatters.push_back(MessageCentreModel::rowId(row));
        return chatters;
      }});
  addMenu_->creeatePopMenuView(*memberBtn_);
  // The names are fetched here only when the cache has none yet.
  if (persons_->cache()->empty()) getPersonInfoDict();
}

// Runs on each appearance, not just the first, so unread counts, rows and the kit login are
// brought up to date whenever the user returns to the tab.
void SimpleSessionViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  setupUnreadMessageCount();
  // The flag works once: the appearance that finds it set clears it and loads after kDelaySeconds,
  // and later ones load at once. The login check below does not wait for the delayed load.
  if (isDelayLoadData_) {
    isDelayLoadData_ = false;
    const auto weak = weakSelf();
    DispatchQueue::main().asyncAfter(kDelaySeconds, [weak] {
      if (const auto self = weak.lock()) self->getDataWithPage();
    });
  } else {
    getDataWithPage();
  }
  verifyKitLogin();
}

// Compares the account the kit is logged in with to the app's own and takes one of four ways out:
// the same account refreshes the rows, another one is logged off, missing credentials end the
// check, and otherwise a login starts.
void SimpleSessionViewController::verifyKitLogin() {
  EMChatManager& kit = simple_session_screen_detail::screenKit();
  const Json info = kit.loginInfo();
  // A login record that is not an object, or has no username, counts as nobody logged in.
  const std::string loggedIn = info.is_object() ? info.value("username", "") : "";
  const std::string account = BaseUserConfigInfo::getUserImName();
  if (!loggedIn.empty() && loggedIn == account) {
    // Empty conversations are removed before the refresh, so that the refresh no longer finds
    // them.
    ChatTool::removeEmptyConversationsFromDB();
    refreshTableView();
    return;
  }
  // This pass ends with the logoff and does not log the right account in. That is left to a later
  // call, such as the next appearance, which then finds no username and goes on to the login
  // below.
  if (!loggedIn.empty()) {
    showAndDismissMessage(kWrongAccountText);
    kit.asyncLogoffWithUnbindDeviceToken(true, [](const Json&, const EMErrorPtr&) {});
    return;
  }
  const std::string password = BaseUserConfigInfo::getUserImPswd();
  // Both values are needed for a login; with either one empty the check stops here, before any
  // hint is shown.
  if (account.empty() || password.empty()) {
    Log::info("没有im帐号！");
    return;
  }
  displayMessage(kLoggingInText);
  const auto weak = weakSelf();
  // The password goes to the kit's login alone, never to a log line.
  kit.asyncLoginWithUsername(account, password, [weak](const Json&, const EMErrorPtr& error) {
    // The controller may be gone by the time the kit answers, so each use of self below is
    // guarded.
    const auto self = weak.lock();
    // A non-null error means the login failed. The logging-in hint is taken down here as well, or
    // it would stay on the screen.
    if (error) {
      Log::info("error--" + error->description());
      if (self) self->dismissMessageView();
      return;
    }
    // The kit is shared by the whole app, so its data is loaded and automatic login switched on
    // even when this screen no longer exists. Only the rows and the hint after that need the
    // controller.
    EMChatManager& kit = simple_session_screen_detail::screenKit();
    kit.loadDataFromDatabase();
    kit.asyncFetchMyGroupsList();
    kit.setIsAutoLoginEnabled(true);
    if (!self) return;
    // Comes after loadDataFromDatabase, so the refresh can find the conversations just loaded.
    self->refreshTableView();
    self->dismissMessageView();
  });
}

// messageView_ exists only after viewDidLoad, hence the guard. The alpha has to be raised because
// the view was created at 0, and it is brought to the front because views added later, such as the
// search overlay, would cover it.
void SimpleSessionViewController::showAndDismissMessage(const std::string& text) {
  if (!messageView_) return;
  messageView_->setAlpha(1);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, 1);
}

// For a hint that lasts as long as some work does: verifyKitLogin shows one before the login and
// takes it down through dismissMessageView on success and on failure.
void SimpleSessionViewController::displayMessage(const std::string& text) {
  if (!messageView_) return;
  messageView_->setAlpha(1);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->setMessage(text);
  messageView_->show();
}

void SimpleSessionViewController::dismissMessageView() {
  if (messageView_) messageView_->dismiss();
}

// --- Cells ---

CGFloat SimpleSessionViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return SessionRowCell::rowHeight();
}

// Sets the menu's state and all four callbacks each time a row is bound. Cells are reused, so
// callbacks left from an earlier row would act on that row's id. They hold the id by value and the
// controller weakly.
void SimpleSessionViewController::wireMenu(SessionRowCell& cell, const std::string& rowId, bool isTop, size_t index) {
  const auto weak = weakSelf();
  cell.isTop = isTop;
  cell.topActionBlock = [weak, rowId, isTop] {
    const auto self = weak.lock();
    if (!self) return;
    self->closeActiveMenu();
    // Writes the opposite of the state the row was bound with: a row bound as top is stored as not
    // top. The refresh that follows binds the rows again with the new state.
    ChatTool::updateSessionMenuDictWithId(rowId, !isTop);
    self->refreshTableView();
  };
  // The row's place when the button is pressed: rows move under an open menu.
  (void)index;
  cell.deleteActionBlock = [weak, rowId] {
    const auto self = weak.lock();
    if (!self) return;
    self->closeActiveMenu();
    const auto& rows = self->tableData_;
    // Looks the row up by id at the press. If it was bound at row 3 and a new message has since
    // moved it to row 0, row 0 is deleted; if the id is no longer listed, nothing is.
    const auto at = std::find_if(rows.begin(), rows.end(),
                                 [&rowId](const SessionRow& row) { return MessageCentreModel::rowId(row) == rowId; });
    if (at != rows.end()) self->deleteSessin(static_cast<size_t>(at - rows.begin()));
  };
  // The callback below is stored in the cell itself, so a strong pointer to the cell would keep it
  // alive for good.
  const std::weak_ptr<SessionRowCell> weakCell =
      std::static_pointer_cast<SessionRowCell>(cell.sharedView());
  // Keeps at most one menu open. A swipe while one is open closes that one and is refused, so it
  // takes a second swipe to open the new row's menu. activeMenu_ is weak, so a menu whose cell is
  // gone does not block others.
  cell.showOperateMenu = [weak, weakCell](SessionRowCell&) {
    const auto self = weak.lock();
    if (!self) return false;
    if (const auto open = self->activeMenu_.lock()) {
      open->closeOperateMenu();
      return false;
    }
    self->activeMenu_ = weakCell;
    return true;
  };
  // This is where activeMenu_ is forgotten after a close; closeActiveMenu relies on it and clears
  // nothing itself.
  cell.hideOperateMenu = [weak] {
    if (const auto self = weak.lock()) self->activeMenu_.reset();
  };
}

std::shared_ptr<UITableViewCell> SimpleSessionViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& path) {
  // A row drawn again in place keeps its open menu.
  if (const auto open = activeMenu_.lock(); !open || !open->isMenuOpen()) activeMenu_.reset();
  const size_t index = static_cast<size_t>(path.row);
  // The table may ask for a row the list no longer has; it then gets a blank cell instead of a
  // read past the end.
  if (index >= tableData_.size()) return std::make_shared<UITableViewCell>();
  const SessionRow& row = tableData_[index];
  const std::string rowId = MessageCentreModel::rowId(row);
  const bool isTop = ChatTool::isTopForSessionMenuWithId(rowId);

  if (const auto* remind = std::get_if<std::shared_ptr<SessionRemindInfo>>(&row)) {
    // Each kind of row has its own reuse identifier, so a dequeued cell was set up for the same
    // kind. A null from the queue or from the cast leads to a new cell.
    auto cell = std::dynamic_pointer_cast<SessionRemindCell>(table.dequeueReusableCellWithIdentifier("cell"));
    if (!cell) cell = std::make_shared<SessionRemindCell>(UITableViewCellStyleDefault, "cell");
    // Both flags are set on each binding, since a reused cell still carries the previous row's. A
    // row with remindType 4, messageCategoryId 0 and an id outside the three below can be deleted
    // but not put on top.
    cell->canDelete = (*remind)->remindType == 4 || (*remind)->remindType == 5;
    cell->canTop = (*remind)->messageCategoryId != 0 || rowId == MessageCentreModel::kGroupId ||
                   rowId == MessageCentreModel::kFriendId || rowId == MessageCentreModel::kContactId;
    wireMenu(*cell, rowId, isTop, index);
    cell->configureRemindCell(**remind);
    return cell;
  }
  const auto& conversation = std::get<std::shared_ptr<EMConversation>>(row);
  // A conversation with a course is drawn by the reminder cell, under an identifier of its own.
  // canTop is not set here, so it keeps the cell's default.
  if (ChatTool::hasChatCourse(*conversation)) {
    auto cell = std::dynamic_pointer_cast<SessionRemindCell>(table.dequeueReusableCellWithIdentifier("courseCell"));
    if (!cell) cell = std::make_shared<SessionRemindCell>(UITableViewCellStyleDefault, "courseCell");
    cell->canDelete = true;
    wireMenu(*cell, rowId, isTop, index);
    cell->configureCourseChat(*conversation, MessageCentreModel::rowTime(row));
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<SessionCell>(table.dequeueReusableCellWithIdentifier("sessionCell"));
  if (!cell) cell = std::make_shared<SessionCell>(UITableViewCellStyleValue1, "sessionCell");
  // Taps on the avatar come back to this controller, apart from taps on the row itself.
  cell->takeAvatarTaps(*conversation, std::dynamic_pointer_cast<SessionCellDelegate>(sharedController()));
  wireMenu(*cell, rowId, isTop, index);
  cell->configureSessionCell(conversation, persons_->cache());
  return cell;
}

void SimpleSessionViewController::closeActiveMenu() {
  if (const auto open = activeMenu_.lock()) open->closeOperateMenu();
}

// --- Taps ---

void SimpleSessionViewController::push(const std::shared_ptr<UIViewController>& made, bool hideTabBar) {
  // Without a navigation controller, or with a null screen, the call does nothing.
  UINavigationController* stack = navigationController();
  if (!stack || !made) return;
  // Must come before the push, because the navigation controller reads the flag while pushing.
  made->setHidesBottomBarWhenPushed(hideTabBar);
  stack->pushViewController(made, true);
}

// With a menu open, a tap on any row only closes the menu; it takes another tap to open a row.
void SimpleSessionViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  if (activeMenu_.lock()) {
    closeActiveMenu();
    return;
  }
  const size_t index = static_cast<size_t>(path.row);
  if (index < tableData_.size()) openRow(tableData_[index]);
}

// Serves taps in the list and reminder hits of the search alike. remindType is looked at first, so
// rows of type 4 or 5 never reach the switch on messageType.
void SimpleSessionViewController::openRemindRow(SessionRemindInfo& row) {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  if (row.remindType == 4) {
    if (UINavigationController* stack = navigationController()) {
      auto requests = ScreenMakers::make(FriendCheckListRequest{});
      requests->setHidesBottomBarWhenPushed(true);
      stack->pushViewController(requests, true);
    }
    // Stands outside the check for a stack, so the count is cleared even when there was nothing to
    // push on.
    reminders_->resetUnReadCountWithRemindType(4);
    return;
  }
  if (row.remindType == 5) {
    if (UINavigationController* stack = navigationController()) {
      if (auto inbox = ScreenMakers::make(GroupCheckListRequest{})) {
        // The tab bar stays visible over this list, unlike over the list for type 4.
        inbox->setHidesBottomBarWhenPushed(false);
        stack->pushViewController(inbox, true);
      }
    }
    reminders_->resetUnReadCountWithRemindType(5);
    return;
  }
  // A messageType without a case opens nothing and leaves the counts alone.
  switch (row.messageType) {
    case 1: openMessageCategory(row); break;
    case 2: {
      // The course's message stream, with the descriptor the category carries.
      const auto course = row.chatCourse();
      push(ScreenMakers::make(ChatCourseRequest{.toolbarTitle = row.title, .chatCourse = course}));
      break;
    }
    // The false keeps the tab bar visible, which push would otherwise hide.
    case 3: push(ScreenMakers::make(NotificationsRequest{}), false); break;
    case 5:
      if (UINavigationController* stack = navigationController()) {
        auto replies = ScreenMakers::make(ReplyMineListRequest::feed(uid, 2, "@我的"));
        replies->setHidesBottomBarWhenPushed(true);
        stack->pushViewController(replies, true);
      }
      // Cases 5 and 6 clear their counts by messageType, while the two rows above do it by
      // remindType.
      reminders_->resetUnReadCountWithRemindMessageType(5);
      break;
    case 6:
      if (UINavigationController* stack = navigationController()) {
        auto replies = ScreenMakers::make(ReplyMineListRequest::feed(uid, 0, "回复我的"));
        replies->setHidesBottomBarWhenPushed(true);
        stack->pushViewController(replies, true);
      }
      reminders_->resetUnReadCountWithRemindMessageType(6);
      break;
    case 7:
      // Without a bound mailbox there is no inbox to list, so the tap leads to the mail settings
      // instead.
      if (MessageCentreModel::mailboxBound()) {
        push(ScreenMakers::make(MailListRequest{.floderName = "INBOX", .showFloderName = "邮箱"}));
      } else {
        push(ScreenMakers::make(MailSettingRequest{}));
      }
      break;
    case 8: {
      WebAppPageRequest request;
      request.toolbarType = 1;
      request.title = " ";
      // The host is looked up by its key at each tap, and only the path is fixed here.
      request.link = ServiceHosts::urlForKey(ContactsAPI::kLearningHostKey, "/friend/readrank/rankList");
      UINavigationController* stack = navigationController();
      auto page = ScreenMakers::make(request);
      if (!stack || !page) break;
      page->setHidesBottomBarWhenPushed(true);
      stack->pushViewController(page, true);
      break;
    }
    default: break;
  }
}

void SimpleSessionViewController::openRow(const SessionRow& row) {
  if (const auto* remind = std::get_if<std::shared_ptr<SessionRemindInfo>>(&row)) {
    openRemindRow(**remind);
    return;
  }
  // A row that is not a reminder must hold a conversation; std::get would throw otherwise. The
  // false marks the list as the origin, which lets the title fall back to a nick.
  openConversation(std::get<std::shared_ptr<EMConversation>>(row), false);
}

// Both the list and the search end up here. The flag changes nothing but the title of a one-to-one
// chat.
void SimpleSessionViewController::openConversation(const std::shared_ptr<EMConversation>& conversation,
                                                   bool fromSearch) {
  std::string title;
  if (!conversation->isGroup()) {
    const auto person = persons_->personInfoByChatId(conversation->chatter());
    // The first non-empty choice wins, and the nick counts only for taps in the list. With no
    // name, nick "Bo" and chatter "1001", the title is "Bo" from the list and "1001" from the
    // search.
    title = !person->name.empty()                 ? person->name
            : !fromSearch && !person->nick.empty() ? person->nick
                                                   : conversation->chatter();
  } else {
    // The kit may not know the group; groupSubject then gets an empty subject, no occupants and
    // the chatter to make a title from.
    const auto group = simple_session_screen_detail::screenKit().groupWithId(conversation->chatter());
    title = ChatTool::groupSubject(group ? group->groupSubject() : "", conversation->chatter(),
                                   group ? group->occupants() : std::vector<std::string>{}, 1);
  }
  UINavigationController* stack = navigationController();
  auto chat = ScreenMakers::make(SimpleChatRequest::of(conversation->chatter(), conversation->isGroup() ? 1 : 0, title));
  if (!stack || !chat) return;
  chat->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(chat, true);
}

void SimpleSessionViewController::headerPicInCellTapActionWithUid(const std::string& uid) {
  UserInforRequest person = UserInforRequest::person(uid, "");
  // Has to be set before the page is made from the request below. It is true when the user tapped
  // their own avatar.
  person.isSelfInfo = uid == BaseUserConfigInfo::getUserUID();
  auto page = ScreenMakers::make(person);
  if (UINavigationController* stack = navigationController(); stack && page) {
    page->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(page, true);
  }
}
