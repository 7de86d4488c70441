/*
 * Lists the group chats of a course's classes and opens the one tapped. Rows are pairs of class
 * and conversation, rebuilt as a whole by getGroupSessionInfo when the view is about to appear and
 * when the unread notification arrives. The table callbacks read those pairs by row number, so the
 * array and the table must change together, which is why a rebuild ends in a reload. The opener
 * sets the course and the class list; without a course the rows still show, but a tap opens
 * nothing.
 */
#include "app/course/screens/homes/TeacherGroupChatListViewController.h"

#include <algorithm>

#include "app/course/screens/homes/NewTeacherCourseDetailViewController.h"
#include "app/course/screens/homes/TeacherHomeScreens.h"
#include "app/course/screens/pages/CourseScreenRoot.h"
#include "app/course/screens/pages/CourseTitleBar.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/messages/screens/SessionCell.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Strings.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr CGFloat kClassChatsBar = CourseTitleBar::kHeight;

// The sort key of a row. A missing conversation and one without messages both give 0, which puts
// them behind chats with a positive timestamp.
int64_t classChatsLatest(const std::shared_ptr<EMConversation>& conversation) {
  if (!conversation) return 0;
  const auto latest = conversation->latestMessage();
  return latest ? latest->timestamp() : 0;
}

}  // namespace

TeacherGroupChatListViewController::TeacherGroupChatListViewController() {
  setHidesBottomBarWhenPushed(true);
  // The closure holds a bare this pointer, so the destructor must remove the observer; a later
  // notification would otherwise call into a destroyed object.
  observer_ = NSNotificationCenter::defaultCenter().addObserverForName(
      NewTeacherCourseDetailViewController::kUnreadNotification, nullptr,
      [this](const NSNotification& note) { refreshChatMsgIfNeeded(note); });
}

TeacherGroupChatListViewController::~TeacherGroupChatListViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(observer_);
}

void TeacherGroupChatListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  auto [root, w, h, top] = CourseScreenRoot::of(*this, CourseTitleBar::kHeight);
  // The bar's closure is owned by this controller through the toolbar, so a strong pointer in it
  // would form a cycle.
  std::weak_ptr<TeacherGroupChatListViewController> weak =
      std::static_pointer_cast<TeacherGroupChatListViewController>(sharedController());
  toolBar_ = CourseTitleBar::make(w, kTitle, [weak] {
    if (auto self = weak.lock()) self->backAction();
  });
  root.addSubview(toolBar_);
  tableView_ = std::make_shared<UITableView>(CGRectMake(0, kClassChatsBar, w, h - kClassChatsBar));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  tableView_->setSeparatorInset(UIEdgeInsetsZero);
  tableView_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  auto self = weak.lock();
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  // Index 0 puts the table behind the toolbar added earlier. Its frame starts below the bar, so
  // the two don't overlap.
  root.insertSubview(tableView_, 0);
}

void TeacherGroupChatListViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  getGroupSessionInfo();
}

void TeacherGroupChatListViewController::getGroupSessionInfo() {
  // With no classes this returns before the clear, so rows built earlier stay as they are.
  if (!classList_ || classList_->empty()) return;
  dataArr_.clear();
  EMChatManager& chat = EaseMob::sharedInstance().chatManager();
  for (const auto& clazz : *classList_) {
    // A class without a group chat has no row here.
    if (!clazz || clazz->chatID.empty()) continue;
    dataArr_.emplace_back(clazz, chat.conversationForChatter(clazz->chatID, 1));
  }
  // Newest first: timestamps 0, 50 and 90 become 90, 50 and 0. Being stable, the sort keeps
  // classes with equal times in class list order, so chats without messages don't change places
  // between rebuilds.
  std::stable_sort(dataArr_.begin(), dataArr_.end(), [](const auto& a, const auto& b) {
    return classChatsLatest(a.second) > classChatsLatest(b.second);
  });
  // The notification can arrive before viewDidLoad has made the table. The rows are kept, and the
  // table reads them once it exists.
  if (tableView_) tableView_->reloadData();
}

void TeacherGroupChatListViewController::refreshChatMsgIfNeeded(const NSNotification&) { getGroupSessionInfo(); }

std::shared_ptr<UITableViewCell> TeacherGroupChatListViewController::cellForRowAtIndexPath(
    UITableView& table, const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<SessionCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = std::make_shared<SessionCell>(UITableViewCellStyleValue1, kCellIdentifier, false);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
  // A reused cell still carries the lines of its last row, and without this step they would pile
  // up. The loop runs over a copy of the list, since removing a view changes the original.
  const auto subs = cell->contentView().subviews();
  for (const auto& sub : subs)
    if (sub->tag() == kTopLineTag || sub->tag() == kBottomLineTag) sub->removeFromSuperview();
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  const CGFloat w = table.bounds().size.width;
  const UIColor line = UIColor::colorWithRGB255(227, 227, 227);
  // Only the first row draws a top line; the others are divided by the bottom line of the row
  // above. On a 2x screen the bottom line sits at 79.5 of the 80 points.
  if (indexPath.row == 0) {
    auto top = std::make_shared<UIView>(CGRectMake(0, 0, w, pixel));
    top->setBackgroundColor(line);
    top->setTag(kTopLineTag);
    cell->contentView().addSubview(top);
  }
  auto bottom = std::make_shared<UIView>(CGRectMake(0, kRowHeight - pixel, w, pixel));
  bottom->setBackgroundColor(line);
  bottom->setTag(kBottomLineTag);
  cell->contentView().addSubview(bottom);
  const size_t at = static_cast<size_t>(indexPath.row);
  if (at < dataArr_.size()) {
    const auto& [clazz, conversation] = dataArr_[at];
    cell->configureSessionCell(conversation, nullptr);
    // Set after configureSessionCell, so the class name replaces a name that call may have given
    // the cell.
    cell->name = clazz->name;
    cell->setNeedsLayout();
  }
  return cell;
}

void TeacherGroupChatListViewController::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  // The cast turns a negative row into a huge number, so this one test rejects rows at both ends.
  if (at < dataArr_.size()) gotoGroupChat(dataArr_[at].first);
}

// Does nothing without a class or a course, since the chat is built from both, and nothing when no
// chat screen comes back.
void TeacherGroupChatListViewController::gotoGroupChat(const std::shared_ptr<Clazz>& clazz) {
  if (!clazz || !course_) return;
  auto chat = TeacherHomeScreens::makeClassChat(*course_, *clazz);
  if (!chat) return;
  chat->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(chat, true);
}

void TeacherGroupChatListViewController::backAction() {
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}
