// Another person's page: the friend and star states and their changes, the
// note-hiding switch, the chat, and the telephone, messages and mail openers.
#include "app/account/service/UserApi.h"
#include "app/userinfo/UserInforViewController.h"
#include "app/chat/sessions/ChatMemberManager.h"
#include "app/contacts/ContactsAPI.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/records/PetalInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSBundle.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"

namespace {

constexpr const char* kPersonalChatScreen = "SimpleChatViewController";
constexpr const char* kPersonalFriendRequestScreen = "SendCheckMessageViewController";
constexpr const char* kPersonalTopicsScreen = "UserCreatedSpecialTopicViewController";

// Runs `request` off the main thread and hands its reply to `answer` on it, while
// the page is still there.
void personalRequest(const std::shared_ptr<UserInforViewController>& page, std::function<std::optional<Json>()> request,
                     std::function<void(UserInforViewController&, const std::optional<Json>&)> answer) {
  // Each reply path clears this indicator, so it is switched on before the work is queued.
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  // The reply closure holds the page through a shared pointer, so the page object outlives the
  // request even after it is popped. Being alive is therefore no proof of being on screen, which
  // is why hasLeft() is asked as well.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), [request]() -> std::optional<Json> { return request(); },
      [page, answer](std::optional<Json> reply) {
        // Switched off before the hasLeft() test, so the indicator also goes out when the page is
        // gone and the answer is dropped.
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        if (!page->hasLeft()) answer(*page, reply);
      });
}

// Does nothing when the screen could not be made or the page is in no navigation stack, so callers
// can pass the result of ScreenMakers::make unchecked.
void personalPush(UIViewController& from, std::shared_ptr<UIViewController> screen) {
  if (!screen || !from.navigationController()) return;
  // Must be set before the push, because the navigation controller reads it while it pushes.
  screen->setHidesBottomBarWhenPushed(true);
  from.navigationController()->pushViewController(screen, true);
}

}  // namespace

// --- friend and star states ----------------------------------------------------------------

void UserInforViewController::friendStateArrived(bool isFriend, bool isStarred) {
  // The friend half runs first because the star half reads isAttentioned_. For a friend without a
  // star on another person's page, the friend mark and the star button appear. For a starred
  // person who is no friend, isConcern_ is kept but the unstar button stays hidden, and
  // updateViewState(1) shows it later.
  friendStateKnown_ = true;
  if (isFriend) {
    isAttentioned_ = true;
    isFriendButton_->setHidden(false);
    addFriendButton_->setHidden(true);
    tableView_->reloadData();
  } else if (!isSelfInfo) {
    addFriendButton_->setHidden(false);
  }
  if (isStarred) {
    isConcern_ = true;
    if (isAttentioned_) unstarButton_->setHidden(false);
  } else if (!isSelfInfo && isAttentioned_) {
    starButton_->setHidden(false);
  }
}

// State 1 means friend, and every other value means no friend. The star buttons are shown only to
// friends. isConcern_ is left as it was, so a person who becomes a friend gets the button that
// fits the last known star state.
void UserInforViewController::updateViewState(int64_t state) {
  isFriendButton_->setHidden(state != 1);
  addFriendButton_->setHidden(state == 1);
  isAttentioned_ = state == 1;
  if (!isAttentioned_) {
    starButton_->setHidden(true);
    unstarButton_->setHidden(true);
  } else {
    starButton_->setHidden(isConcern_);
    unstarButton_->setHidden(!isConcern_);
  }
  tableView_->reloadData();
}

// Leaves exactly one of the two star buttons visible: 1 shows unstar, anything else shows star. It
// does not look at isAttentioned_, so it suits only a person who already is a friend.
void UserInforViewController::updateConcernState1(int64_t state) {
  unstarButton_->setHidden(state != 1);
  starButton_->setHidden(state == 1);
  isConcern_ = state == 1;
  tableView_->reloadData();
}

void UserInforViewController::addToMyFriends() {
  const std::string current = BaseUserConfigInfo::getUserUID();
  // The loaded profile's uuid wins, and userUUID stands in until there is a profile. Both ids are
  // copied here because the request runs on another thread.
  const std::string friendUid = userInfo ? userInfo->uuid : userUUID;
  personalRequest(
      self(), [current, friendUid] { return ContactsAPI::addUserFriendNeedValidate(current, friendUid, "", ""); },
      [](UserInforViewController& page, const std::optional<Json>& reply) {
        // Without a reply nothing is shown and the buttons keep their state.
        if (!reply) return;
        // Result 0 is a refusal with its reason, 1 makes the friendship at once, and 2 means a
        // request must be sent first, so the request screen opens instead of the buttons changing.
        switch (DictionaryValues::integer(*reply, "result")) {
          case 0:
            page.showAndDismissMessage(DictionaryValues::text(*reply, "errorMsg"));
            break;
          case 1:
            page.showAndDismissMessage(DictionaryValues::text(*reply, "msg"));
            page.updateViewState(1);
            break;
          case 2: {
            // A reply without data or without a friendid still opens the request screen, with an
            // empty id.
            const Json data = reply->value("data", Json::object());
            const Json* id = DictionaryValues::member(data, "friendid");
            const std::string friendid = id ? JsonValues::text(*id).value_or("") : std::string();
            personalPush(page, ScreenMakers::make(kPersonalFriendRequestScreen, Json{{"friendid", friendid}}));
            break;
          }
          default:
            break;
        }
      });
}

// Only asks the question. The removal itself happens in clickedButtonAtIndex once the user
// confirms.
void UserInforViewController::cancelUserFriend() { deleteTip(); }

void UserInforViewController::deleteTip() {
  alert_ = UIAlertView::create("提示", kDeleteFriendQuestion, std::static_pointer_cast<UIAlertViewDelegate>(self()),
                               "取消", {"确定"});
  // The tag is how clickedButtonAtIndex recognises this question. An alert without a known tag is
  // taken there for the save-failure alert, where button 1 would start a save.
  alert_->setTag(kDeleteFriendAlertTag);
  alert_->show();
}

void UserInforViewController::addconcern() { starRequest("1"); }

void UserInforViewController::cancelconcern() { starRequest("0"); }

// Serves both directions: topsign "1" sets the star and "0" takes it away. The reply closure keeps
// topsign too, since it decides which state the buttons move to.
void UserInforViewController::starRequest(const std::string& topsign) {
  const std::string current = BaseUserConfigInfo::getUserUID();
  const std::string friendUid = userInfo ? userInfo->uuid : userUUID;
  personalRequest(
      self(),
      [current, friendUid, topsign] {
        return ContactsAPI::addConcernFrienfNeedValidate(current, friendUid, "", "", topsign);
      },
      [topsign](UserInforViewController& page, const std::optional<Json>& reply) {
        if (!reply) return;
        const int64_t result = DictionaryValues::integer(*reply, "result");
        if (result == 0) {
          // A refusal carries its text at the top level of the reply, while a success carries it
          // inside "data". An empty refusal gets a standard text, but an empty success message is
          // just not shown.
          const std::string text = DictionaryValues::text(*reply, "errorMsg");
          page.showAndDismissMessage(text.empty() ? std::string(kStarFailedText) : text);
        } else if (result == 1) {
          const std::string text = DictionaryValues::text(reply->value("data", Json::object()), "msg");
          if (!text.empty()) page.showAndDismissMessage(text);
          // The buttons change only after the service has accepted, so a refused or unanswered
          // request leaves them as they were.
          page.updateConcernState1(topsign == "1" ? 1 : 0);
        }
      });
}

// --- note hiding ------------------------------------------------------------------------------

void UserInforViewController::switchAction(bool on) {
  if (!userInfo) return;
  // The new value is stored before the service answers. If the request fails, the reply puts back
  // !on.
  userInfo->isHideLatestNote = on;
  const std::string uid = userUUID;
  const std::string passport = passportID;
  const std::string current = BaseUserConfigInfo::getUserUID();
  auto page = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, passport, current, on] {
        return UserApi::submitHiddenUserNoteStatusWithUIds(uid, passport, current, on ? 1 : 0);
      },
      [page, on](auto reply) {
        if (page->hasLeft_) return;
        // No reply and a reply with a false result both count as failure. Only the missing reply
        // has no errorMsg to read, so it takes the standard text.
        if (reply && DictionaryValues::flag(*reply, "result")) {
          NSNotificationCenter::defaultCenter().postNotificationName(kRefreshShareNoteList);
        } else {
          if (page->userInfo) page->userInfo->isHideLatestNote = !on;
          const std::string text = reply ? DictionaryValues::text(*reply, "errorMsg") : std::string();
          page->showAndDismissMessage(text.empty() ? std::string(kNoteHidingFailedText) : text);
        }
        // Reloaded on both outcomes, so the rows are drawn again after a value was put back.
        page->tableView_->reloadData();
      });
}

// --- message, call, text, mail ---------------------------------------------------------------

void UserInforViewController::sendmessage() {
  // When the page was opened from the chat itself, going back is enough and a second chat screen
  // is not stacked. hasLeft_ is raised first, so replies still under way are dropped.
  if (isFromSingleChat) {
    hasLeft_ = true;
    if (navigationController()) navigationController()->popViewControllerAnimated(true);
    return;
  }
  // A person with a uuid can be chatted with directly. Without one, the contact details below are
  // used to obtain a chat id first.
  if (userInfo && !userInfo->uuid.empty()) {
    personalPush(*this, ScreenMakers::make(kPersonalChatScreen, Json{{"chatter", userUUID.empty() ? userInfo->uuid : userUUID},
                                                                     {"conversationType", 0},
                                                                     {"chatTitle", userInfo->realName}}));
    return;
  }
  auto person = std::make_shared<PersonInfo>();
  if (userInfo) {
    person->name = userInfo->realName;
    person->headUrl = userInfo->headPicUrl;
    person->nick = userInfo->nickName;
    person->mphone = userInfo->phoneNumber;
    person->email = userInfo->mailAddress;
  }
  person->status = "2";
  showHudInView(*this, *view(), kCreatingChatText);
  // A weak pointer, so a pending lookup does not keep a closed page alive.
  const std::weak_ptr<UserInforViewController> weak = self();
  ChatMemberManager::createSingleChat(person, [weak, person](std::shared_ptr<PersonInfo> found) {
    auto page = weak.lock();
    if (!page || page->hasLeft_) return;
    // Hidden before the result is examined, so the error, own-id and success paths all end without
    // the progress view.
    hideHud(*page);
    const std::string uid = found ? found->uid : std::string();
    if (uid.empty()) {
      showHint(*page, "uid不能为空");
      return;
    }
    // The id is known only after the lookup, so this is the first point at which a chat with
    // oneself can be noticed. The alert has no delegate and therefore never reaches
    // clickedButtonAtIndex.
    if (uid == BaseUserConfigInfo::getUserImName()) {
      const NSBundle bundle = NSBundle::mainBundle();
      page->alert_ = UIAlertView::create(bundle.localizedStringForKey("prompt", "提示"),
                                         bundle.localizedStringForKey("friend.notChatSelf", "不能和自己聊天"), {},
                                         bundle.localizedStringForKey("ok", "确定"));
      page->alert_->show();
      return;
    }
    // The title falls back from name to nick to the id. With both names empty and uid "u7", the
    // chat is titled "u7".
    std::string title = found->name.empty() ? found->nick : found->name;
    if (title.empty()) title = uid;
    // Content waiting in transmitExt is handed over for this uid before the chat screen is pushed.
    if (!ChatMemberManager::sharedManager().transmitExt.is_null()) {
      ChatMemberManager::prepareSendTransmitMessageWithChatter(uid, 0, ChatMemberManager::sharedManager().transmitExt);
    }
    personalPush(*page, ScreenMakers::make(kPersonalChatScreen,
                                           Json{{"chatter", uid}, {"conversationType", 0}, {"chatTitle", title}}));
  });
}

// The scheme is joined on as given, so callers pass it with its colon. An empty value opens
// nothing.
void UserInforViewController::openExternal(const std::string& scheme, const std::string& value) {
  if (value.empty()) return;
  // The value goes as one encoded component of the address.
  UIApplication::sharedApplication().openURL(scheme + Strings::percentEncode(value, "!*'();:&=+$,/?%#[] "));
}

// A number the person has hidden is not dialled, and messageToMe and mailToMe apply the same rule
// to their own values.
void UserInforViewController::callMe() {
  if (userInfo && !userInfo->phoneNumHidden) openExternal("tel:", userInfo->phoneNumber);
}

void UserInforViewController::messageToMe() {
  if (userInfo && !userInfo->phoneNumHidden) openExternal("sms:", userInfo->phoneNumber);
}

void UserInforViewController::mailToMe() {
  if (userInfo && !userInfo->emailHidden) openExternal("mailto:", userInfo->mailAddress);
}

void UserInforViewController::didQMCopyLabelClickedContentWithTag(int64_t tag) {
  if (tag == kPhoneTag) callMe();
}

void UserInforViewController::toggleMyCreateZhuanTiView() {
  const std::string current = BaseUserConfigInfo::getUserUID();
  const bool own = userUUID == current;
  // For another person the id comes from the petal record, and it stays empty while that record
  // has not been found.
  const std::string uid = own ? current : (petalInfo ? petalInfo->uid : std::string());
  auto screen = ScreenMakers::make(kPersonalTopicsScreen,
                                   Json{{"showUserName", isSelfInfo ? "" : "ta"}, {"showUserUID", uid}});
  if (screen && navigationController()) navigationController()->pushViewController(screen, true);
}

// --- the page's alerts -------------------------------------------------------------------------

void UserInforViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // All alerts that name this page as delegate arrive here and are told apart by tag. Index 0 is
  // the cancel button and 1 the confirming one.
  if (alert.tag() == kLogoutAlertTag) {
    if (buttonIndex == 1) userLogout();
    return;
  }
  if (alert.tag() == kDeleteFriendAlertTag) {
    if (buttonIndex != 1) return;
    const std::string current = BaseUserConfigInfo::getUserUID();
    const std::string friendUid = userInfo ? userInfo->uuid : userUUID;
    personalRequest(
        self(), [current, friendUid] { return ContactsAPI::cancelUserFriend(current, friendUid); },
        [](UserInforViewController& page, const std::optional<Json>& reply) {
          if (!reply) return;
          // Only result 1 ends the friendship on the page: updateViewState(0) brings back the add
          // button and hides both star buttons. Any other result shows errorMsg and changes
          // nothing.
          if (DictionaryValues::integer(*reply, "result") == 1) {
            page.showAndDismissMessage(DictionaryValues::text(*reply, "msg"));
            page.updateViewState(0);
          } else {
            page.showAndDismissMessage(DictionaryValues::text(*reply, "errorMsg"));
          }
        });
    return;
  }
  // The save-failure alert.
  if (buttonIndex == 1) {
    // The retry sends saved_ as submitInfor took it, not the fields again. ModifyFaild had enabled
    // the buttons, so they are disabled once more for the new attempt.
    showMessage(kLoadingText);
    setAllButtonsEnabled(false);
    startSave();
  } else {
    submitCancel();
    resetTextField();
  }
}
