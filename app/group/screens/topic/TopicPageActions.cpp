/*
 * Carries out what the user asks of a topic page: praising, pinning, deleting and adding a friend.
 * Each request raises an in-progress flag that turns away a repeat, and its closing closure lowers
 * the flag, then updates the page's data before redrawing. Deleting has one step more: an alert
 * asks first, and its tag and button decide which request starts. The page is held weakly, so an
 * answer that arrives after it has gone changes nothing on screen.
 */
#include "app/group/screens/topic/TopicPageActions.h"

#include <algorithm>
#include <cctype>

#include "app/account/data/records/User_Infor.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/NewTopicReplyBar.h"
#include "app/group/data/TopicActions.h"
#include "app/group/screens/topic/TopicPageRows.h"
#include "app/group/screens/topic/TopicPraiseBar.h"
#include "app/group/screens/topic/TopicReplyListViewController.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"

namespace {

// Both questions go through one alert delegate, so the tags must differ for the answer to reach
// the right deletion.
constexpr long kTopicActionDeleteTopicTag = 2015120101;
constexpr long kTopicActionDeleteReplyTag = 2015120102;
constexpr double kTopicActionLeaveDelay = 0.5;
// Longer than the leave delay, so the web refresh is scheduled to follow the page's going back.
constexpr double kTopicActionWebRefreshDelay = 0.6;

using Page = TopicReplyListViewController;

bool topicActionSucceeded(const GroupAPI::Reply& reply) {
  // An absent reply and a reply without "result" both count as failure.
  const Json* result = reply ? DictionaryValues::member(*reply, "result") : nullptr;
  return result && JsonValues::flag(*result);
}

std::string topicActionText(const GroupAPI::Reply& reply, const char* key) {
  return reply ? DictionaryValues::text(*reply, key) : "";
}

std::string topicActionLower(std::string text) {
  // Taking each byte as unsigned char matters: tolower is undefined for negative values other than
  // EOF, which a signed char could give.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The user as a praiser of the topic.
std::shared_ptr<User_Infor> topicActionPraiser() {
  auto user = std::make_shared<User_Infor>();
  user->realName = BaseUserConfigInfo::getUserRealName();
  // The praise bar lists real names, so a user without one appears under the nickname.
  if (user->realName.empty()) user->realName = BaseUserConfigInfo::getUserNickName();
  user->nickName = BaseUserConfigInfo::getUserNickName();
  user->phoneNumber = BaseUserConfigInfo::getUserPhoneNum();
  user->mailAddress = BaseUserConfigInfo::getUserMailaddres();
  user->uuid = BaseUserConfigInfo::getUserUID();
  return user;
}

}  // namespace

// --- Praise ---

void TopicPageActions::triggerPariseEvent() {
  auto page = page_.lock();
  // Turns the current state round: a praised topic sends 0 to withdraw, any other sends 1 to add.
  if (page && page->topicInfor()) praiseTopic(page->topicInfor()->isPraise ? 0 : 1);
}

void TopicPageActions::praiseTopic(int64_t action) {
  auto page = page_.lock();
  // One praise request runs at a time. Without this check a quick second tap could send a request
  // based on a state that the first is still changing.
  if (isPraising_ || !page || !page->topicInfor()) return;
  isPraising_ = true;
  std::shared_ptr<TopicInfo> topicInfor = page->topicInfor();
  TopicActions::praise(weakSelf(), topicInfor, action == 1, [weak = weakSelf(), topicInfor, action](
                                                                 const TopicActions::Outcome& outcome) {
        auto self = weak.lock();
        // Cleared ahead of the page and outcome checks, so a failed request can be tried again.
        self->isPraising_ = false;
        auto page = self->page_.lock();
        if (!page) return;
        if (!outcome.done) {
          page->showBottomHint(outcome.text);
          return;
        }
        TopicInfo& topic = *topicInfor;
        if (action == 1) {
          // The newest praiser goes to the front because the praise bar names only the first
          // three; at the back, the user's own name would not show once three others are there.
          topic.praiseUserArray.insert(topic.praiseUserArray.begin(), topicActionPraiser());
        } else {
          const std::string key = topicActionLower(BaseUserConfigInfo::getUserUID());
          auto& users = topic.praiseUserArray;
          // Ids are compared without regard to case and null entries are passed over. If the user
          // isn't in the list, it stays as it is.
          const auto own = std::find_if(users.begin(), users.end(),
                                        [&](const auto& user) { return user && topicActionLower(user->uuid) == key; });
          if (own != users.end()) users.erase(own);
        }
        // The height is worked out again before the reload, since the row's layout relies on a
        // measurement made beforehand. Only the praiser list is changed in this closure; isPraise
        // and praiseCount are passed on as the topic holds them by now.
        page->calculateTopicCellHeight();
        page->refreshOrderSectionHeader();
        page->tableviewReloadRowsAtIndex(0, 0);
        page->replyBar().setTopicPraiseState(topic.isPraise, topic.praiseCount);
        NSNotificationCenter::defaultCenter().postNotification(NSNotification{
            Page::kPraiseOrReplyFinished, nullptr, Json{{"isPraise", true}, {"isAddPraise", action == 1}, {"isReply", false}}});
      });
}

void TopicPageActions::topicReplyPraiseWithAction(int64_t action, const std::string& replyId, int64_t index) {
  // Replies have a flag of their own, so a running topic praise doesn't block a reply's. One flag
  // covers all replies, though: while one is being praised, a tap on another is dropped.
  if (isReplyPraising_ || replyId.empty()) return;
  isReplyPraising_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The work closure captures copies of the ids and action, so it reads nothing from the page
  // while off the main queue.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [uid, replyId, action] {
        return action == 1 ? GroupAPI::addPraiseReplyWithUUID(uid, replyId)
                           : GroupAPI::cancelPraiseReplyWithUUID(uid, replyId);
      },
      [weak = weakSelf(), action, replyId, index](GroupAPI::Reply reply) {
        auto self = weak.lock();
        if (!self) return;
        self->isReplyPraising_ = false;
        auto page = self->page_.lock();
        if (!page) return;
        if (!topicActionSucceeded(reply)) {
          page->showBottomHint(topicActionText(reply, "errorMsg"));
          return;
        }
        // The row may have gone or moved while the request ran.
        std::shared_ptr<ReplyInfo> praised = page->replies().at(index);
        // The index alone proves nothing by now; the row counts only if its id still matches. A
        // count of 4 then becomes 5 for a praise or 3 for a withdrawal.
        if (praised && praised->replyID == replyId) {
          praised->praiseCount += action == 1 ? 1 : -1;
          praised->isPraise = action == 1;
          page->tableviewReloadRowsAtIndex(index);
        } else {
          // With the row gone, listeners still need to hear of the change, so a fresh record
          // carries just the id and the new state. Its praise count is not filled in.
          praised = std::make_shared<ReplyInfo>();
          praised->replyID = replyId;
          praised->isPraise = action == 1;
        }
        // Listeners get a raw pointer. A fresh record is owned only by this closure, so a listener
        // must copy what it needs during the call.
        NSNotificationCenter::defaultCenter().postNotificationName(Page::kPraiseSearchReplyFinished, praised.get());
      });
}

// --- Pinning ---

void TopicPageActions::changeTopState(bool pin) {
  auto page = page_.lock();
  if (isChangingTopicTopState_ || !page || !page->topicInfor()) return;
  isChangingTopicTopState_ = true;
  TopicActions::pin(weakSelf(), page->topicInfor(), pin, [weak = weakSelf(), pin](const TopicActions::Outcome& outcome) {
    auto self = weak.lock();
    self->isChangingTopicTopState_ = false;
    auto page = self->page_.lock();
    if (!page) return;
    if (outcome.done) {
      // Posted on success only, with 1 for pinned and 0 for unpinned.
      NSNotificationCenter::defaultCenter().postNotification(
          NSNotification{Page::kTopSetLocally, nullptr, Json{{"topicid", page->topicId}, {"top", pin ? 1 : 0}}});
      // Set before the reload, so that the row is laid out with the new state.
      page->isTopTopic = pin;
      page->tableviewReloadRowsAtIndex(0, 0);
    }
    // Success and failure both end with the outcome's text.
    page->showBottomHint(outcome.text);
  });
}

// --- Deleting ---

void TopicPageActions::ask(const char* question, long tag) {
  // shared_from_this needs this object to be owned by a shared_ptr already. The cancel button
  // takes index 0 and the delete button index 1, which the dismissal handler relies on.
  deleteAlert_ = UIAlertView::create("", question, std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()),
                                     std::string("取消"), {"删除"});
  deleteAlert_->setTag(tag);
  deleteAlert_->show();
}

void TopicPageActions::cancelTopicInTopicDetailViewCell() { ask(Page::kDeleteTopicQuestion, kTopicActionDeleteTopicTag); }

void TopicPageActions::cancelReplyInTopicReplyTableViewCell(const std::string& replyId, const std::string&) {
  auto page = page_.lock();
  if (!page) return;
  const std::shared_ptr<ReplyInfo> floor = page->replies().at(page->replies().indexOf(replyId));
  // A floor with sub-replies gets a question of its own. An id that finds no floor gets the plain
  // reply question.
  const bool withSubs = floor && !floor->subReplyListArray.empty();
  // The alert carries only a tag, so the id waits here until the user answers.
  pendingDeleteReplyId_ = replyId;
  ask(withSubs ? Page::kDeleteFloorQuestion : Page::kDeleteReplyQuestion, kTopicActionDeleteReplyTag);
}

void TopicPageActions::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // Read before the reset below, which may release the last hold on the alert. The reset is made
  // only for the alert held now, so a late dismissal of an older one leaves its successor in
  // place.
  const long tag = alert.tag();
  if (deleteAlert_.get() == &alert) deleteAlert_.reset();
  if (buttonIndex != 1) return;
  if (tag == kTopicActionDeleteTopicTag) cancelTopic();
  else if (tag == kTopicActionDeleteReplyTag) cancelReply(pendingDeleteReplyId_);
}

// Topic and reply deletions share this gate, so only one runs at a time. Null means nothing was
// started and the caller must stop; a returned page means the flag is up and the progress message
// shows until endDeleting runs.
std::shared_ptr<TopicReplyListViewController> TopicPageActions::beginDeleting(const char* text) {
  auto page = page_.lock();
  if (isDeleting_ || !page || !page->topicInfor()) return nullptr;
  isDeleting_ = true;
  // Brought forward first, or views added to the page later could cover the message.
  page->view()->bringSubviewToFront(&page->hintLayer());
  page->hintLayer().showMessage(text);
  return page;
}

std::shared_ptr<TopicReplyListViewController> TopicPageActions::endDeleting() {
  // Lowered even when the page has gone; the null returned then tells the caller to do nothing
  // more.
  isDeleting_ = false;
  auto page = page_.lock();
  if (page) page->hintLayer().dismissMessageViewWithoutAnimation();
  return page;
}

void TopicPageActions::cancelTopic() {
  auto page = beginDeleting(Page::kDeletingTopicText);
  if (!page) return;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The ids are copied before the request starts, because the work closure runs on another queue.
  const std::string id = page->topicInfor()->ID, group = page->groupID, bbsid = page->groupBBSID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [uid, id, group, bbsid] { return GroupAPI::cancelTopicWithUserID(uid, id, group, bbsid); },
      [weak = weakSelf()](bool deleted) {
        auto self = weak.lock();
        auto page = self ? self->endDeleting() : nullptr;
        if (!page) return;
        if (!deleted) {
          page->showBottomHint(Page::kTopicDeleteFailedText);
          return;
        }
        // Built as a separate value because the delayed web refresh captures a copy and may run
        // after the page has gone.
        const Json which = {{"topicID", page->topicId}, {"groupID", page->groupID}};
        NSNotificationCenter::defaultCenter().postNotification(
            NSNotification{Page::kCancelTopicFinished, nullptr, which});
        page->showBottomHint(Page::kTopicDeletedText);
        // The delay leaves the hint on screen for a moment before the page goes back. The weak
        // hold keeps the timer from prolonging the page's life if the user leaves sooner.
        RunLoop::main().performAfter(kTopicActionLeaveDelay, [weak = std::weak_ptr<Page>(page)] {
          if (auto again = weak.lock()) again->toGoBack();
        });
        if (page->fromType == 3) {
          RunLoop::main().performAfter(kTopicActionWebRefreshDelay, [which] {
            NSNotificationCenter::defaultCenter().postNotification(NSNotification{Page::kWebRefresh, nullptr, which});
          });
        }
      });
}

void TopicPageActions::cancelReply(const std::string& replyId) {
  if (replyId.empty()) return;
  auto page = beginDeleting(Page::kDeletingReplyText);
  if (!page) return;
  const std::string uid = BaseUserConfigInfo::getUserUID(), id = page->topicInfor()->ID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [uid, id, replyId] { return GroupAPI::deleteReplyWithUserID(uid, id, replyId); },
      [weak = weakSelf(), replyId](GroupAPI::Reply reply) {
        auto self = weak.lock();
        auto page = self ? self->endDeleting() : nullptr;
        if (!page) return;
        if (!topicActionSucceeded(reply)) {
          page->showBottomHint(topicActionText(reply, "errorMsg"));
          return;
        }
        const Json* data = DictionaryValues::member(*reply, "data");
        // The server may send a text in "data", which the list's remove receives with the id; any
        // other kind of value becomes an empty string.
        const std::string replacement = data && data->is_string() ? data->get<std::string>() : "";
        if (!page->topicId.empty())
          NSNotificationCenter::defaultCenter().postNotification(
              NSNotification{Page::kRefreshSingleTopic, nullptr, Json{{"topicId", page->topicId}}});
        TopicReplyList& list = page->replies();
        // The result steers the redraw. A negative row touches no row and no count, a removed
        // sub-reply reloads just its floor, and a removed floor also updates the count, footer,
        // sort button and heights.
        const TopicReplyList::Removal removal = list.remove(replyId, replacement);
        if (removal.row >= 0 && removal.sub) {
          NSNotificationCenter::defaultCenter().postNotificationName(Page::kCancelSubReplyFinished);
          page->tableviewReloadRowsAtIndex(removal.row);
        } else if (removal.row >= 0) {
          // Only a whole floor lowers the topic's count, by one whatever sub-replies it had: 12
          // becomes 11. Removing a sub-reply leaves it alone.
          page->topicInfor()->relplyCount -= 1;
          NSNotificationCenter::defaultCenter().postNotificationName(Page::kCancelTopReplyFinished);
          if (list.currPageNum() >= list.totalPage()) page->updateNoMoreFooter();
          // Sorting needs at least two floors, so going from two to one disables the button.
          page->praiseHeader().setOrderbyEnabled(list.size() > 1);
          page->refreshOrderSectionHeader();
          page->calculateTopicCellHeight();
          page->rows().showInPlace(removal.row);
        }
        page->showBottomHint(topicActionText(reply, "msg"));
      });
}

// --- Friends ---

void TopicPageActions::addUserFriend(int64_t btnTag) {
  auto page = page_.lock();
  // The button's tag is the row's index among the replies; a missing page or row ends the call
  // before the flag is raised.
  const std::shared_ptr<ReplyInfo> row = page ? page->replies().at(btnTag) : nullptr;
  if (isAddingFriend_ || !row) return;
  isAddingFriend_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string friendUid = row->createrID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [uid, friendUid] { return ContactsAPI::addUserFriendNeedValidate(uid, friendUid, "", ""); },
      [weak = weakSelf()](std::optional<Json> answer) {
        auto self = weak.lock();
        if (!self) return;
        self->isAddingFriend_ = false;
        auto page = self->page_.lock();
        // An answer that is absent or not an object ends here without a hint, but the flag is
        // already down, so the user can tap again.
        if (!page || !answer || !answer->is_object()) return;
        // 0 shows the server's error, 1 shows its message and refreshes the rows, and 2 opens the
        // screen for sending a check message. Other values do nothing.
        const int64_t result = DictionaryValues::integer(*answer, "result");
        if (result == 0) {
          page->showHint(DictionaryValues::text(*answer, "errorMsg"));
        } else if (result == 1) {
          page->showHint(DictionaryValues::text(*answer, "msg"));
          page->rows().showInPlace();
        } else if (result == 2) {
          const Json* data = DictionaryValues::member(*answer, "data");
          if (!data || !data->is_object()) return;
          const Json* id = DictionaryValues::member(*data, "friendid");
          // The id may come as a number or as text: 42 and "42" both give "42". If it is missing
          // or has no text form, the screen opens with an empty id.
          const std::string friendId =
              !id ? "" : id->is_number() ? std::to_string(JsonValues::integer(*id)) : JsonValues::text(*id).value_or("");
          page->rows().openScreen(ScreenMakers::make(SendCheckMessageRequest::to(friendId)));
        }
      });
}
