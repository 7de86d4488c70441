// What the user does on a topic's page besides writing: praise of the topic and of
// replies, pinning, deleting the topic or a reply after a question, editing,
// reporting, forwarding, and the screens that images, links, people, forwarded
// items, friends and the reply search open. The rows show only the buttons the
// user's rights allow; the service decides.
#include <algorithm>
#include <cctype>

#include "app/account/records/User_Infor.h"
#include "app/contacts/ContactsAPI.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/records/CreateTopicRequest.h"
#include "app/group/records/GroupInfo.h"
#include "app/group/records/ReplyInfo.h"
#include "app/group/records/TopicInfo.h"
#include "app/group/topic/ReportDetailViewController.h"
#include "app/group/topic/TopicActions.h"
#include "app/group/topic/TopicReplyListViewController.h"
#include "app/group/widgets/ImagePreviewViewController.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"

namespace {

// Both delete questions share deleteAlert_ and one delegate method, so the tag is what tells
// didDismissWithButtonIndex which of them was answered.
constexpr long kTopicActionDeleteTopicTag = 2015120101;
constexpr long kTopicActionDeleteReplyTag = 2015120102;
// The leave delay is shorter than the web refresh delay. Both are started from the same reply in
// cancelTopic, so the page is told to go back before the refresh is posted; keep that order when
// changing either number.
constexpr double kTopicActionLeaveDelay = 0.5;
constexpr double kTopicActionWebRefreshDelay = 0.6;
constexpr double kTopicActionFadeSeconds = 0.25;
// Counted in code points, not bytes, so a Chinese title is cut after 20 characters and not after
// six or seven.
constexpr size_t kTopicActionNotebookTitle = 20;

// No reply, or a reply without "result", counts as a failure. After a true result the reply is
// therefore known to hold a value, which cancelReply relies on when it reads "data".
bool topicActionSucceeded(const GroupAPI::Reply& reply) {
  const Json* result = reply ? DictionaryValues::member(*reply, "result") : nullptr;
  return result && JsonValues::flag(*result);
}

// Gives "" when there is no reply, and showBottomHint shows nothing for "", so a request that got
// no answer ends without a hint.
std::string topicActionText(const GroupAPI::Reply& reply, const char* key) {
  return reply ? DictionaryValues::text(*reply, key) : "";
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// plain char can hold for bytes of non-ASCII text.
std::string topicActionLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The first `count` code points of a UTF-8 text.
std::string topicActionPrefix(const std::string& text, size_t count) {
  size_t at = 0, seen = 0;
  while (at < text.size() && seen < count) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte tells how many bytes the character takes. For "aé中" and a count of 2 the
    // position moves 1 and then 2 bytes, so the cut falls after byte 3 and no character is split.
    at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    ++seen;
  }
  // A last character whose bytes are cut short can carry the position past the end, hence the
  // limit.
  return text.substr(0, std::min(at, text.size()));
}

// Counts the bytes that don't continue a character (continuation bytes have the form 10xxxxxx), so
// "中a" has 4 bytes but length 2. It uses the same unit as topicActionPrefix, so the two can be
// compared.
size_t topicActionLength(const std::string& text) {
  size_t seen = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++seen;
  return seen;
}

}  // namespace

// The common way to push a screen from this page. A null screen or a missing navigation controller
// is ignored, so callers may pass on what ScreenMakers::make returns without a check. The bottom
// bar flag must be set before the push to take effect for it.
void TopicReplyListViewController::openScreen(const std::shared_ptr<UIViewController>& screen) {
  UINavigationController* nav = navigationController();
  if (!screen || !nav) return;
  screen->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(screen, true);
}

// The hint layer is raised first because views added later, such as the search view, would
// otherwise cover it.
void TopicReplyListViewController::showBottomHint(const std::string& text) {
  if (text.empty()) return;
  view()->bringSubviewToFront(hintLayer_.get());
  hintLayer_->displayMessageAtBottom(text);
}

// --- Praise ---

void TopicReplyListViewController::triggerPariseEvent() {
  // Action 1 gives praise and 0 takes it back, so the current state decides which one a tap means.
  if (topicInfor_) praiseTopic(topicInfor_->isPraise ? 0 : 1);
}

// Sends the praise through TopicActions and, when done, brings the page in line. isPraising_ drops
// further taps until the outcome arrives. The callback itself edits just the list of praising
// users; isPraise and praiseCount are read from the topic for the reply bar, not changed here.
void TopicReplyListViewController::praiseTopic(int64_t action) {
  if (isPraising_ || !topicInfor_) return;
  isPraising_ = true;
  // The topic is captured as a shared pointer, so the outcome is applied to the topic the request
  // was made for, even if the page holds another one by then.
  TopicActions::praise(weakPage(), topicInfor_, action == 1, [weak = weakPage(), topicInfor = topicInfor_, action](
                                                                 const TopicActions::Outcome& outcome) {
        auto page = weak.lock();
        page->isPraising_ = false;
        if (!outcome.done) {
          page->showBottomHint(outcome.text);
          return;
        }
        TopicInfo& topic = *topicInfor;
        const std::string me = BaseUserConfigInfo::getUserUID();
        if (action == 1) {
          // The user's own entry is built from the local account, so the name can appear without
          // loading the topic again. The real name falls back to the nickname, because the line of
          // praisers is made from realName. The entry goes to the front, where it is among the
          // first three names shown.
          auto user = std::make_shared<User_Infor>();
          user->realName = BaseUserConfigInfo::getUserRealName();
          if (user->realName.empty()) user->realName = BaseUserConfigInfo::getUserNickName();
          user->nickName = BaseUserConfigInfo::getUserNickName();
          user->phoneNumber = BaseUserConfigInfo::getUserPhoneNum();
          user->mailAddress = BaseUserConfigInfo::getUserMailaddres();
          user->uuid = me;
          topic.praiseUserArray.insert(topic.praiseUserArray.begin(), user);
        } else {
          // User IDs are compared in lower case, so a list entry that writes the same ID in other
          // letter case is still found. Only the first match is taken out, and null entries are
          // passed over.
          const std::string key = topicActionLower(me);
          auto& users = topic.praiseUserArray;
          const auto own = std::find_if(users.begin(), users.end(),
                                        [&](const auto& user) { return user && topicActionLower(user->uuid) == key; });
          if (own != users.end()) users.erase(own);
        }
        // Whether the praise bar shows depends on the list just changed, so the height is worked
        // out anew before the topic row is reloaded.
        page->calculateTopicCellHeight();
        page->refreshOrderSectionHeader();
        page->tableviewReloadRowsAtIndex(0, 0);
        page->replyBar_->setTopicPraiseState(topic.isPraise, topic.praiseCount);
        NSNotificationCenter::defaultCenter().postNotification(NSNotification{
            kPraiseOrReplyFinished, nullptr, Json{{"isPraise", true}, {"isAddPraise", action == 1}, {"isReply", false}}});
      });
}

void TopicReplyListViewController::didTopicReplyTableViewCellPraisePressedWithReplyInfo(
    const std::shared_ptr<ReplyInfo>&, int64_t index) {
  // The index decides which reply is meant, and the reply object passed in is not used. A row
  // number that no longer exists is ignored.
  if (index < 0 || index >= static_cast<int64_t>(replyDataArray_.size())) return;
  const ReplyInfo& reply = *replyDataArray_[static_cast<size_t>(index)];
  topicReplyPraiseWithAction(reply.isPraise ? 0 : 1, reply.replyID, index);
}

// The search knows a reply by its ID alone, so its row is looked up here. A reply not loaded in
// this page gets index -1; the request is still sent, but no row is changed.
void TopicReplyListViewController::topicReplyPraiseInSearchDetailViewWithAction(int64_t action,
                                                                              const std::string& replyId) {
  const auto found = std::find_if(replyDataArray_.begin(), replyDataArray_.end(),
                                  [&](const auto& reply) { return reply && reply->replyID == replyId; });
  topicReplyPraiseWithAction(action, replyId, found == replyDataArray_.end() ? -1 : found - replyDataArray_.begin());
}

// Gives or withdraws praise for one reply on a background queue, then updates the row on the main
// queue and tells the search. Its busy flag is separate from the topic's, so a topic and a reply
// can be praised at the same time, but not two replies.
void TopicReplyListViewController::topicReplyPraiseWithAction(int64_t action, const std::string& replyId,
                                                             int64_t index) {
  if (isReplyPraising_ || replyId.empty()) return;
  isReplyPraising_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, replyId, action] {
        return action == 1 ? GroupAPI::addPraiseReplyWithUUID(uid, replyId)
                           : GroupAPI::cancelPraiseReplyWithUUID(uid, replyId);
      },
      [weak = weakPage(), action, replyId, index](GroupAPI::Reply reply) {
        auto page = weak.lock();
        // The page may have been closed while the request ran; nothing is left to update then.
        if (!page) return;
        // The flag is cleared before the result is looked at, so a failed request can be tried
        // again.
        page->isReplyPraising_ = false;
        if (!topicActionSucceeded(reply)) {
          page->showBottomHint(topicActionText(reply, "errorMsg"));
          return;
        }
        std::shared_ptr<ReplyInfo> praised;
        const auto& list = page->replyDataArray_;
        // The row may have gone or moved while the request ran.
        if (index >= 0 && index < static_cast<int64_t>(list.size()) && list[static_cast<size_t>(index)]->replyID == replyId) {
          praised = list[static_cast<size_t>(index)];
          // The count is moved locally by one instead of being loaded again: 4 becomes 5 after
          // praise and 3 after withdrawal.
          praised->praiseCount += action == 1 ? 1 : -1;
          praised->isPraise = action == 1;
          page->tableviewReloadRowsAtIndex(index);
        } else {
          // Without a matching row, a small record with just the ID and the new state is made, so
          // observers are told in the same form either way.
          praised = std::make_shared<ReplyInfo>();
          praised->replyID = replyId;
          praised->isPraise = action == 1;
        }
        // Observers get a raw pointer that praised keeps alive during the post; one that needs the
        // data later has to copy it.
        NSNotificationCenter::defaultCenter().postNotificationName(kPraiseSearchReplyFinished, praised.get());
      });
}

void TopicReplyListViewController::praiseViewTapActionWithIndex(int64_t) {
  if (!topicInfor_) return;
  openScreen(ScreenMakers::make(kPraiseListScreen, Json{{"topicId", topicInfor_->ID}, {"type", 1}}));
}

// A topic nobody has read opens nothing. Readers use the same screen as praisers, and
// "topicReaders" tells it which list to show.
void TopicReplyListViewController::sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic) {
  if (!topic || topic->readCount == 0) return;
  openScreen(ScreenMakers::make(kPraiseListScreen, Json{{"topicReaders", true},
                                                        {"topicId", topic->ID},
                                                        {"createrId", topic->createrID},
                                                        {"title", kReaderListTitle}}));
}

// --- Pinning ---

void TopicReplyListViewController::addTopicTopState() { changeTopState(true); }

void TopicReplyListViewController::cancelTopicTopState() { changeTopState(false); }

// Pins or unpins, one request at a time. On success other screens are told by topic ID and the
// topic row is drawn again with the new state; the outcome's text is shown after success and
// failure alike.
void TopicReplyListViewController::changeTopState(bool pin) {
  if (isChangingTopicTopState_ || !topicInfor_) return;
  isChangingTopicTopState_ = true;
  TopicActions::pin(weakPage(), topicInfor_, pin, [weak = weakPage(), pin](const TopicActions::Outcome& outcome) {
    auto page = weak.lock();
    page->isChangingTopicTopState_ = false;
    if (outcome.done) {
      NSNotificationCenter::defaultCenter().postNotification(
          NSNotification{kTopSetLocally, nullptr, Json{{"topicid", page->topicId}, {"top", pin ? 1 : 0}}});
      page->isTopTopic = pin;
      page->tableviewReloadRowsAtIndex(0, 0);
    }
    page->showBottomHint(outcome.text);
  });
}

// --- Deleting ---

void TopicReplyListViewController::cancelTopicInTopicDetailViewCell() {
  // This merely asks the question; the deletion starts in cancelTopic once the delete button is
  // reported. The controller is cast down to this class first, because the alert delegate is a
  // base of this class and can't be reached from the general controller type by a static cast.
  deleteAlert_ = UIAlertView::create("", kDeleteTopicQuestion,
                                     std::static_pointer_cast<UIAlertViewDelegate>(
                                         std::static_pointer_cast<TopicReplyListViewController>(sharedController())),
                                     std::string("取消"), {"删除"});
  deleteAlert_->setTag(kTopicActionDeleteTopicTag);
  deleteAlert_->show();
}

void TopicReplyListViewController::cancelReplyInTopicReplyTableViewCell(const std::string& replyId,
                                                                        const std::string&) {
  const auto floor = std::find_if(replyDataArray_.begin(), replyDataArray_.end(),
                                  [&](const auto& reply) { return reply && reply->replyID == replyId; });
  // A floor with sub-replies gets its own wording. A sub-reply is not an entry of the outer list,
  // so it is not found here and gets the plain question.
  const bool withSubs = floor != replyDataArray_.end() && !(*floor)->subReplyListArray.empty();
  // The alert carries no data of its own, so the ID waits here until didDismissWithButtonIndex
  // hands it to cancelReply.
  pendingDeleteReplyId_ = replyId;
  deleteAlert_ = UIAlertView::create("", withSubs ? kDeleteFloorQuestion : kDeleteReplyQuestion,
                                     std::static_pointer_cast<UIAlertViewDelegate>(
                                         std::static_pointer_cast<TopicReplyListViewController>(sharedController())),
                                     std::string("取消"), {"删除"});
  deleteAlert_->setTag(kTopicActionDeleteReplyTag);
  deleteAlert_->show();
}

void TopicReplyListViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // The tag is read before deleteAlert_ is released, since that may be the last owner of the
  // alert.
  const long tag = alert.tag();
  if (deleteAlert_.get() == &alert) deleteAlert_.reset();
  // Button 0 is cancel and button 1 is the delete button, the first title in the list given to
  // create.
  if (buttonIndex != 1) return;
  if (tag == kTopicActionDeleteTopicTag) cancelTopic();
  else if (tag == kTopicActionDeleteReplyTag) cancelReply(pendingDeleteReplyId_);
}

// Deletes the topic in the background while a progress message is up. Success tells other screens,
// shows a hint and leaves the page half a second later, so the hint can be read; failure leaves
// the page as it was. isDeleting_ is shared with cancelReply, so a topic and a reply can't be
// deleted at the same time.
void TopicReplyListViewController::cancelTopic() {
  if (isDeleting_ || !topicInfor_) return;
  isDeleting_ = true;
  view()->bringSubviewToFront(hintLayer_.get());
  hintLayer_->showMessage(kDeletingTopicText);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The IDs are copied here because the work runs on another queue and must not read the page's
  // fields from there.
  const std::string id = topicInfor_->ID, group = groupID, bbsid = groupBBSID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, id, group, bbsid] { return GroupAPI::cancelTopicWithUserID(uid, id, group, bbsid); },
      [weak = weakPage()](bool deleted) {
        auto page = weak.lock();
        if (!page) return;
        page->isDeleting_ = false;
        // The progress message is taken down before a hint is shown, as both use the same layer.
        page->hintLayer_->dismissMessageViewWithoutAnimation();
        if (!deleted) {
          page->showBottomHint(kTopicDeleteFailedText);
          return;
        }
        const Json which = {{"topicID", page->topicId}, {"groupID", page->groupID}};
        NSNotificationCenter::defaultCenter().postNotification(NSNotification{kCancelTopicFinished, nullptr, which});
        page->showBottomHint(kTopicDeletedText);
        // The page is looked up again when the delay ends, since the user may have left it by hand
        // in the meantime.
        RunLoop::main().performAfter(kTopicActionLeaveDelay, [weak] {
          if (auto again = weak.lock()) again->toGoBack();
        });
        if (page->fromType == 3) {
          // The topic and group IDs are held by value and not through the page, so this
          // notification goes out even when the page is already gone.
          RunLoop::main().performAfter(kTopicActionWebRefreshDelay, [which] {
            NSNotificationCenter::defaultCenter().postNotification(NSNotification{kWebRefresh, nullptr, which});
          });
        }
      });
}

// Deletes a reply and then repairs the loaded list without fetching it again. There are three
// results: a sub-reply is taken out of its floor, a floor is kept with a replacement text, or a
// floor is removed. An empty ID or a deletion still running stops it at the start.
void TopicReplyListViewController::cancelReply(const std::string& replyId) {
  if (isDeleting_ || !topicInfor_ || replyId.empty()) return;
  isDeleting_ = true;
  view()->bringSubviewToFront(hintLayer_.get());
  hintLayer_->showMessage(kDeletingReplyText);
  const std::string uid = BaseUserConfigInfo::getUserUID(), id = topicInfor_->ID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, id, replyId] { return GroupAPI::deleteReplyWithUserID(uid, id, replyId); },
      [weak = weakPage(), replyId](GroupAPI::Reply reply) {
        auto page = weak.lock();
        if (!page) return;
        page->isDeleting_ = false;
        page->hintLayer_->dismissMessageViewWithoutAnimation();
        if (!topicActionSucceeded(reply)) {
          page->showBottomHint(topicActionText(reply, "errorMsg"));
          return;
        }
        const Json* data = DictionaryValues::member(*reply, "data");
        // A text in "data" is what the deleted floor shall show from now on. Anything else becomes
        // "", which means the floor is removed.
        const std::string replacement = data && data->is_string() ? data->get<std::string>() : "";
        if (!page->topicId.empty())
          NSNotificationCenter::defaultCenter().postNotification(
              NSNotification{kRefreshSingleTopic, nullptr, Json{{"topicId", page->topicId}}});
        auto& list = page->replyDataArray_;
        // Floors are searched first, then their sub-replies. For a sub-reply under the third
        // floor, the first loop finds nothing and the second sets row to 2 and level to its
        // replyLevel. Row stays -1 when the list no longer holds the reply, and the list is left
        // alone then.
        int64_t row = -1, level = 0;
        for (size_t i = 0; i < list.size() && row < 0; ++i)
          if (list[i]->replyID == replyId) row = static_cast<int64_t>(i);
        for (size_t i = 0; i < list.size() && row < 0; ++i)
          for (const auto& sub : list[i]->subReplyListArray)
            if (sub && sub->replyID == replyId) {
              row = static_cast<int64_t>(i);
              level = sub->replyLevel;
              break;
            }
        // A level other than 0 marks a sub-reply. Only its floor is drawn again; the reply totals,
        // which follow floors, stay as they are.
        if (row >= 0 && level != 0) {
          NSNotificationCenter::defaultCenter().postNotificationName(kCancelSubReplyFinished);
          auto& subs = list[static_cast<size_t>(row)]->subReplyListArray;
          const auto sub = std::find_if(subs.begin(), subs.end(), [&](const auto& s) { return s && s->replyID == replyId; });
          if (sub != subs.end()) subs.erase(sub);
          page->tableviewReloadRowsAtIndex(row);
        } else if (row >= 0) {
          // The topic's count goes down for a deleted floor whether or not its row stays in the
          // list.
          page->topicInfor_->relplyCount -= 1;
          NSNotificationCenter::defaultCenter().postNotificationName(kCancelTopReplyFinished);
          if (!replacement.empty()) {
            ReplyInfo& kept = *list[static_cast<size_t>(row)];
            kept.replyContent = replacement;
            // A new empty array is assigned instead of emptying the old one, so any other holder
            // of the old pictures is not affected.
            kept.arrReplyImageList = std::make_shared<Json>(Json::array());
            kept.isDelete = true;
          } else {
            // These counters change only when the floor really leaves the list. The total is kept
            // from falling below 0.
            if (page->totalResult_ > 0) page->totalResult_ -= 1;
            page->deleteTopReplyNum_ += 1;
            list.erase(list.begin() + row);
          }
          // With the last page loaded, the end-of-list footer is refreshed to match the changed
          // list.
          if (page->currPageNum_ >= page->totalPage_) page->updateNoMoreFooter();
          // Ordering needs at least two floors. This must be set before the header and the height
          // are refreshed, because the praise bar is also shown when the order button is enabled,
          // and the bar counts in the topic row's height.
          page->orderbyEnabled_ = list.size() > 1;
          page->refreshOrderSectionHeader();
          page->calculateTopicCellHeight();
          page->table_->reloadData();
        }
        // Shown even if the reply was no longer in the list, since the service did delete it.
        page->showBottomHint(topicActionText(reply, "msg"));
      });
}

// --- Editing, reporting, forwarding ---

void TopicReplyListViewController::editTopicInTopicDetailViewCell() {
  // Fills the editor's request from the topic. A forwarded topic (sourceType other than 0) goes in
  // with style 3 and its attachments, and its pictures are not passed along; any other goes in
  // with style 1 and its pictures, or an empty array when it has none.
  if (!topicInfor_) return;
  const TopicInfo& topic = *topicInfor_;
  CreateTopicRequest request;
  request.groupId = groupID;
  request.groupBBSID = groupBBSID;
  request.topicId = topic.ID;
  request.textTitle = topic.title;
  request.textContent = topic.textContent;
  if (topic.sourceType != 0) {
    request.topicStyle = 3;
    Json forwarded = Json::object();
    // The "attachment" key is left out when there is nothing to carry, so the editor gets an empty
    // object rather than an empty list.
    if (topic.attachmentArray && topic.attachmentArray->is_array() && !topic.attachmentArray->empty())
      forwarded["attachment"] = *topic.attachmentArray;
    request.transmitedObject = forwarded;
    request.fromType = 4;
  } else {
    request.topicStyle = 1;
    request.arrImgData = topic.imgData && topic.imgData->is_array() ? *topic.imgData : Json::array();
    request.fromType = fromType;
  }
  openScreen(ScreenMakers::make(request));
}

void TopicReplyListViewController::reportTopicInTopicDetailViewCell() {
  if (topicInfor_) toggleReportView(topicInfor_->ID, 0);
}

void TopicReplyListViewController::reportReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply,
                                                                        int64_t) {
  if (reply) toggleReportView(reply->replyID, 1);
}

// The report screen tells its subject by sourceType: 0 for a topic and 1 for a reply, as the two
// callers above pass it.
void TopicReplyListViewController::toggleReportView(const std::string& sourceId, uint64_t sourceType) {
  auto report = std::make_shared<ReportDetailViewController>();
  report->sourceId = sourceId;
  report->sourceType = sourceType;
  openScreen(report);
}

// Opens the forwarding screen. A topic that is itself a forward passes on the original item, so
// forwards don't nest; otherwise the topic is turned into an attachment with the group's data. If
// neither is possible the attachment list stays empty and the screen opens all the same.
void TopicReplyListViewController::transmitAction() {
  if (!topicInfor_) return;
  const TopicInfo& topic = *topicInfor_;
  Json attachment = Json::array();
  if (topic.sourceType > 0 && topic.hasValidAttachment()) {
    if (auto item = topic.defaultAttachmentDictionary()) attachment.push_back(*item);
  } else if (groupInfo) {
    const Json made = topic.getTransmitAttachmentWithGroupInfo(*groupInfo);
    if (const Json* list = DictionaryValues::member(made, "attachment"); list && list->is_array()) attachment = *list;
  }
  Json request = {{"attachment", attachment},
                  {"userUID", BaseUserConfigInfo::getUserUID()},
                  {"userFID", BaseUserConfigInfo::getppFidString()}};
  // The group is named only when the page knows it, so the screen can tell a missing group from a
  // given one.
  if (!groupID.empty()) request["groupID"] = groupID;
  request["topic"] = {{"id", topic.ID}, {"title", topic.title}};
  openScreen(ScreenMakers::make(kTransmitScreen, request));
}

// --- People, links, pictures ---

void TopicReplyListViewController::openPersonPage(const std::string& uid, const std::string& name,
                                                  const std::string& pic) {
  // The one route to a person's page, used for authors, mentions and forwarded items. An empty ID
  // is ignored here, so callers need not check it. Comparing with the signed-in user's ID marks
  // the user's own page.
  if (uid.empty()) return;
  openScreen(ScreenMakers::make(kPersonScreen, Json{{"uid", uid},
                                                    {"name", name},
                                                    {"headPic", pic},
                                                    {"isOwnPage", uid == BaseUserConfigInfo::getUserUID()},
                                                    {"editHidden", true},
                                                    {"quitHidden", true}}));
}

void TopicReplyListViewController::toggleUserInfoVc() { openPersonPage(showUserID, showUserName, ""); }

void TopicReplyListViewController::toggleTopicListView() {
  if (groupID.empty()) return;
  // The group page keeps the bottom bar.
  auto page = ScreenMakers::make(ScreenMakers::kEnterSection, Json{{"groupId", groupID}});
  if (UINavigationController* nav = navigationController(); nav && page) nav->pushViewController(page, true);
}

void TopicReplyListViewController::toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name,
                                                               const std::string& pic) {
  openPersonPage(uid, name, pic);
}

void TopicReplyListViewController::openMention(const Json& components) {
  if (!components.is_object()) return;
  const Json* uid = DictionaryValues::member(components, "uid");
  if (!uid) return;
  // The ID may come as a number or as text: 42 and "42" both become "42". Any other kind gives "",
  // which openPersonPage ignores.
  const std::string id = uid->is_number() ? std::to_string(JsonValues::integer(*uid)) : JsonValues::text(*uid).value_or("");
  openPersonPage(id, DictionaryValues::text(components, "name"), "");
}

void TopicReplyListViewController::didTopicDetailSelectAddressWithComponents(const Json& components) {
  openMention(components);
}

void TopicReplyListViewController::didTopicReplyTableViewCellSelectAddressWithComponents(const Json& components) {
  openMention(components);
}

void TopicReplyListViewController::headImgTapActionWithIndex(int64_t index) {
  // Index 0 is the topic row, the only one answered here; other rows do nothing.
  if (index == 0 && topicInfor_) openPersonPage(topicInfor_->createrID, topicInfor_->createrName, topicInfor_->createrPic);
}

void TopicReplyListViewController::showUserInfoInTopicDetailTableViewCell(const std::string& uid) {
  openPersonPage(uid, "", "");
}

void TopicReplyListViewController::didTapHeadImageInSearchDetailTopicsView(const std::shared_ptr<TopicInfo>& topic) {
  if (topic) openPersonPage(topic->createrID, topic->createrName, topic->createrPic);
}

// Pages open in the web-app host, whose bridge serves trusted hosts only.
void TopicReplyListViewController::toggleWebBrowserWithLinkUrl(const std::string& url, bool hideTabbar) {
  if (url.empty()) return;
  WebAppPageRequest request;
  request.link = url;
  request.toolbarType = 1;
  std::string title;
  if (topicInfor_) {
    const int64_t type = topicInfor_->defaultAttachmentType();
    // Attachments of these types always use the subject's title. For others the address decides:
    // the subject's own link takes the subject title, and a different link is treated as a chapter
    // and takes the chapter title. Without a topic or a subject the title stays empty.
    if (type == 1 || type == 2 || type == 16) {
      title = topicInfor_->defaultAttachmentSubjectTitle();
    } else if (const auto subject = topicInfor_->defaultAttachmentSubject(); subject && subject->is_object()) {
      const std::string link = DictionaryValues::text(*subject, "subjectLink");
      title = DictionaryValues::text(*subject, url != link ? "chapterTitle" : "subjectTitle");
    }
  }
  request.title = title;
  auto screen = ScreenMakers::make(request);
  if (!screen) return;
  UINavigationController* nav = navigationController();
  if (!nav) return;
  // Pushed directly and not with openScreen, which would always hide the bottom bar, while here
  // the caller decides.
  screen->setHidesBottomBarWhenPushed(hideTabbar);
  nav->pushViewController(screen, true);
}

void TopicReplyListViewController::didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t) {
  toggleWebBrowserWithLinkUrl(url, true);
}

void TopicReplyListViewController::didTopicReplyTableViewCellSelectLinkWithURL(const std::string& url, int64_t) {
  toggleWebBrowserWithLinkUrl(url, true);
}

void TopicReplyListViewController::didTopicDetailTableViewCellSelectLinkWithURL(const std::string& url) {
  toggleWebBrowserWithLinkUrl(url, true);
}

void TopicReplyListViewController::openImages(int64_t index, const std::vector<std::string>& images, bool show) {
  // The index is checked against the list, so an empty list or a stale tap opens no viewer.
  if (!show || index < 0 || index >= static_cast<int64_t>(images.size())) return;
  // Each address becomes one viewer entry in the same order, so the tapped index stays valid as
  // the viewer's start position.
  auto entries = std::make_shared<std::vector<ImagePreviewEntry>>(images.begin(), images.end());
  auto viewer = std::make_shared<ImagePreviewViewController>();
  viewer->setArrPreviewImg(entries);
  viewer->setCurIndex(index);
  viewer->setDeleteHidden(true);
  viewer->setIsCanZoom(true);
  viewer->setImage_url_type(1);
  openScreen(viewer);
}

void TopicReplyListViewController::topicDetailTableViewCellSendTagToView(int64_t index,
                                                                         const std::vector<std::string>& images,
                                                                         bool show) {
  openImages(index, images, show);
}

void TopicReplyListViewController::topicReplyTableViewCellSendTagToView(int64_t index,
                                                                        const std::vector<std::string>& images,
                                                                        bool show) {
  openImages(index, images, show);
}

// --- Forwarded items ---

void TopicReplyListViewController::openTopicPage(const std::string& id, const std::shared_ptr<GroupInfo>& group) {
  // Opens another instance of this page for a forwarded topic. The group may be null, and its ID
  // is then passed as "". The creator of the attached item is passed as the user to show, which
  // toggleUserInfoVc uses on the new page.
  if (id.empty()) return;
  Json arguments = {{"topicId", id},
                    {"groupID", group ? group->groupId : ""},
                    {"isReply", false},
                    {"isTopTopic", false},
                    {"canOperateTopicTopState", true},
                    {"isFromTopicList", true}};
  if (topicInfor_) {
    if (const auto subject = topicInfor_->defaultAttachmentSubject(); subject && subject->is_object()) {
      arguments["showUserName"] = DictionaryValues::text(*subject, "creatorName");
      arguments["showUserID"] = DictionaryValues::text(*subject, "creatorId");
    }
  }
  auto page = fromJson(arguments);
  // Rights come from the topic shown now, or from this page when no topic is loaded yet.
  page->userAuth = topicInfor_ ? topicInfor_->userAuthority : userAuth;
  page->groupInfo = group;
  openScreen(page);
}

void TopicReplyListViewController::didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type) {
  // The type of the forwarded item selects the screen, and each screen gets its arguments from the
  // quote itself. Types without a case of their own are opened as web pages.
  switch (type) {
    case 1: {
      const Json group = quote.value("att_group", Json::object());
      // The group is rebuilt from the data inside the quote, so no request is needed before the
      // topic page opens. With no "att_group" the fields are read from an empty object.
      auto info = std::make_shared<GroupInfo>();
      info->groupId = DictionaryValues::text(group, "id");
      info->groupBBSIdStr = DictionaryValues::text(group, "bbsId");
      info->groupName = DictionaryValues::text(group, "name");
      info->createrId = DictionaryValues::text(group, "creatorId");
      info->createrName = DictionaryValues::text(group, "creatorName");
      info->groupCreateTime = DictionaryValues::integer(group, "createTime");
      openTopicPage(DictionaryValues::text(quote, "id"), info);
      return;
    }
    case 2:
      openScreen(ScreenMakers::make(kNoteScreen, Json{{"isAttachment", false},
                                                      {"noteCid", DictionaryValues::text(quote, "cid")},
                                                      {"uid", DictionaryValues::text(quote, "creatorId")},
                                                      {"noteBookName", DictionaryValues::text(quote, "noteBookName")}}));
      return;
    case 8:
      openScreen(ScreenMakers::make(kNoticeScreen, Json{{"attachment", quote}, {"isReply", true}}));
      return;
    case 10: {
      std::string title = DictionaryValues::text(quote, "fileName");
      if (title.empty()) title = DictionaryValues::text(quote, "name");
      // A title of 25 characters becomes its first 20 and "...", while one of exactly 20 is left
      // whole.
      if (topicActionLength(title) > kTopicActionNotebookTitle)
        title = topicActionPrefix(title, kTopicActionNotebookTitle) + "...";
      openScreen(ScreenMakers::make(kShareNotesScreen, Json{{"notebookCid", DictionaryValues::text(quote, "cid")},
                                                            {"toolbarTitle", title},
                                                            {"type", 1},
                                                            {"cellType", 1}}));
      return;
    }
    case 11: {
      const std::string folder = DictionaryValues::text(quote, "content");
      // The folder's description travels as text in "content"; without it there is nothing to
      // open.
      if (!folder.empty()) openScreen(ScreenMakers::make(kSharedFolderScreen, Json{{"folderJsonInfo", folder}}));
      return;
    }
    case 16:
      toggleWebBrowserWithLinkUrl(DictionaryValues::text(quote, "appUrl"), true);
      return;
    default: {
      // A category other than 0 opens the chapter's link, and the bottom bar stays only if
      // tabBarShowFlag is 1. Category 0 opens the subject's link with the bar hidden.
      if (DictionaryValues::integer(quote, "category") != 0)
        toggleWebBrowserWithLinkUrl(DictionaryValues::text(quote, "chapterLink"),
                                    DictionaryValues::integer(quote, "tabBarShowFlag") != 1);
      else
        toggleWebBrowserWithLinkUrl(DictionaryValues::text(quote, "subjectLink"), true);
      return;
    }
  }
}

void TopicReplyListViewController::didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type) {
  // A tap on the source leads to where the item came from, not to the item: the app's address for
  // 16, the creator for 2, the group for 1, and the subject's link for the rest.
  if (type == 16) {
    toggleWebBrowserWithLinkUrl(DictionaryValues::text(quote, "appUrl"), true);
  } else if (type == 2) {
    openPersonPage(DictionaryValues::text(quote, "creatorId"), DictionaryValues::text(quote, "creatorName"), "");
  } else if (type == 1) {
    const std::string id = DictionaryValues::text(quote.value("att_group", Json::object()), "id");
    if (!id.empty()) {
      auto page = ScreenMakers::make(ScreenMakers::kEnterSection, Json{{"groupId", id}});
      // As in toggleTopicListView, the group page is pushed without hiding the bottom bar, so
      // openScreen is not used.
      if (UINavigationController* nav = navigationController(); nav && page) nav->pushViewController(page, true);
    }
  } else {
    toggleWebBrowserWithLinkUrl(DictionaryValues::text(quote, "subjectLink"), true);
  }
}

// --- Friends ---

void TopicReplyListViewController::addUserFriend(int64_t btnTag) {
  // The button's tag is the row of the reply whose author is to be added. A tag outside the list
  // is ignored, and so is a tap while another request runs.
  if (isAddingFriend_ || btnTag < 0 || btnTag >= static_cast<int64_t>(replyDataArray_.size())) return;
  isAddingFriend_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The author's ID is copied before the request starts, so later changes to the reply list can't
  // alter who is added.
  const std::string friendUid = replyDataArray_[static_cast<size_t>(btnTag)]->createrID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, friendUid] { return ContactsAPI::addUserFriendNeedValidate(uid, friendUid, "", ""); },
      [weak = weakPage()](std::optional<Json> answer) {
        auto page = weak.lock();
        if (!page) return;
        // Cleared before the answer is examined, because several paths below return early and each
        // must allow another try.
        page->isAddingFriend_ = false;
        if (!answer || !answer->is_object()) return;
        // Result 0 shows the error text, 1 shows the message and reloads the table, and 2 opens
        // the check message screen with the ID from "data". Other values change nothing.
        const int64_t result = DictionaryValues::integer(*answer, "result");
        if (result == 0) {
          page->showHint(DictionaryValues::text(*answer, "errorMsg"));
        } else if (result == 1) {
          page->showHint(DictionaryValues::text(*answer, "msg"));
          page->table_->reloadData();
        } else if (result == 2) {
          const Json* data = DictionaryValues::member(*answer, "data");
          if (!data || !data->is_object()) return;
          const Json* id = DictionaryValues::member(*data, "friendid");
          const std::string friendId =
              !id ? "" : id->is_number() ? std::to_string(JsonValues::integer(*id)) : JsonValues::text(*id).value_or("");
          page->openScreen(ScreenMakers::make(kCheckMessageScreen, Json{{"friendid", friendId}}));
        }
      });
}

// --- The reply search ---

void TopicReplyListViewController::showSectionSearchView() {
  UIView& root = *view();
  // The search view is made once and kept for later searches. It starts fully transparent so that
  // the fade at the end has something to do.
  if (!searchView_) {
    searchView_ = SearchDetailTopicsView::create(root.bounds());
    searchView_->setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
    searchView_->setDelegate(std::static_pointer_cast<SearchDetailTopicsViewss>(
        std::static_pointer_cast<TopicReplyListViewController>(sharedController())));
    searchView_->setAlpha(0);
  }
  // Frame, topic and rights are set again at each opening, since the page may have been resized or
  // given a new topic since the last search.
  searchView_->setFrame(root.bounds());
  searchView_->topicId = topicId;
  searchView_->topicInfo = topicInfor_;
  searchView_->userAuth = userAuth;
  searchView_->textContent = topicInfor_ ? topicInfor_->textContent : "";
  searchView_->searchType = 3;
  root.addSubview(searchView_);
  // The table below takes no touches while the search is open;
  // dismissSearchDetailTopicsWithSearchWords turns them on again.
  table_->setUserInteractionEnabled(false);
  searchView_->showSearchBar();
  UIView::animateWithDuration(kTopicActionFadeSeconds, [view = searchView_] { view->setAlpha(1); });
}

void TopicReplyListViewController::dismissSearchDetailTopicsWithSearchWords(const std::string&) {
  // Does nothing if the search was never opened. The words typed are not used.
  if (!searchView_) return;
  searchView_->dismissSearchBar();
  UIView::animateWithDuration(kTopicActionFadeSeconds, [view = searchView_] { view->setAlpha(0); },
                              [weak = weakPage()](bool) {
                                auto page = weak.lock();
                                if (!page || !page->searchView_) return;
                                page->searchView_->removeFromSuperview();
                                page->table_->setUserInteractionEnabled(true);
                              });
}
