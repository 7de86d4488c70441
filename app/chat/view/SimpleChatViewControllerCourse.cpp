// The chat screen's course side: the owner test, the course's greetings, the items
// that pages hand over, the course menu's settings switch, and the
// mute state (a banner over the bar for members, a placeholder for the owner).
#include <chrono>
#include <cmath>
#include <thread>

#include "app/chat/records/ChatCourse.h"
#include "app/chat/sessions/ChatTool.h"
#include "app/chat/view/ChatSendHelper.h"
#include "app/chat/view/DXMessageTextView.h"
#include "app/chat/view/MessageModel.h"
#include "app/chat/view/SimpleChatViewController.h"
#include "app/contacts/ContactsAPI.h"
#include "app/group/records/TransmitAttachment.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSBundle.h"
#include "platform/core/Strings.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMChatText.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace chat_course_side_detail {

EMChatManager& courseKit() { return EaseMob::sharedInstance().chatManager(); }

// Rounds to the nearest millisecond instead of cutting off, so 1.2346 seconds becomes 1235.
int64_t nowMilliseconds() { return static_cast<int64_t>(std::llround(Clock::nowSeconds() * 1000)); }

// Gives a pointer into `item` and no copy, so the result is valid only as long as `item` lives
// unchanged. It is null when the item is no object, lacks the course key, or holds something other
// than an object there.
const Json* courseItemPayload(const Json& item) {
  if (!item.is_object()) return nullptr;
  const auto found = item.find(TransmitAttachment::kChatCourseKey);
  return found != item.end() && found->is_object() ? &*found : nullptr;
}

// `msgStatus` as a number; 0 when missing or no number.
int64_t courseItemStatus(const Json& item) {
  const Json* payload = courseItemPayload(item);
  if (!payload) return 0;
  const auto found = payload->find("msgStatus");
  if (found == payload->end() || !found->is_number()) return 0;
  // A fractional status is cut toward zero, so 1.9 counts as 1.
  return found->is_number_integer() ? found->get<int64_t>() : static_cast<int64_t>(found->get<double>());
}

// The conversation's extension with `hasHellos` set (and `time` when given).
void markHellos(EMConversation& conversation, std::optional<int64_t> time) {
  // Works on a copy and writes it back whole, so other keys of the extension survive. A `time`
  // stored earlier also stays when none is given.
  Json ext = conversation.ext();
  // A string or an array cannot be indexed by key, so anything but an object is replaced by an
  // empty one first.
  if (!ext.is_object()) ext = Json::object();
  ext[SimpleChatViewController::kHasHellosKey] = true;
  if (time) ext["time"] = *time;
  conversation.setExt(std::move(ext));
}

}  // namespace chat_course_side_detail

namespace course_side_ns = chat_course_side_detail;

// The test for an empty owner keeps a group without one from matching an empty user id. Until
// `chatGroup_` is set the answer is false, and `keepSilent` then treats the user as a member.
bool SimpleChatViewController::isGroupOwer() const {
  return chatGroup_ && !chatGroup_->owner().empty() && chatGroup_->owner() == BaseUserConfigInfo::getUserUID();
}

// The payload must have exactly two keys, one of them `title`. {"title", "msgStatus"} is a text
// item; a third key makes it a card.
bool SimpleChatViewController::isTextItem(const Json& item) {
  const Json* payload = course_side_ns::courseItemPayload(item);
  return payload && payload->size() == 2 && payload->contains("title");
}

// --- Greetings and handed-over items ---

void SimpleChatViewController::addHelloMessages() {
  if (!conversation_ || !chatCourse_) return;
  const Json ext = conversation_->ext();
  if (ext.is_object()) {
    const auto found = ext.find(kHasHellosKey);
    if (found != ext.end() && found->is_boolean() && found->get<bool>()) return;
  }
  // Reached only while the conversation's flag is not a true boolean, so a conversation already
  // marked costs no request.
  const auto reply = ContactsAPI::getChatCourseHelloInfoWithChatId(chatter_);
  if (!reply || !reply->is_object()) return;
  const auto messages = reply->find("messages");
  if (messages == reply->end() || !messages->is_array()) return;  // asked again at the next empty load
  insertLocalMessages(*messages, true);
  // Set only after the insertion, so the early returns above leave the conversation unmarked. An
  // empty `messages` array also gets here and counts as greeted.
  course_side_ns::markHellos(*conversation_, course_side_ns::nowMilliseconds());
}

// Sorts the items by status: 1 is only stored locally, 0 is sent to the chat, any other value is
// dropped. For statuses 1, missing and 2, the first is inserted, the second sent (missing reads as
// 0) and the third ignored.
void SimpleChatViewController::addExtraMessages(const Json& messages) {
  Json inserted = Json::array();
  Json sent = Json::array();
  if (messages.is_array()) {
    for (const Json& item : messages) {
      const int64_t status = course_side_ns::courseItemStatus(item);
      if (status == 1) inserted.push_back(item);
      else if (status == 0) sent.push_back(item);
    }
  }
  if (!inserted.empty()) insertLocalMessages(inserted, false);
  if (!sent.empty()) {
    // The worker gets copies of the items, the chat and the type, and only a weak pointer to the
    // screen, so it neither reads members from another thread nor keeps a closed screen alive.
    std::weak_ptr<SimpleChatViewController> weak = self();
    const std::string chatter = chatter_;
    const int type = messageType();
    MainQueueReply::run(
        DispatchQueue::global(DispatchQueue::Priority::Default),
        [sent, chatter, type] {
          std::vector<std::shared_ptr<EMMessage>> cards;
          for (const Json& item : sent) {
            // The pause comes before each card, the first included, and belongs on the background
            // queue because it blocks its thread. With three cards the list is updated after at
            // least three intervals.
            std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(kCardInterval * 1000)));
            cards.push_back(ChatSendHelper::sendTextMessageWithString(TransmitAttachment::kChatMessageBody, chatter,
                                                                      type, false,
                                                                      Json{{TransmitAttachment::kListKey, item}}));
          }
          // The cards join the list as every own message does, in order.
          return cards;
        },
        [weak](auto cards) {
          // The cards are already sent by now; if the screen has gone or has no view, only their
          // display is skipped.
          auto screen = weak.lock();
          if (!screen || !screen->isViewLoaded()) return;
          for (const auto& card : cards)
            if (card) screen->addMessage(card);
        });
  }
  // Does not wait for the sends and runs even when no item was used, so `addHelloMessages` will
  // not ask for greetings in this conversation afterwards.
  if (conversation_) course_side_ns::markHellos(*conversation_, std::nullopt);
}

// Works in two passes: the first reduces the items to body texts and sets the card items aside,
// the second builds one message per text and gives the cards back in order.
void SimpleChatViewController::insertLocalMessages(const Json& items, bool isHello) {
  if (!items.is_array() || !conversation_) return;
  std::vector<std::string> texts;
  std::vector<Json> cards;
  for (const Json& item : items) {
    if (isTextItem(item)) {
      // The dereference relies on `isTextItem`, which is true only when there is a payload.
      texts.push_back(DictionaryValues::text(*course_side_ns::courseItemPayload(item), "title"));
    } else {
      texts.push_back(TransmitAttachment::kChatMessageBody);
      cards.push_back(item);
    }
  }
  // One timestamp serves the whole batch, so the order within it cannot be told from the times.
  const int64_t now = course_side_ns::nowMilliseconds();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string chatter = conversation_->chatter();
  std::vector<std::shared_ptr<EMMessage>> made;
  size_t card = 0;
  int counter = 0;
  for (const std::string& text : texts) {
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(text));
    // Greeting ids follow from the chat and the position: chat "g7" gives "g7hello0", "g7hello1".
    // Inserting the same greetings again yields the same ids, while other items get a new id each
    // time.
    const std::string id = isHello ? chatter + "hello" + std::to_string(counter++) : ChatTool::createUUID();
    auto message = std::make_shared<EMMessage>(id, chatter, std::vector<std::shared_ptr<IEMMessageBody>>{body});
    message->setTimestamp(now);
    message->setIsRead(true);
    message->setConversationChatter(chatter);
    // A greeting goes from the greeting sender to the user, under the course's name if the course
    // is known. Other items count as the user's own and are set to delivered at once, since this
    // method only stores them and no send would update the state.
    if (isHello) {
      message->setFrom(kHelloSender);
      message->setGroupSenderName(chatCourse_ ? chatCourse_->coursename : std::string());
      message->setTo(uid);
    } else {
      if (conversationType_ == 1) message->setGroupSenderName(uid);
      message->setFrom(uid);
      message->setDeliveryState(EMMessageDeliveryStateDelivered);
    }
    message->setRequireEncryption(false);
    message->setMessageType(messageType());
    // `card` advances with each placeholder body. For a title, card A and card B, the second
    // message carries A and the third B.
    if (text == TransmitAttachment::kChatMessageBody && card < cards.size())
      message->setExt(Json{{TransmitAttachment::kListKey, cards[card++]}});
    made.push_back(std::move(message));
  }
  // Must come before the next line, which moves `made` away.
  course_side_ns::courseKit().insertMessagesToDB(made, chatter, false);
  session_->addStored(std::move(made), list_->addedShown());
}

// --- The course menu ---

void SimpleChatViewController::switchAttachmentTag(int64_t tag, const std::shared_ptr<ChatCourse>& course) {
  courseMenu_->switchAttachmentTag(tag, course);
}

void SimpleChatViewController::applySilenceSwitch(bool on) {
  // Shows the chosen state at once, then lets the server's answer overrule it. Both methods can
  // run again in the same state without moving the views twice.
  if (on) keepSilent();
  else cancelSilent();
  // Then the server's word: the fetched group's description.
  std::weak_ptr<SimpleChatViewController> weak = self();
  course_side_ns::courseKit().asyncFetchGroupInfo(
      chatter_,
      [weak](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
        auto later = weak.lock();
        // After a failed fetch the state set by the switch stays.
        if (!later || error || !group) return;
        // Stored before the description is parsed, because `keepSilent` picks the owner's or the
        // member's form from this group.
        later->chatGroup_ = group;
        ChatTool::parseGroupDescription(group->groupDescription(), [&later](bool silent, bool, bool) {
          if (silent) later->keepSilent();
          else later->cancelSilent();
        });
      },
      &DispatchQueue::main());
}

// --- The mute state ---

UIView* SimpleChatViewController::silentBanner() const {
  // Looks the banner up by tag in the bar. Its presence tells `keepSilent` and `cancelSilent`
  // whether the bar and table are currently shifted.
  return chatToolBar_ ? chatToolBar_->viewWithTag(kSilentBannerTag) : nullptr;
}

void SimpleChatViewController::keepSilent() {
  // Recorded even when there is no bar to change yet.
  silent_ = true;
  if (!chatToolBar_) return;
  // The owner may still write, so only the placeholder changes and the bar keeps taking touches.
  if (isGroupOwer()) {
    const std::string normal = NSBundle::mainBundle().localizedStringForKey("message.toolBar.inputPlaceHolder");
    chatToolBar_->setPlaceHolder(stringWithFormat(kOwnerSilentPlaceholder, normal));
    return;
  }
  // A second pass would shift the bar and stretch the table again.
  if (silentBanner()) return;
  chatToolBar_->endEditing(true);
  const CGFloat defaultHeight = DXMessageToolBar::defaultHeight();
  // How far the bar has grown beyond its default height. If the default were 46 and the bar 80,
  // `extra` is 34: the bar moves down 34 and the table grows by 34, leaving 46 points of bar in
  // the old place for the banner to cover.
  const CGFloat extra = chatToolBar_->frame().size.height - defaultHeight;
  CGRect bar = chatToolBar_->frame();
  bar.origin.y += extra;
  chatToolBar_->setFrame(bar);
  UITableView& table = list_->tableView();
  CGRect list = table.frame();
  list.size.height += extra;
  table.setFrame(list);
  silentBanner_ = std::make_shared<UILabel>(CGRectMake(0, 0, chatToolBar_->bounds().size.width, defaultHeight));
  silentBanner_->setTag(kSilentBannerTag);
  silentBanner_->setText(kSilentBannerText);
  silentBanner_->setTextAlignment(NSTextAlignmentCenter);
  silentBanner_->setFont(getDefaultFontWithSize(17));
  silentBanner_->setTextColor(UIColor::whiteColor());
  silentBanner_->setBackgroundColor(UIColor::colorWithRGB255(234, 119, 128));
  silentBanner_->setOpaque(true);
  silentBanner_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  chatToolBar_->addSubview(silentBanner_);
  // Switches off touches for the whole bar, including what the banner leaves uncovered.
  chatToolBar_->setUserInteractionEnabled(false);
}

void SimpleChatViewController::cancelSilent() {
  silent_ = false;
  if (!chatToolBar_) return;
  chatToolBar_->setUserInteractionEnabled(true);
  // The frames are moved back only if a banner was there, so cancelling without a member's mute
  // leaves the layout alone.
  if (UIView* banner = silentBanner()) {
    banner->removeFromSuperview();
    silentBanner_.reset();
    // Measured anew from the bar's height; at the same 80 points the 34 is taken back from both
    // frames.
    const CGFloat extra = chatToolBar_->frame().size.height - DXMessageToolBar::defaultHeight();
    CGRect bar = chatToolBar_->frame();
    bar.origin.y -= extra;
    chatToolBar_->setFrame(bar);
    UITableView& table = list_->tableView();
    CGRect list = table.frame();
    list.size.height -= extra;
    table.setFrame(list);
  }
  // Outside the banner branch because an owner's mute changes the placeholder without adding a
  // banner.
  chatToolBar_->setPlaceHolder(std::nullopt);
}
