/*
 * Fetches a group's QR card, turns its display on and off, and sends a new expiry day for the
 * invite code to the service. Requests take copies of what they need, run on a global queue
 * through MainQueueReply and hand the result to a second closure that updates state and screen.
 * obtainQR fills qrInfo_, and the expiry steps do nothing until it is there. showsCodes_ holds the
 * switch's state, which the host's reload lets the table catch up with.
 */
#include "app/messages/screens/settings/GroupChatCodes.h"

#include "app/chat/data/ChatTool.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/messages/data/members/QRMessageInfo.h"
#include "app/messages/screens/settings/GroupChatQRCodeViewController.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSBundle.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"

namespace {

// The bottom bar flag has to be set before the push, since the navigation controller reads it
// while pushing. A null page, or a screen outside a navigation stack, leaves everything as it is.
void groupCodesPush(UIViewController& screen, const std::shared_ptr<UIViewController>& page) {
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = screen.navigationController()) stack->pushViewController(page, true);
}

}  // namespace

std::shared_ptr<GroupChatCodes> GroupChatCodes::create(UIViewController& screen, std::string groupId, Host host) {
  return std::make_shared<GroupChatCodes>(Passkey{}, screen.sharedController(), std::move(groupId), std::move(host));
}

// The screen is held weakly, so a screen that owns this object forms no cycle with it. The object
// itself must live in a shared_ptr, as create makes it, because the methods rely on weak_from_this
// and shared_from_this.
GroupChatCodes::GroupChatCodes(Passkey, std::weak_ptr<UIViewController> screen, std::string groupId, Host host)
    : screen_(std::move(screen)), groupId_(std::move(groupId)), host_(std::move(host)) {}

// Group, occupants and members are read here, before the work is queued, so the background closure
// needs only the finished parameter. A group the kit does not know gives an empty subject and no
// occupants, and the request still goes out.
void GroupChatCodes::obtainQR(std::function<void(bool)> completion) {
  const auto group = EaseMob::sharedInstance().chatManager().groupWithId(groupId_);
  const std::vector<std::string> occupants = group ? group->occupants() : std::vector<std::string>{};
  const Members members = host_.members();
  Json logos = Json::array();
  // At most four pictures go along, in list order: six members give the first four, two members
  // give two.
  for (size_t i = 0; i < members.size() && i < 4; ++i) logos.push_back(members[i]->headPicUrl);
  const Json parameter = {{"id", groupId_},
                          {"name", ChatTool::groupSubject(group ? group->groupSubject() : "", groupId_, occupants, 0)},
                          {"logo", logos},
                          {"description", ""}};
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weak_from_this(),
      [parameter] { return ContactsAPI::getGroupChatQR(parameter, std::nullopt); },
      [weak = weak_from_this(), completion](const std::optional<Json>& reply) {
        auto codes = weak.lock();
        auto screen = codes ? codes->screen_.lock() : nullptr;
        // Once the screen is gone the completion is not called either, so callers must not depend
        // on it for cleanup.
        if (!screen) return;
        hideHud(*screen);
        const auto info = reply && reply->is_object() ? QRMessageInfo::dicWithQRMessageInfo(reply->value("data", Json()))
                                                      : nullptr;
        // A failed fetch keeps the card from an earlier success; only the completion's false tells
        // the caller about the failure.
        if (info) codes->qrInfo_ = info;
        if (completion) completion(info != nullptr);
      });
}

// The flag travels inside the group's description as showQRCode 1 or 0, built from the description
// the host's group has at this moment. Success means only that the service gave a reply; its
// content is not looked at.
void GroupChatCodes::showQRCode(bool on, std::function<void(bool)> completion) {
  const auto group = host_.group();
  const std::string description =
      ChatTool::newGroupDescriptionWithDes(group ? group->groupDescription() : "", Json{{"showQRCode", on ? 1 : 0}});
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weak_from_this(),
      [groupId = groupId_, description] {
        return ContactsAPI::updateGroupChatInfo(groupId, std::nullopt, description, std::nullopt).has_value();
      },
      [completion](bool ok) {
        if (completion) completion(ok);
      });
}

// Unlike the switch's path, this only reads: the result sets showsCodes_ and redraws, and no flag
// is written back to the group.
void GroupChatCodes::showStoredCodes() {
  obtainQR([weak = weak_from_this()](bool ok) {
    auto codes = weak.lock();
    if (!codes) return;
    codes->showsCodes_ = ok;
    codes->host_.reload();
  });
}

void GroupChatCodes::cellSwitchAction() {
  auto screen = screen_.lock();
  if (!screen) return;
  // The state flips before any request, and the control is then set from it, so showsCodes_
  // decides what the switch shows. Turning off needs no card, so it redraws at once and stores the
  // flag without waiting.
  showsCodes_ = !showsCodes_;
  if (UISwitch* control = host_.qrSwitch()) control->setOn(showsCodes_);
  if (!showsCodes_) {
    host_.reload();
    showQRCode(false);
    return;
  }
  showHudInView(*screen, *screen->view(), NSBundle::mainBundle().localizedStringForKey("loadData", "正在加载..."));
  obtainQR([weak = weak_from_this()](bool ok) {
    auto codes = weak.lock();
    auto screen = codes ? codes->screen_.lock() : nullptr;
    if (!screen) return;
    if (!ok) {
      // Without a card there is nothing to show, so both the state and the control go back to off.
      codes->showsCodes_ = false;
      if (UISwitch* control = codes->host_.qrSwitch()) control->setOn(false, true);
      showHint(*screen, NSBundle::mainBundle().localizedStringForKey("group.fetchQRCodeFail", "获取二维码失败"));
    }
    codes->host_.reload();
    // Sends the state as it is now, not as it was at the tap: after a failed fetch, or a switch
    // turned off meanwhile, the stored flag becomes 0.
    codes->showQRCode(codes->showsCodes_);
  });
}

void GroupChatCodes::ClickCellButSelected(long tag) {
  auto screen = screen_.lock();
  if (!screen) return;
  if (tag == 0) {
    const std::string address = ConfigUtil::appDownloadUrl();
    // With no download address there is no page to open. Otherwise the address serves as the
    // page's title too.
    if (address.empty()) return;
    WebAppPageRequest request;
    request.link = address;
    request.title = address;
    request.toolbarType = 1;
    groupCodesPush(*screen, ScreenMakers::make(request));
  } else if (tag == 3) {
    toggleDatePickerView();
  } else if (tag == 2) {
    groupCodesPush(*screen, ScreenMakers::make(QRCodeInstructionRequest{}));
  }
}

void GroupChatCodes::toggleDatePickerView() {
  auto screen = screen_.lock();
  // Changing the expiry needs the invite code, which comes with the card, so the picker stays
  // closed until a fetch has succeeded.
  if (!screen || !host_.isManager() || !qrInfo_) return;
  datePicker_ = std::make_shared<QMDatePickerView>(screen->view());
  datePicker_->setDelegate(std::static_pointer_cast<QMDatePickerViewDelegate>(shared_from_this()));
  datePicker_->setMinOffsetDay(90);
  datePicker_->setMaxOffsetDay(365);
  datePicker_->show();
}

void GroupChatCodes::pickerDate(QMDatePickerView&, double date, const std::string& dateString) {
  if (dateString.empty()) return;
  // The picker's date is scaled by 1000 to whole milliseconds before formatting, so 1700000000.5
  // becomes 1700000000500. Only the day is kept.
  submitInviteCodeExpireDate(BaseApi::getDateTimeWithTimeStr(Json(static_cast<int64_t>(date * 1000)), "yyyy-MM-dd"));
}

void GroupChatCodes::submitInviteCodeExpireDate(const std::string& dayText) {
  if (!qrInfo_ || dayText.empty()) return;
  // The code lasts through the chosen day, to 23:59. This text must match kExpirePattern, which
  // turns it into milliseconds for the service and is also the form kept in expireTime.
  const std::string expiry = dayText + " 23:59";
  const std::string milliseconds = BaseApi::getIntervalTimeWithTimeStr(expiry, QRMessageInfo::kExpirePattern);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [groupId = groupId_, code = qrInfo_->inviteCode, milliseconds] {
        return ContactsAPI::updateGroupChatQRExpireTime(groupId, code, milliseconds);
      },
      [weak = weak_from_this(), expiry](const std::optional<Json>& reply) {
        auto codes = weak.lock();
        if (!codes) return;
        if (reply && DictionaryValues::flag(*reply, "result")) {
          // The shown expiry changes only after the service has accepted it; a refusal leaves the
          // old one in place.
          if (codes->qrInfo_) codes->qrInfo_->expireTime = expiry;
          codes->host_.say(kExpirySetText);
        } else {
          std::string text = reply ? DictionaryValues::text(*reply, "errorMsg") : "";
          // The service's own message comes first; the fixed texts fill in when there was no reply
          // or it carried none.
          if (text.empty()) text = BaseAppConfigInfo::isNetWorkReachable() ? kNetworkBusyText : kNoNetworkText;
          codes->host_.say(text);
        }
        codes->host_.reload();
      });
}

void GroupChatCodes::openGroupQRScreen() {
  auto screen = screen_.lock();
  if (!screen) return;
  auto card = std::make_shared<GroupChatQRCodeViewController>();
  card->setGroup(host_.group());
  // The card page may outlive this object, so its callback holds it weakly.
  card->setRefreshGroupDetailBlock([weak = weak_from_this()] {
    if (auto codes = weak.lock()) codes->host_.reload();
  });
  groupCodesPush(*screen, card);
}
