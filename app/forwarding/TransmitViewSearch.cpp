// The single chats the destination picker's search opens with people, and their petals.
#include <random>

#include "app/chat/sessions/ChatMemberManager.h"
#include "app/contacts/TongInfoHelper.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/forwarding/TransmitViewController.h"
#include "app/forwarding/records/TransmitChatInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/petal/PetalButtonHelper.h"
#include "app/petal/PetalResultView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/NSBundle.h"
#include "platform/core/Format.h"
#include "platform/ui/UINavigationController.h"

namespace {

// Together with the random part this gives tags from 100000 to 1099998, well within int32_t.
constexpr int32_t kTransmitPetalTagBase = 100000;

// Takes the first non-empty one of name, nick and fallback; callers pass an id as the fallback so
// that the title isn't blank.
std::string transmitPersonTitle(const PersonInfo& person, const std::string& fallback) {
  if (!person.name.empty()) return person.name;
  if (!person.nick.empty()) return person.nick;
  return fallback;
}

}  // namespace

// The person is remembered before the question is asked. Outside a transmit there is no question,
// so the pending person is cleared again and the chat opens at once.
void TransmitViewController::tapSearchPerson(const std::shared_ptr<PersonInfo>& person) {
  pendingPerson_ = person;
  if (!ChatMemberManager::sharedManager().isFromTransmit) {
    pendingPerson_.reset();
    return createSingleChat(person);
  }
  askToSend(transmitPersonTitle(*person, person->uid));
}

// Opens the chat directly when the person already has an id, otherwise has one created and opens
// it from the callback. Both paths refuse a chat with the user's own id.
void TransmitViewController::createSingleChat(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  const auto showSelfAlert = [this] {
    const NSBundle bundle = NSBundle::mainBundle();
    selfChatAlert_ = UIAlertView::create(bundle.localizedStringForKey("prompt", "提示"),
                                         bundle.localizedStringForKey("friend.notChatSelf", "不能和自己聊天"),
                                         std::static_pointer_cast<UIAlertViewDelegate>(self()),
                                         bundle.localizedStringForKey("ok", "确定"));
    selfChatAlert_->show();
  };
  std::string chatId = person->im_username.empty() ? person->uid : person->im_username;
  // For an address book entry the ids on the record are not used; clearing chatId sends it down
  // the creation path below.
  if (person->addPersonType == PersonInfo::kAddressBookEntry) chatId.clear();
  if (!chatId.empty()) {
    if (chatId == BaseUserConfigInfo::getUserImName()) return showSelfAlert();
    openChat(chatId, TransmitChatInfo::kSingleChat, transmitPersonTitle(*person, chatId));
    return;
  }
  showHudInView(*this, *view(), "正在创建...");
  // The callback holds the screen weakly, so a pending request doesn't keep a closed screen alive,
  // and a late answer does nothing.
  ChatMemberManager::createSingleChat(
      person, [weak = std::weak_ptr<TransmitViewController>(self())](std::shared_ptr<PersonInfo> found) {
        auto screen = weak.lock();
        if (!screen) return;
        // Hidden before the result is examined, so the progress display also goes away on the
        // failure and self-chat paths.
        hideHud(*screen);
        // A null result and a person without a uid are handled alike, by the hint below. Past that
        // check found is known to be non-null.
        const std::string uid = found ? found->uid : std::string();
        if (uid.empty()) return showHint(*screen, "uid不能为空");
        // The check is repeated because the id of a newly created chat is known only at this
        // point.
        if (uid == BaseUserConfigInfo::getUserImName()) {
          const NSBundle bundle = NSBundle::mainBundle();
          screen->selfChatAlert_ = UIAlertView::create(
              bundle.localizedStringForKey("prompt", "提示"), bundle.localizedStringForKey("friend.notChatSelf", "不能和自己聊天"),
              std::static_pointer_cast<UIAlertViewDelegate>(screen), bundle.localizedStringForKey("ok", "确定"));
          screen->selfChatAlert_->show();
          return;
        }
        screen->openChat(uid, TransmitChatInfo::kSingleChat, transmitPersonTitle(*found, uid));
      });
}

// Shows the petals of a person from the search. The person's dictionary is extended with isFriend,
// which is true when the same uid is among the bar's searchPersons().
void TransmitViewController::didClickPital(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  search_->searchField().resignFirstResponder();
  Json info = person->dictionary();
  bool isFriend = false;
  for (const auto& shown : search_->searchPersons())
    if (shown && shown->uid == person->uid) isFriend = true;
  info["isFriend"] = isFriend;
  auto popup = PetalButtonHelper::showPetalResultView(TongInfoHelper::convertPersonTongInfo2PetalInfo(person->tongInfo),
                                                      info, self());
  // Static, so the generator is seeded once and later taps continue its sequence.
  static std::mt19937 generator{std::random_device{}()};
  // The tag is kept in prViewTag_ as well as on the popup, so the two match when a popup was
  // created.
  prViewTag_ = kTransmitPetalTagBase + static_cast<int32_t>(generator() % 999999u);
  if (popup) popup->setTag(prViewTag_);
}
