// Another person's page: the friend and star states and their changes, the
// note-hiding switch, the chat, and the telephone, messages and mail openers.
#include "app/account/data/service/UserApi.h"
#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/userinfo/screens/PersonalPageOpeners.h"
#include "app/userinfo/screens/UserInforViewController.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/subscriptions/data/records/UserScreenRequests.h"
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


// Does nothing when the maker returned no screen or when the page is on no navigation stack, so
// callers pass the result of ScreenMakers::make straight in. The bottom bar flag has to be set
// before the push, because the navigation controller reads it while pushing.
void personalPush(UIViewController& from, std::shared_ptr<UIViewController> screen) {
  if (!screen || !from.navigationController()) return;
  screen->setHidesBottomBarWhenPushed(true);
  from.navigationController()->pushViewController(screen, true);
}

}  // namespace

// --- friend removal --------------------------------------------------------------------------

void UserInforViewController::deleteTip() {
  alert_ = UIAlertView::create("提示", kDeleteFriendQuestion, std::static_pointer_cast<UIAlertViewDelegate>(self()),
                               "取消", {"确定"});
  // The tag is what leads "确定" to the removal. clickedButtonAtIndex takes an alert with neither of
  // its two known tags for the save-failure alert, where button 1 starts a save.
  alert_->setTag(kDeleteFriendAlertTag);
  alert_->show();
}

// --- note hiding ------------------------------------------------------------------------------

void UserInforViewController::switchAction(bool on) {
  if (!userInfo) return;
  // The new state is written before the service answers, and the reply below puts back !on if the
  // change fails. Without a loaded profile there is nothing to change and no request goes out.
  userInfo->isHideLatestNote = on;
  // The ids are copied here on the main thread, so the background block reads no members of the
  // page.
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
        // A missing reply and a reply without a true "result" both count as failure. The service's
        // errorMsg is shown if it has one, otherwise the fixed network text.
        if (reply && DictionaryValues::flag(*reply, "result")) {
          NSNotificationCenter::defaultCenter().postNotificationName(kRefreshShareNoteList);
        } else {
          if (page->userInfo) page->userInfo->isHideLatestNote = !on;
          const std::string text = reply ? DictionaryValues::text(*reply, "errorMsg") : std::string();
          page->status_->showAndDismissMessage(text.empty() ? std::string(kNoteHidingFailedText) : text);
        }
        // Runs after both outcomes: after a failure the flag has just been turned back, and the
        // row must be drawn again to match it.
        page->shownRows_.showInPlace(*page->tableView_);
      });
}

// --- message, call, text, mail ---------------------------------------------------------------

void UserInforViewController::sendmessage() {
  // A page opened from a chat goes back to it instead of pushing a second one. hasLeft_ is set
  // before the pop so that replies still under way are ignored.
  if (isFromSingleChat) {
    hasLeft_ = true;
    if (navigationController()) navigationController()->popViewControllerAnimated(true);
    return;
  }
  if (userInfo && !userInfo->uuid.empty()) {
    // The id given by the opener wins over the profile's own: with userUUID empty and
    // userInfo->uuid "u7", the chat opens with "u7".
    personalPush(*this, ScreenMakers::make(SimpleChatRequest::of(userUUID.empty() ? userInfo->uuid : userUUID, 0, userInfo->realName)));
    return;
  }
  // Without a uuid in the profile, the chat partner has to be found first. Whatever the profile
  // holds is copied into a PersonInfo, which stays blank apart from its status if no profile has
  // loaded.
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
  // Only a weak reference is kept here, unlike in switchAction, so waiting for the chat does not
  // keep the page alive.
  const std::weak_ptr<UserInforViewController> weak = self();
  ChatMemberManager::createSingleChat(person, [weak, person](std::shared_ptr<PersonInfo> found) {
    auto page = weak.lock();
    if (!page || page->hasLeft_) return;
    hideHud(*page);
    const std::string uid = found ? found->uid : std::string();
    if (uid.empty()) {
      showHint(*page, "uid不能为空");
      return;
    }
    if (uid == BaseUserConfigInfo::getUserImName()) {
      const NSBundle bundle = NSBundle::mainBundle();
      // This alert gets no delegate, so its button never reaches clickedButtonAtIndex and cannot
      // be mistaken for an answer to the save-failure alert.
      page->alert_ = UIAlertView::create(bundle.localizedStringForKey("prompt", "提示"),
                                         bundle.localizedStringForKey("friend.notChatSelf", "不能和自己聊天"), {},
                                         bundle.localizedStringForKey("ok", "确定"));
      page->alert_->show();
      return;
    }
    // The title falls back from name to nick to uid: an empty name with nick "Li" gives "Li", and
    // if both are empty the uid is shown.
    std::string title = found->name.empty() ? found->nick : found->name;
    if (title.empty()) title = uid;
    // A waiting transmitExt is handed over for this uid before the chat screen is pushed.
    if (!ChatMemberManager::sharedManager().transmitExt.is_null()) {
      ChatMemberManager::prepareSendTransmitMessageWithChatter(uid, 0, ChatMemberManager::sharedManager().transmitExt);
    }
    personalPush(*page, ScreenMakers::make(SimpleChatRequest::of(uid, 0, title)));
  });
}

void UserInforViewController::didQMCopyLabelClickedContentWithTag(int64_t tag) {
  if (tag == kPhoneTag) PersonalPageOpeners::callMe(userInfo.get());
}

void UserInforViewController::toggleMyCreateZhuanTiView() {
  const std::string current = BaseUserConfigInfo::getUserUID();
  const bool own = userUUID == current;
  // For another person the uid comes from the petal info, so it is empty while that is not there.
  // The "ta" prefix depends on isSelfInfo, not on this comparison.
  const std::string uid = own ? current : (petalInfo ? petalInfo->uid : std::string());
  auto screen = ScreenMakers::make(UserCreatedSpecialTopicRequest{isSelfInfo ? "" : "ta", uid});
  if (screen && navigationController()) navigationController()->pushViewController(screen, true);
}

// --- the page's alerts -------------------------------------------------------------------------

void UserInforViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // Alerts are told apart by tag alone, and button 0 is the cancel button, so 1 is the first of
  // the others. Any further alert that has this page as delegate needs its own tag and a branch
  // above the untagged case.
  if (alert.tag() == kLogoutAlertTag) {
    if (buttonIndex == 1) userLogout();
    return;
  }
  if (alert.tag() == kDeleteFriendAlertTag) {
    if (buttonIndex == 1) friendship_->deleteConfirmed();
    return;
  }
  // The save-failure alert.
  if (buttonIndex == 1) {
    // Retry sends saved_ again as submitInfor left it; the fields are neither read nor checked a
    // second time.
    status_->showMessage(kLoadingText);
    setAllButtonsEnabled(false);
    startSave();
  } else {
    submitCancel();
    form_->resetTextField(userInfo.get());
  }
}
