// The messages tab's rows and counts: the merged and ordered list, the badges, the
// reminder rows (`SessionReminders`), the persons' resolution (`SessionPersons`) and
// the kit's events.
#include "app/messages/screens/SimpleSessionViewController.h"

#include <algorithm>

#include "app/messages/data/SessionPersonCache.h"
#include "app/messages/data/SessionPersons.h"
#include "app/messages/data/SessionReminders.h"
#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/chat/data/ChatTool.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/mail/data/Mailconnect.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UINavigationController.h"

namespace simple_session_detail {

EMChatManager& kit() { return EaseMob::sharedInstance().chatManager(); }

// Ids can arrive as strings or as whole numbers: "g7" stays "g7" and 1024 becomes "1024". Anything
// else, such as null, a fraction or an object, gives an empty string, which clearChatCourse takes
// as no id and skips.
std::string textOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  return "";
}

}  // namespace simple_session_detail

// The screen is set up in two steps, because the kit and the broadcasts need a shared pointer to
// it and the constructor has none to give. reminders_ stays null until it is set here, so a screen
// is usable only once this function has returned it. The constructor is private, which is why
// make_shared is not used.
std::shared_ptr<SimpleSessionViewController> SimpleSessionViewController::create() {
  std::shared_ptr<SimpleSessionViewController> screen(new SimpleSessionViewController());
  simple_session_detail::kit().removeDelegate(screen.get());
  simple_session_detail::kit().addDelegate(std::weak_ptr<IChatManagerDelegate>(screen));
  // A change of the reminder counts: the badges and the rows.
  screen->reminders_ = std::make_shared<SessionReminders>([weak = std::weak_ptr<SimpleSessionViewController>(screen)] {
    // The screen owns reminders_, so a strong pointer held by this callback would keep both alive
    // for good. The same rows are passed back to showRows: the cells are drawn again, but nothing
    // is reloaded or reordered.
    const auto self = weak.lock();
    if (!self) return;
    self->setupUnreadMessageCount();
    self->showRows(self->tableData_);
  });
  // Comes after reminders_ is set, since the read-notice and mail handlers use it without a null
  // check.
  screen->observeBroadcasts();
  return screen;
}

SimpleSessionViewController::SimpleSessionViewController() : persons_(std::make_shared<SessionPersons>()) {}

// Both registrations are taken back by the plain address, because no shared or weak pointer to the
// screen can be locked any more while it is being destroyed.
SimpleSessionViewController::~SimpleSessionViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  simple_session_detail::kit().removeDelegate(this);
}

std::weak_ptr<SimpleSessionViewController> SimpleSessionViewController::weakSelf() {
  return std::static_pointer_cast<SimpleSessionViewController>(sharedController());
}

void SimpleSessionViewController::observeBroadcasts() {
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  const auto self = std::static_pointer_cast<SimpleSessionViewController>(sharedController());
  using Self = SimpleSessionViewController;
  center.addObserver(self, "UserDidChanged", nullptr, [](Self& s, const NSNotification&) { s.userDidChanged(); });
  center.addObserver(self, "AutoLoginThreadOver", nullptr, [](Self&, const NSNotification&) {});
  center.addObserver(self, kReadNotice, nullptr,
                     [](Self& s, const NSNotification&) { s.reminders_->resetUnReadCountWithRemindMessageType(3); });
  // Only the flag is raised here; the handler itself loads nothing and redraws nothing.
  center.addObserver(self, kDelayLoad, nullptr, [](Self& s, const NSNotification&) { s.isDelayLoadData_ = true; });
  center.addObserver(self, kMailUnreadCount, nullptr,
                     [](Self& s, const NSNotification&) { s.reminders_->mailCountChanged(); });
  center.addObserver(self, kClearChatCourse, nullptr,
                     [](Self& s, const NSNotification& n) { s.clearChatCourse(n.userInfo.value("object", Json())); });
}

// --- Reminder rows ---

void SimpleSessionViewController::getDataWithPage() {
  // The answer ends in a full refresh, because new reminder rows have to be merged with the
  // conversations and not just redrawn.
  reminders_->getDataWithPage(BaseUserConfigInfo::getUserUID(), [weak = weakSelf()] {
    if (const auto self = weak.lock()) self->refreshTableView();
  });
}

// --- The list ---

void SimpleSessionViewController::loadDataSource() {
  dataSource_ = MessageCentreModel::listedConversations(simple_session_detail::kit().conversations());
  setupUnreadMessageCount();
}

// Works on the conversations already held in dataSource_. One that the kit has gained since the
// last loadDataSource is not picked up here.
void SimpleSessionViewController::sortDataSource() {
  dataSource_ = MessageCentreModel::listedConversations(dataSource_);
  setupUnreadMessageCount();
}

// Both ways end in the same merge of reminder rows and conversations; onlySort decides just
// whether the conversations are read from the kit again. Each way also recounts the badges, so
// callers need not do it after a refresh.
void SimpleSessionViewController::refreshTableViewBySort(bool onlySort) {
  if (onlySort) {
    sortDataSource();
  } else {
    loadDataSource();
  }
  // Must stay ahead of the sessionMenuDicts call below, so that the ordering sees the updated
  // entry.
  ChatTool::updateSessionMenuDictWithId(MessageCentreModel::kContactId, false);
  showRows(MessageCentreModel::orderRows(reminders_->rows(), dataSource_, ChatTool::sessionMenuDicts()));
}

// The rows are taken by value on purpose: several callers pass tableData_ itself to have it
// redrawn, and the copy keeps the old and new lists apart while they are compared.
void SimpleSessionViewController::showRows(std::vector<SessionRow> rows) {
  // The rows' records change in place (the kit's conversations), so every row that stays
  // is drawn again in its own cell: a finger on a row and an open menu stay with it.
  const TableRowChanges changes = TableRowChanges::between(
      tableData_, rows, [](const SessionRow& row) { return MessageCentreModel::rowId(row); },
      [](const SessionRow&, const SessionRow&) { return false; });
  // The changes are worked out against the old rows, then the new rows are stored, and only then
  // is the table told. It asks numberOfRowsInSection, which answers from tableData_, so the count
  // must already match. Before the view is loaded there is no table and the rows are just kept.
  tableData_ = std::move(rows);
  if (tableView_) tableView_->applyRowChanges(changes);
}

// The two badges count different things. With 12 unread in all, 7 of them in listed conversations,
// and 2 unread notices, the icon shows 12 while the tab's text is made from 7 + 2 = 9. The icon is
// set even when the screen has no navigation controller yet.
void SimpleSessionViewController::setupUnreadMessageCount() {
  const auto unread = MessageCentreModel::unreadCounts(simple_session_detail::kit().conversations());
  UIApplication::sharedApplication().setApplicationIconBadgeNumber(static_cast<long>(unread.all));
  UINavigationController* stack = navigationController();
  if (!stack) return;
  stack->tabBarItem()->setBadgeValue(
      MessageCentreModel::tabBadgeText(unread.listed + BaseAppConfigInfo::getNoticeUnReadCount()));
}

void SimpleSessionViewController::deleteSessin(size_t index) {
  if (index >= tableData_.size()) return;
  // A copy, not a reference: showRows replaces tableData_, and the copied pointer keeps the record
  // alive until the removal is done.
  const SessionRow row = tableData_[index];
  if (const auto* conversation = std::get_if<std::shared_ptr<EMConversation>>(&row)) {
    // The kit must drop the conversation before the refresh, which reads the kit's list again and
    // would otherwise bring the row back.
    simple_session_detail::kit().removeConversationByChatter((*conversation)->chatter(), true, false);
    dataSource_.erase(std::remove(dataSource_.begin(), dataSource_.end(), *conversation), dataSource_.end());
    refreshTableView();
  } else {
    reminders_->remove(std::get<std::shared_ptr<SessionRemindInfo>>(row));
    refreshTableView();
  }
  setupUnreadMessageCount();
}

// --- Persons ---

void SimpleSessionViewController::aysnc_getPersonInfos(const std::string& chatId, bool isGroup) {
  persons_->aysnc_getPersonInfos(chatId, isGroup, [weak = weakSelf()] {
    if (const auto self = weak.lock()) self->refreshTableViewBySort(true);
  });
}

void SimpleSessionViewController::getPersonInfoDict() {
  // Only the cells are drawn again when the persons arrive; the order and dataSource_ stay as they
  // are.
  persons_->resolveAsync(simple_session_detail::kit().conversations(), [weak = weakSelf()] {
    if (const auto self = weak.lock()) self->showRows(self->tableData_);
  });
}

void SimpleSessionViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  // The pull ends only after the persons are resolved and the list is rebuilt from the kit, so the
  // table is told of success last.
  persons_->resolveAsync(simple_session_detail::kit().conversations(), [weak = weakSelf()] {
    const auto self = weak.lock();
    if (!self) return;
    self->refreshTableView();
    if (self->tableView_) self->tableView_->loadDataSucceed({});  // the rows changed in place
  });
}

// --- Mentions and kit events ---

void SimpleSessionViewController::setAtToFlagForConversationWithMessage(const EMMessage& message) {
  const auto conversation =
      simple_session_detail::kit().conversationForChatter(message.conversationChatter(), EMConversationTypeGroupChat);
  if (!conversation) return;
  Json ext = conversation->ext();
  // A conversation already flagged is left alone, which spares reading the message's mentions and
  // writing ext again. This method only sets the flag and never clears it.
  if (ext.is_object() && ext.value("hasAtTo", false) == true) return;
  if (!MessageCentreModel::mentionsUser(message.ext(), BaseUserConfigInfo::getUserUID())) return;
  // Setting a key by name needs an object, so an ext of another kind is replaced by an empty one.
  // An object keeps its other keys, as the whole ext is written back.
  if (!ext.is_object()) ext = Json::object();
  ext["hasAtTo"] = true;
  conversation->setExt(ext);
}

void SimpleSessionViewController::didReceiveMessage(const std::shared_ptr<EMMessage>& message) {
  if (!message) return;
  if (message->isGroup()) {
    // Flagged before the persons are asked for, so the redraw that follows their answer already
    // finds the mention.
    setAtToFlagForConversationWithMessage(*message);
    aysnc_getPersonInfos(message->conversationChatter(), true);
  } else {
    aysnc_getPersonInfos(message->from(), false);
  }
}

void SimpleSessionViewController::didReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>& messages) {
  for (const auto& message : messages) didReceiveMessage(message);
}

void SimpleSessionViewController::didUnreadMessagesCountChanged() {
  showRows(tableData_);
  const auto unread = MessageCentreModel::unreadCounts(simple_session_detail::kit().conversations());
  NSNotificationCenter::defaultCenter().postNotificationName(MessageCentreModel::kCourseUnreadNotification, nullptr,
                                                             unread.courseRecords);
  setupUnreadMessageCount();
}

// Group details are fetched on a background queue and the results applied on the main one. The
// list passed in serves only to find new groups; the rows themselves are read from the kit by the
// refresh at the end.
void SimpleSessionViewController::didUpdateConversationList(const std::vector<std::shared_ptr<EMConversation>>& list) {
  const auto weak = weakSelf();
  MainQueueReply::run(
      DispatchQueue::global(),
      [list] {
        auto kept =
            std::make_shared<std::vector<std::pair<std::shared_ptr<EMConversation>, std::shared_ptr<EMGroup>>>>();
        for (const auto& conversation : list) {
          if (!conversation->isGroup() || !ChatTool::isNewConversation(*conversation)) continue;
          // Declared inside the loop so that one group's failed fetch does not rule out the next.
          EMErrorPtr error;
          auto group = simple_session_detail::kit().fetchGroupInfo(conversation->chatter(), &error);
          if (group && !error) kept->emplace_back(conversation, group);
        }
        // A separate pass after the loop above, so every conversation is tested as new before it
        // is marked old.
        for (const auto& conversation : list) ChatTool::setOldFlagForConversation(*conversation);
        return kept;
      },
      [weak](const auto& kept) {
        const auto self = weak.lock();
        if (!self) return;
        Json records = Json::array();
        for (const auto& [conversation, group] : *kept) {
          if (group->groupDescription().empty() || ChatTool::hasChatCourse(*conversation)) continue;
          if (!ChatCourse::chatCourseStrByGroupDescribe(group->groupDescription())) continue;
          SessionPersons::markCourseConversation(*conversation, *group);
          records.push_back(MessageCentreModel::courseUnreadRecord(*conversation));
        }
        // Sent even when no group qualified, so observers then receive an empty array.
        NSNotificationCenter::defaultCenter().postNotificationName(MessageCentreModel::kCourseUnreadNotification,
                                                                   nullptr, records);
        self->refreshTableView();
      });
}

void SimpleSessionViewController::didUpdateGroupList(const std::vector<std::shared_ptr<EMGroup>>&,
                                                     const EMErrorPtr&) {
  showRows(tableData_);
}

void SimpleSessionViewController::userDidChanged() {
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    getDataWithPage();
    getPersonInfoDict();
  } else if (UINavigationController* stack = navigationController()) {
    stack->tabBarItem()->setBadgeValue(std::nullopt);
  }
}

// The conversations are emptied, not removed from the kit. For [12, "34", null], chats "12" and
// "34" are cleared and null is skipped; an id the kit returns no conversation for is passed over,
// and a payload that is not an array does nothing.
void SimpleSessionViewController::clearChatCourse(const Json& groupIds) {
  if (!groupIds.is_array()) return;
  for (const Json& id : groupIds) {
    const std::string chatter = simple_session_detail::textOf(id);
    if (chatter.empty()) continue;
    if (auto conversation = simple_session_detail::kit().conversationForChatter(chatter, EMConversationTypeGroupChat))
      conversation->removeAllMessages();
  }
}
