/*
 * Runs what follows a tap in the destination picker, from the stored choice through the question
 * to the forward or the opened chat. A tap stores the selection, a question is raised, and the
 * alert's answer comes back through `clickedButtonAtIndex`, where the pending person, the pending
 * chat or the bare selection decides what happens. A pending item must therefore be set before its
 * question is asked. The picker is reached through weak pointers and host functions, so a reply
 * that arrives after it has gone does nothing. Chats opened here also hand over the `transmitExt`
 * kept in the shared `ChatMemberManager`.
 */
#include "app/forwarding/screens/TransmitSending.h"

#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/forwarding/screens/TransmitForwardSender.h"
#include "app/forwarding/screens/TransmitViewController.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/TopicForwarding.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UINavigationController.h"

namespace {

// The first non-empty of name, nick and fallback wins: an empty name with nick "Lee" gives "Lee",
// and with both empty a fallback of "42" gives "42".
std::string transmitPersonTitle(const PersonInfo& person, const std::string& fallback) {
  if (!person.name.empty()) return person.name;
  if (!person.nick.empty()) return person.nick;
  return fallback;
}

}  // namespace

void TransmitSending::select(const TransmitDestination& destination, const std::string& uuid) {
  selection_ = destination;
  selectionUUID_ = uuid;
}

void TransmitSending::forget() {
  // `selectionUUID_` keeps its old value here, so it means something only while `selection_` is
  // set. Code that reads it has to check the selection first, as `forwardToNotebook` does.
  selection_.reset();
  pendingChat_.reset();
  pendingPerson_.reset();
}

void TransmitSending::askToSendIntoChat(const std::shared_ptr<TransmitChatInfo>& chat) {
  // Set before asking, because an empty confirm text makes `askToSend` call `forget`, which has to
  // drop this chat as well.
  pendingChat_ = chat;
  askToSend(TransmitViewController::chatConfirmText(*chat));
}

void TransmitSending::askToSend(const std::string& message) {
  if (message.empty()) return forget();
  confirmAlert_ = UIAlertView::create(TransmitViewController::kConfirmTitle, message,
                                      std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()),
                                      std::string("取消"), {"确定"});
  // When the search field was still being edited, the alert waits 0.2 seconds after the field
  // gives up the keyboard. The delayed block holds the alert weakly, so it does not prolong the
  // alert's life if `confirmAlert_` has been replaced meanwhile.
  if (host_.endSearchEditing && host_.endSearchEditing()) {
    DispatchQueue::main().asyncAfter(0.2, [weak = std::weak_ptr<UIAlertView>(confirmAlert_)] {
      if (auto alert = weak.lock()) alert->show();
    });
    return;
  }
  confirmAlert_->show();
}

void TransmitSending::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // Both alerts share this delegate and are told apart by address. The notice about chatting with
  // oneself has nothing to decide, so its click just releases it.
  if (&alert == selfChatAlert_.get()) {
    selfChatAlert_.reset();
    return;
  }
  if (&alert != confirmAlert_.get()) return;
  // Released before the answer is handled, so another click from the same alert fails the
  // comparison above and cannot send twice.
  confirmAlert_.reset();
  answerConfirmation(buttonIndex);
}

void TransmitSending::answerConfirmation(long buttonIndex) {
  // Index 0 is the cancel button and 1 the single other button, so anything but 1 counts as a
  // refusal and drops the choice.
  if (buttonIndex != 1) return forget();
  if (pendingPerson_) {
    // Moving the pointer out empties the member, so a later answer cannot act on this person
    // again, while the local copy keeps the object alive during the call.
    auto person = std::move(pendingPerson_);
    return createSingleChat(person);
  }
  if (pendingChat_) {
    auto chat = std::move(pendingChat_);
    return sendIntoChat(*chat);
  }
  // With neither a person nor a chat pending, the question was about a notebook, and the selection
  // alone says where the item goes.
  if (selection_) forwardToNotebook();
}

void TransmitSending::setTouchesTaken(bool on) {
  if (auto screen = host_.screen.lock()) screen->view()->setUserInteractionEnabled(on);
}

void TransmitSending::showText(const std::string& text, double seconds) {
  MessageCenterView* box = host_.messageBox();
  auto screen = host_.screen.lock();
  if (!box || !screen) return;
  // The picker builds its box with alpha 0, so the box has to be made opaque and raised above its
  // sibling views before a text can be seen.
  box->setAlpha(1);
  screen->view()->bringSubviewToFront(box);
  box->showWithMessage(text, seconds);
}

void TransmitSending::forwardToNotebook() {
  MessageCenterView* box = host_.messageBox();
  auto screen = host_.screen.lock();
  // `sending_` blocks a second forward while one is running. It is set below before the work is
  // queued and cleared once the reply arrives.
  if (!selection_ || sending_ || !box || !screen) return;
  sending_ = true;
  box->setAlpha(1);
  screen->view()->bringSubviewToFront(box);
  box->setMessage(TransmitViewController::kSubmittingText);
  box->show();
  // The picker ignores touches from here until a failed reply turns them on again. After a success
  // they stay off while the result text is shown and the picker is left.
  setTouchesTaken(false);
  // The notebook's forward is the composer's share request with no title or comment.
  auto sender = std::make_shared<TransmitForwardSender>(std::vector<TransmitDestination>{*selection_},
                                                        std::vector<std::string>{selectionUUID_},
                                                        request_.transmitDestinationType);
  // The request runs on a global queue with its own copy of the item, so the work does not read
  // this object from another thread. The reply closure also holds `sender`, whose destinations are
  // still needed after a success.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), std::weak_ptr<TransmitSending>(shared_from_this()),
      [sender, item = request_.transmitedObject] { return sender->transmitData(item, Json::object()); },
      [weak = std::weak_ptr<TransmitSending>(shared_from_this()), sender](std::optional<Json> reply) {
        auto sending = weak.lock();
        if (!sending) return;
        sending->sending_ = false;
        MessageCenterView* box = sending->host_.messageBox();
        if (!box) return;
        // No reply at all ends quietly: the box goes and touches return. A reply that reports a
        // failure goes further down and shows its text for 2 seconds.
        if (!reply) {
          box->dismiss();
          sending->setTouchesTaken(true);
          return;
        }
        const Json& item = sending->request_.transmitedObject;
        const auto outcome =
            TopicForwarding::outcome(reply, TransmitViewController::transmitSourceId(item), sending->request_.tag);
        // Posted before success is checked, so an outcome of either kind can carry a notification.
        if (outcome.notification)
          NSNotificationCenter::defaultCenter().postNotificationName(outcome.notification, nullptr, outcome.info);
        if (outcome.success) {
          // Saved after a confirmed success, so a failed forward leaves the stored destinations as
          // they were.
          sender->saveDestinationInfos();
          box->updateMessage(outcome.text);
          box->dismissAfterDelay(1);
          // The same 1 second as the box's dismissal, so the result can be read before the picker
          // is left.
          DispatchQueue::main().asyncAfter(1, [weak] {
            if (auto later = weak.lock(); later && later->host_.backToSource) later->host_.backToSource();
          });
          return;
        }
        box->dismiss();
        sending->showText(outcome.text, 2);
        sending->setTouchesTaken(true);
      });
}

void TransmitSending::sendIntoChat(const TransmitChatInfo& chat) {
  // Recorded when the chat is opened, without waiting for a message to go out from it.
  if (selection_) TransmitForwardSender::saveDestinations({*selection_}, request_.transmitDestinationType);
  if (!request_.isJumpBack)
    if (auto opener = request_.delegate.lock()) opener->refreshAllCellDataInTransmitViewController();
  openChat(chat.chatter, chat.chatType, chat.chatSubject);
  selection_.reset();
}

void TransmitSending::openChat(const std::string& chatId, int64_t chatType, const std::string& title) {
  auto chat = ScreenMakers::make(SimpleChatRequest::of(chatId, chatType, title));
  const Json ext = ChatMemberManager::sharedManager().transmitExt;
  // After `clearTransmitState` the ext is a null Json, which fails `is_object`, so a chat opened
  // without a prepared card gets nothing attached. The ext is handed over before the push, so it
  // is in place when the chat appears.
  if (ext.is_object() && !ext.empty()) ChatMemberManager::prepareSendTransmitMessageWithChatter(chatId, chatType, ext);
  auto screen = host_.screen.lock();
  if (!chat || !screen) return;
  chat->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = screen->navigationController()) nav->pushViewController(chat, true);
}

// --- The search's people ---

void TransmitSending::tapSearchPerson(const std::shared_ptr<PersonInfo>& person) {
  pendingPerson_ = person;
  if (!ChatMemberManager::sharedManager().isFromTransmit) {
    pendingPerson_.reset();
    return createSingleChat(person);
  }
  // The person's uid stands in when both name and nick are empty. If that is empty too,
  // `askToSend` asks nothing and forgets the pending person.
  askToSend(transmitPersonTitle(*person, person->uid));
}

void TransmitSending::showSelfChatAlert() {
  const NSBundle bundle = NSBundle::mainBundle();
  selfChatAlert_ = UIAlertView::create(bundle.localizedStringForKey("prompt", "提示"),
                                       bundle.localizedStringForKey("friend.notChatSelf", "不能和自己聊天"),
                                       std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()),
                                       bundle.localizedStringForKey("ok", "确定"));
  selfChatAlert_->show();
}

void TransmitSending::createSingleChat(const std::shared_ptr<PersonInfo>& person) {
  auto screen = host_.screen.lock();
  if (!person || !screen) return;
  // `im_username` wins over `uid`: "u7" with uid "42" gives "u7". An address book entry has its id
  // cleared on the next line, so it goes through the lookup below even when it carries one of
  // these.
  std::string chatId = person->im_username.empty() ? person->uid : person->im_username;
  if (person->addPersonType == PersonInfo::kAddressBookEntry) chatId.clear();
  if (!chatId.empty()) {
    if (chatId == BaseUserConfigInfo::getUserImName()) return showSelfChatAlert();
    openChat(chatId, TransmitChatInfo::kSingleChat, transmitPersonTitle(*person, chatId));
    return;
  }
  showHudInView(*screen, *screen->view(), "正在创建...");
  ChatMemberManager::createSingleChat(
      person, [weak = std::weak_ptr<TransmitSending>(shared_from_this())](std::shared_ptr<PersonInfo> found) {
        auto sending = weak.lock();
        // With `sending` gone, `screen` is null too, so the one check below covers both.
        auto screen = sending ? sending->host_.screen.lock() : nullptr;
        if (!screen) return;
        // The HUD is taken down before the result is looked at, so it does not linger on the paths
        // that end in a hint or an alert.
        hideHud(*screen);
        const std::string uid = found ? found->uid : std::string();
        if (uid.empty()) return showHint(*screen, "uid不能为空");
        // The check against the user's own id is repeated, because for these people the id becomes
        // known with the reply.
        if (uid == BaseUserConfigInfo::getUserImName()) return sending->showSelfChatAlert();
        sending->openChat(uid, TransmitChatInfo::kSingleChat, transmitPersonTitle(*found, uid));
      });
}
