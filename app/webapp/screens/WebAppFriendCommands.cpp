/*
 * Turns friend and contact commands into service calls, contact screens and the author offer, and
 * posts outcomes to the page through the host. Handlers registered in the command table find the
 * instance through the host's parts. Service calls run on a worker queue, and their reply steps
 * lock the weakly held host again before touching it. The page's add and remove share one atomic
 * flag, taken before the call and freed once the call has returned. A removal also passes through
 * an alert, so its friend id waits in operateFriendId_ between the two steps.
 */
#include "app/webapp/screens/WebAppFriendCommands.h"

#include <mutex>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsAddressBook.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/webapp/data/WebAppAlertAnswers.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace {

constexpr const char* kWebAppFriendAlertButton = "确定";

void webAppFriendAlert(const std::string& message) {
  UIAlertView::create("", message, {}, std::string(kWebAppFriendAlertButton))->show();
}

// "operate" as a number or a decimal text; anything else counts as 0.
int64_t webAppFriendOperate(const Json& userInfo) {
  const auto it = userInfo.find("operate");
  if (it == userInfo.end()) return 0;
  // A fraction is cut toward zero, so 0.5 counts as 0 and means add.
  if (it->is_number()) return static_cast<int64_t>(it->get<double>());
  // Text without leading digits reads as 0, so "1" asks for a removal while "abc" asks for an add.
  if (it->is_string()) return std::atoll(it->get<std::string>().c_str());
  return 0;
}

// The handlers capture nothing and use the host they are called with, so one registration serves
// every host.
void webAppInstallFriendEntries() {
  using Table = WebAppCommandTable;
  Table::setHandler(Table::kOperateFriend, [](WebAppViewController& host, const Json& userInfo) {
    host.parts().friendCommands().operateFriendWithInfor(userInfo);
  });
  Table::setHandler(Table::kOpenContacts, [](WebAppViewController& host, const Json& userInfo) {
    host.parts().friendCommands().showContactsComponentWithUserInfor(userInfo);
  });
  Table::setHandler(Table::kChooseContact, [](WebAppViewController& host, const Json& userInfo) {
    host.parts().friendCommands().showContactsComponentWithResult(true, userInfo);
  });
  // The delete question has the host as its delegate, so its answer arrives here by tag. Index 0
  // is the cancel button and 1 the confirm button, the first of the other titles.
  WebAppAlertAnswers::set(WebAppViewController::kRemoveFriendAlertTag, [](WebAppViewController& host,
                                                                                       long buttonIndex) {
    if (buttonIndex == 1) host.parts().friendCommands().deleteFriendConfirmed();
  });
}

}  // namespace

std::shared_ptr<WebAppFriendCommands> WebAppFriendCommands::create(const std::shared_ptr<WebAppViewController>& host) {
  return std::make_shared<WebAppFriendCommands>(Passkey{}, host);
}

WebAppFriendCommands::WebAppFriendCommands(Passkey, std::weak_ptr<WebAppViewController> host)
    : host_(std::move(host)) {}

void WebAppFriendCommands::install() { WebAppCommandTable::installOnce<webAppInstallFriendEntries>(); }

std::optional<Json> WebAppFriendCommands::addAnswer(const std::string& friendId, const std::optional<Json>& reply) {
  if (!reply || !reply->is_object()) return std::nullopt;
  const int64_t result = DictionaryValues::integer(*reply, "result");
  // For friend "7", {"result": 1} becomes {"friendid": "7", "result": 1}. A result of 2 gives
  // nothing here, because addUserFriend has already opened the validation screen for it.
  if (result == 0 || result == 1) return Json{{"friendid", friendId}, {"result", result}};
  return std::nullopt;
}

// Any reply that arrived is answered, unlike in addAnswer: {"result": 1} gives 1, while another
// result or a reply that is no object gives 0. Only a missing reply leaves the page without an
// answer.
std::optional<Json> WebAppFriendCommands::cancelAnswer(const std::string& friendId, const std::optional<Json>& reply) {
  if (!reply) return std::nullopt;
  const bool done = reply->is_object() && DictionaryValues::integer(*reply, "result") == 1;
  return Json{{"friendid", friendId}, {"result", done ? 1 : 0}};
}

void WebAppFriendCommands::operateFriendWithInfor(const Json& userInfo) {
  auto host = host_.lock();
  // The flag is only read here. It is taken in addUserFriend or deleteFriendConfirmed, so a
  // question the user cancels leaves nothing to release.
  if (!host || !userInfo.is_object() || isAddorCancelFriend_.load()) return;
  const std::string friendId = DictionaryValues::text(userInfo, "friendid");
  if (webAppFriendOperate(userInfo) != 0) {
    // The alert's answer brings only a button index, so the friend must be remembered before the
    // alert is shown.
    operateFriendId_ = friendId;
    auto alert = UIAlertView::create(kHintTitle, kDeleteQuestion, std::static_pointer_cast<UIAlertViewDelegate>(host),
                                     std::string(kCancelTitle), {kConfirmTitle});
    // Must match the tag set in webAppInstallFriendEntries, or the confirmation never reaches
    // deleteFriendConfirmed.
    alert->setTag(WebAppViewController::kRemoveFriendAlertTag);
    alert->show();
    return;
  }
  addUserFriend(friendId);
}

void WebAppFriendCommands::deleteFriendConfirmed() {
  // Testing and taking the flag is one atomic step. If an add started while the question was open,
  // the exchange fails and the confirmation is dropped.
  bool idle = false;
  if (!isAddorCancelFriend_.compare_exchange_strong(idle, true)) return;
  cancelUserFriend(operateFriendId_);
}

void WebAppFriendCommands::addUserFriend(const std::string& friendId) {
  bool idle = false;
  if (!isAddorCancelFriend_.compare_exchange_strong(idle, true)) return;
  // Read before the worker starts, so the call keeps the user who was current when the page asked.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  runFriendCall([uid, friendId] { return ContactsAPI::addUserFriendNeedValidate(uid, friendId, "", ""); },
                [friendId](WebAppViewController& host, const std::optional<Json>& reply) {
                  // Result 2 means the other side checks its friends, so the user is sent to write
                  // a validation message instead.
                  if (reply && reply->is_object() && DictionaryValues::integer(*reply, "result") == 2) {
                    const Json* data = DictionaryValues::member(*reply, "data");
                    // The screen is addressed with the id the service returned in "data", not the
                    // one the page sent; without a "data" object it gets an empty id.
                    const std::string checked =
                        data && data->is_object() ? DictionaryValues::text(*data, "friendid") : "";
                    auto screen = ScreenMakers::make(SendCheckMessageRequest::to(checked));
                    if (screen) host.customPushStyleShowViewController(screen, true);
                    return;
                  }
                  if (auto answer = addAnswer(friendId, reply))
                    host.postToPage(WebAppCommandTable::kOperateFriend, *answer);
                });
}

// Does not take the flag itself: the caller must already hold it, as deleteFriendConfirmed does,
// because runFriendCall clears it in any case.
void WebAppFriendCommands::cancelUserFriend(const std::string& friendId) {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  runFriendCall([uid, friendId] { return ContactsAPI::cancelUserFriend(uid, friendId); },
                [friendId](WebAppViewController& host, const std::optional<Json>& reply) {
                  if (auto answer = cancelAnswer(friendId, reply))
                    host.postToPage(WebAppCommandTable::kOperateFriend, *answer);
                });
}

// Shared path of add and remove. The caller must have taken isAddorCancelFriend_ first; this
// method only gives it back.
void WebAppFriendCommands::runFriendCall(
    std::function<std::optional<Json>()> call,
    std::function<void(WebAppViewController& host, const std::optional<Json>& reply)> answered) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [me = shared_from_this(), call = std::move(call)] {
        auto reply = call();
        // Cleared before the reply step runs, so a new operation may begin before the page has its
        // answer to this one. It is cleared whether or not the call brought a reply.
        me->isAddorCancelFriend_.store(false);
        return reply;
      },
      [weak = weak_from_this(), answered = std::move(answered)](std::optional<Json> reply) {
        auto commands = weak.lock();
        auto host = commands ? commands->host_.lock() : nullptr;
        if (host) answered(*host, reply);
      });
}

void WebAppFriendCommands::showContactsComponentWithUserInfor(const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const auto type = userInfo.find("showType");
  // Stricter than "operate": the value must be a JSON integer, so the text "0" or the number 1.0
  // opens nothing.
  if (type == userInfo.end() || !type->is_number_integer()) return;
  // Values other than 0 and 1 are ignored without an answer. For 1 the null Json leaves the
  // chooser options at the request's defaults.
  if (type->get<int64_t>() == 0) getSelectedPersonInforsInLocalAddressBook();
  else if (type->get<int64_t>() == 1) showContactsComponentWithResult(false, Json());
}

void WebAppFriendCommands::showContactsComponentWithResult(bool result, const Json& userInfo) {
  auto host = host_.lock();
  if (!host) return;
  MyContactsRequest request;
  // Opened on top of the host rather than as the main contacts screen, so it needs its own way
  // back.
  request.needBackButton = true;
  request.isContactMain = false;
  if (userInfo.is_object()) {
    if (DictionaryValues::flag(userInfo, "chooseDept")) return;
    request.isSelectMode = DictionaryValues::flag(userInfo, "multiple");
  }
  (void)result;  // the choice comes back through the broadcast every host observes
  auto screen = ScreenMakers::make(request);
  if (screen) host->customPushStyleShowViewController(screen, true);
}

void WebAppFriendCommands::getSelectedPersonInforsInLocalAddressBook() {
  auto host = host_.lock();
  if (!host) return;
  const auto persons = ContactsAddressBook::readPersons();
  // Null means the address book could not be read, and the user sees this text followed by the
  // empty-book text. A book that was read but has no entries shows only the second.
  if (!persons) webAppFriendAlert(ContactsAddressBook::kNoAccessText);
  if (!persons || persons->empty()) {
    webAppFriendAlert(ContactsAddressBook::kEmptyBookText);
    return;
  }
  MyContactsRequest request;
  request.dataInfoType = 4;
  request.isSelectMode = true;
  request.isContactMain = false;
  request.loacalData = *persons;
  // The screen reports its choice to this object, through didMyContactsAddAllSelectedObject, and
  // not through the broadcast that the other chooser uses.
  request.delegate = std::static_pointer_cast<MyContactsViewDelegate>(shared_from_this());
  auto screen = ScreenMakers::make(request);
  if (screen) host->customPushStyleShowViewController(screen, true);
}

// Answers the address-book choice under the same command that opened it. Null entries are skipped,
// and an empty choice still posts an empty "contacts" list.
void WebAppFriendCommands::didMyContactsAddAllSelectedObject(const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  auto host = host_.lock();
  if (!host) return;
  Json contacts = Json::array();
  for (const auto& person : persons)
    if (person) contacts.push_back(Json{{"name", person->name}, {"phone", person->mphone}, {"email", person->email}});
  host->postToPage(WebAppCommandTable::kOpenContacts, Json{{"contacts", contacts}});
}

// Builds the answer in the page's own key names: "mphone" becomes "phone", and {"departmentId":
// "12", "departmentName": "Sales"} becomes {"id": "12", "name": "Sales"}. Both lists are present
// even when the broadcast has neither, so the page can read them without a check.
Json WebAppFriendCommands::chooseResult(const Json& broadcast) {
  Json people = Json::array(), departments = Json::array();
  // Gives null for a missing key, a value that is no array or a broadcast that is no object, so
  // the loops below run only over real arrays.
  const auto list = [&](const char* key) -> const Json* {
    const Json* found = broadcast.is_object() ? DictionaryValues::member(broadcast, key) : nullptr;
    return found && found->is_array() ? found : nullptr;
  };
  if (const Json* persons = list("selectedListArray"))
    for (const Json& p : *persons)
      if (p.is_object())
        people.push_back(Json{{"uid", DictionaryValues::text(p, "uid")}, {"name", DictionaryValues::text(p, "name")},
                              {"phone", DictionaryValues::text(p, "mphone")}, {"email", DictionaryValues::text(p, "email")}});
  if (const Json* depts = list("selectedDeptListArray"))
    for (const Json& d : *depts)
      if (d.is_object())
        departments.push_back(Json{{"id", DictionaryValues::text(d, "departmentId")},
                                   {"name", DictionaryValues::text(d, "departmentName")}});
  return Json{{"personList", people}, {"deptList", departments}};
}

void WebAppFriendCommands::contactsWebProtocolResult(const NSNotification& note) {
  auto host = host_.lock();
  // A broadcast without an object is dropped here; chooseResult alone would have turned it into
  // two empty lists.
  if (!host || !note.userInfo.is_object()) return;
  host->postToPage(WebAppCommandTable::kChooseContactResult, chooseResult(note.userInfo));
}

// --- the author offer ---

void WebAppFriendCommands::showAddFriendConfirmViewWithDictInfo(const Json& info) {
  auto& application = UIApplication::sharedApplication();
  UIWindow* window = application.keyWindow();
  // With no key window the first window takes the offer; with no window at all nothing is shown.
  if (!window && !application.windows().empty()) window = application.windows().front().get();
  if (!window) return;
  // Only one offer is up at a time: a newer one takes the old one off at once, without a fade.
  if (confirmView_) confirmView_->removeFromSuperview();
  confirmView_ = std::make_shared<AddFriendConfirmView>(window->bounds());
  // Kept as an object in all cases, because didTriggerConfirmEventInView later looks up
  // "authorPUID" in it.
  confirmView_->resCreaterInfo = info.is_object() ? info : Json::object();
  confirmView_->setAlpha(0);
  window->addSubview(confirmView_);
  std::weak_ptr<WebAppFriendCommands> weak = weak_from_this();
  std::weak_ptr<AddFriendConfirmView> view = confirmView_;
  // The delegate is set only when the fade-in has ended, so this object gets no events from the
  // view before then. Both captures are weak, so the animation keeps neither the view nor the
  // commands alive.
  UIView::animateWithDuration(
      kConfirmFadeSeconds, [view] { if (auto v = view.lock()) v->setAlpha(1); },
      [weak, view](bool) {
        auto commands = weak.lock();
        auto v = view.lock();
        if (commands && v) v->delegate = std::static_pointer_cast<AddFriendConfirmDelegate>(commands);
      });
}

void WebAppFriendCommands::didTriggerConfirmEventInView(AddFriendConfirmView& view) {
  auto host = host_.lock();
  if (!host) return;
  host->hints().showMessageAtBottom(kLoadingText);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // Copied out of the view now, so the worker never touches a view.
  const std::string puid = DictionaryValues::text(view.resCreaterInfo, "authorPUID");
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [uid, puid] { return ContactsAPI::addUserFriendNeedValidateWhithFriendPuid(uid, puid, "", ""); },
      [weak = weak_from_this(), puid](std::optional<Json> reply) {
        auto commands = weak.lock();
        auto host = commands ? commands->host_.lock() : nullptr;
        if (!host) return;
        host->dismissMessageWithNoAnimate();
        // A missing reply or one that is no object counts as 0 and ends in the error branch.
        const int64_t result = reply && reply->is_object() ? DictionaryValues::integer(*reply, "result") : 0;
        // Fetched again when the reply comes, since the offer may have been dismissed during the
        // request.
        AddFriendConfirmView* shown = commands->confirmView_.get();
        if (result == 2) {
          // Only the author's passport uid is known here, so the friend id stays empty, unlike in
          // addUserFriend.
          auto screen = ScreenMakers::make(SendCheckMessageRequest{"", puid, {}});
          if (screen) host->customPushStyleShowViewController(screen, true);
          if (shown) commands->dismissAddFriendConfirmView(*shown);
        } else if (result == 1) {
          // Reading the reply without a check is sound here, because a result of 1 can only come
          // from an object reply.
          host->displayMessageAtBottom(DictionaryValues::text(*reply, "msg"));
          if (shown) commands->dismissAddFriendConfirmView(*shown);
        } else {
          const std::string error = reply && reply->is_object() ? DictionaryValues::text(*reply, "errorMsg") : "";
          // The offer stays up after a failure, so the user can try again. The service's own text
          // is preferred over the general one.
          host->displayMessageAtBottom(error.empty() ? kUnknownErrorText : error);
        }
      });
}

void WebAppFriendCommands::dismissAddFriendConfirmView(AddFriendConfirmView& view) {
  // Takes a strong hold on the view, whether it is the current offer or one that a newer offer has
  // replaced.
  std::shared_ptr<AddFriendConfirmView> closing =
      confirmView_.get() == &view ? confirmView_ : std::static_pointer_cast<AddFriendConfirmView>(view.shared_from_this());
  // Cleared before the fade, so addFriendConfirmView() gives null at once and a new offer made
  // meanwhile is left alone.
  if (confirmView_.get() == &view) confirmView_.reset();
  UIView::animateWithDuration(
      kConfirmFadeSeconds, [closing] { closing->setAlpha(0); },
      [closing](bool) {
        closing->delegate.reset();
        closing->removeFromSuperview();
      });
}
